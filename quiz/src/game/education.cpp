/*
 * Shows one-time tutorial prompts, each an arrow and a text placed next to a target object. Try
 * checks that a prompt is due and starts Spawn, which waits, builds both objects and records the
 * prompt as seen in the preferences. EducationPopup later removes them on input and calls
 * StartTimer, which frees the `showing` flag and begins a pause before the next prompt. One prompt
 * is handled at a time.
 */
#include "quiz/game/education.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "quiz/content/localized_text.hpp"
#include "quiz/game/level_frontend_controller.hpp"

namespace PictureQuiz {
namespace {

using D = EducationParameters::Direction;
using S = EducationParameters::TextShift;
using K = LocalizationItemType;

// This name is also the preferences key, so changing it would make prompts already seen appear
// again.
std::string KeyName(LocalizationItemType type) { return std::string(NameOf(type)); }

void OverrideSorting(engine::GameObject& object, int order) {
  auto* canvas = object.GetComponent<engine::Canvas>();
  if (!canvas) canvas = &object.AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
}

}  // namespace

// Built on the first call and shared afterwards. A type without an entry here gets no prompt,
// since Try returns when the lookup fails.
const std::map<LocalizationItemType, EducationParameters>& EducationTable() {
  static const std::map<LocalizationItemType, EducationParameters> table = {
      {K::education_hints, {0.7f, 2.0f, D::up, S::right}},
      {K::education_clear, {0.7f, 1.0f, D::down, S::center}},
      {K::education_aim_button, {0.7f, 1.7f, D::down, S::right}},
      {K::education_aim_image, {1.0f, 1.7f, D::down, S::center}},
      {K::education_erasure, {0.7f, 1.0f, D::down, S::center}},
      {K::education_task_description, {0.5f, 2.0f, D::down, S::left, 7, 0}},
      {K::education_pixelate_button, {0.7f, 1.7f, D::down, S::right}},
      {K::education_pixelate_image, {1.0f, 1.7f, D::down, S::center}},
      {K::education_bet, {0.6f, 0.5f, D::down, S::center, 0, 150}},
      {K::education_chance_to_mistake, {0.6f, 1.0f, D::up, S::center, 10, 150}},
  };
  return table;
}

// Offsets are relative to the target. With a shift of 1, `up` puts the arrow at -1 and the text at
// -1.9, below the target; any other direction gives 1 and 1.9, with the arrow turned by 180
// degrees.
PromptPlacement PlacementOf(const EducationParameters& p) {
  const bool up = p.direction == D::up;
  PromptPlacement placed;
  placed.arrowY = up ? -p.shift : p.shift;
  placed.textX = p.textShift == S::right ? 1.f : p.textShift == S::left ? -1.f : 0.f;
  placed.textY = up ? -0.9f - p.shift : p.shift + 0.9f;
  placed.arrowTurn = up ? 0.f : 180.f;
  return placed;
}

void Education::Awake() {
  if (auto* screen = LevelFrontendController::Instance->Get()) main = screen->main;
  educationParams = EducationTable();
}

void Education::OnDestroy() {
  // A prompt cut off by a scene change must not keep every later prompt of the run away.
  *showing = false;
}

void Education::Try(LocalizationItemType type, engine::GameObject& hintObjecttransform) {
  // A prompt is refused if it was seen before, if another is pending or visible, or while the
  // pause after the last one is being counted.
  if (engine::prefs().GetInt(KeyName(type)) != 0 || *showing || timer != 0) return;
  const auto found = educationParams.find(type);
  if (found == educationParams.end()) return;
  StartCoroutine(Spawn(type, found->second, engine::Ref<engine::GameObject>(hintObjecttransform)));
}

void Education::StartTimer() {
  *showing = false;
  *timerSet = true;
}

// The parameters are taken by value and the target as a reference object, because both are used
// after the wait, when the caller has long returned.
engine::Routine Education::Spawn(LocalizationItemType type, EducationParameters p, engine::Ref<engine::GameObject> target) {
  *showing = true;
  co_await engine::WaitSeconds{p.delay};
  if (!main)
    if (auto* screen = LevelFrontendController::Instance->Get()) main = screen->main;
  auto* aim = target.Get();
  auto* parent = main.Get();
  // Giving up here frees `showing` but leaves the preference unset, so the prompt can still come
  // up another time.
  if (!aim || !parent) {
    *showing = false;
    co_return;
  }
  auto& run = engine::run();
  const PromptPlacement placed = PlacementOf(p);
  const engine::Vector3 at = aim->transform().position();
  auto& arrowObject = run.Instantiate(arrow, &parent->transform());
  arrowObject.transform().SetPosition(at + engine::Vector3{0, placed.arrowY, 0});
  arrowObject.transform().SetLocalEulerAngles({0, 0, placed.arrowTurn});
  auto& textObject = run.Instantiate(textField, &parent->transform());
  if (auto* localized = textObject.GetComponentInChildren<LocalizedText>()) {
    localized->key = type;
    localized->SetValue();
  }
  textObject.transform().SetPosition(at + engine::Vector3{placed.textX, placed.textY, 0});
  // The popup sits on the arrow and needs this reference to remove the text along with it.
  if (auto* popup = arrowObject.GetComponent<EducationPopup>()) popup->textField = engine::Ref<engine::GameObject>(textObject);
  if (p.extend > 0)
    if (auto* box = textObject.GetComponent<engine::RectShape>()) {
      box->sizeDelta.y += static_cast<float>(p.extend);
      // Moving by half the added height keeps the edge nearest the target in place when the pivot
      // is centred: 150 more height moves the box by 75.
      const float move = static_cast<float>(p.extend / 2);
      box->anchoredPosition.y += p.direction == D::up ? -move : move;
    }
  if (p.overrideSorting != 0) {
    OverrideSorting(arrowObject, p.overrideSorting);
    OverrideSorting(textObject, p.overrideSorting);
  }
  // Recorded only after both objects exist, so a prompt cut off during its delay is not counted as
  // seen.
  engine::prefs().SetInt(KeyName(type), 1);
}

void Education::Update() {
  // Once the pause has run its length, the other branch resets `timer` to 0, which is the value
  // Try waits for.
  if (*timerSet && timer < timeToWait) {
    timer += static_cast<float>(engine::run().clock().deltaTime);
  } else {
    timer = 0;
    *timerSet = false;
  }
}

void EducationPopup::Update() {
  // Input is ignored until the popup has been up for `timeToWait`, so a tap already under way does
  // not close it unread.
  if (timerSet) {
    if (timer < timeToWait) timer += static_cast<float>(engine::run().clock().deltaTime);
    else timerSet = false;
    return;
  }
  const auto& input = engine::run().input();
  if (!input.anyKeyDown() && input.touchCount() == 0) return;
  // The text goes first, then the arrow that carries this component; StartTimer is static and does
  // not depend on either.
  if (auto* text = textField.Get()) engine::run().Destroy(*text);
  engine::run().Destroy(gameObject());
  Education::StartTimer();
}

}  // namespace PictureQuiz
