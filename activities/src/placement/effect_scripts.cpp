/*
 * Small independent behaviours for scene effects: scrolling a texture, typing out a text, stopping
 * animators, swapping a material and scaling an object. They share no state with one another.
 * Those with a starting value or component to remember take it in Awake or Start, and later calls
 * work from that stored copy. Where a component or reference can be absent, the step that needs it
 * is skipped.
 */
#include "activities/placement/effect_scripts.hpp"

#include "activities/placement/scene_lists.hpp"
#include "engine/core/run.hpp"

void TextureAnim::Start() {
  if (!water) return;
  const auto offset = water->mainTextureOffset();
  curX = offset.x;
  curY = offset.y;
}

// The offset builds up in curX and curY and is never read back from the material. With a step of
// 0.02 and speedX of 0.5, each call adds 0.01.
void TextureAnim::FixedUpdate() {
  const auto step = static_cast<float>(engine::time().fixedDeltaTime);
  curX += step * speedX;
  curY += step * speedY;
  if (water) water->SetMainTextureOffset({curX, curY});
}

namespace {

// The search starts at the object itself, so its own button wins over one on a parent. The result
// is null when the root is passed without a match.
engine::Button* ButtonAbove(engine::GameObject& object) {
  for (auto* t = &object.transform(); t; t = t->parent())
    if (auto* button = t->gameObject().GetComponent<engine::Button>()) return button;
  return nullptr;
}

}  // namespace

void UITextTypeWriter::Awake() {
  txt = gameObject().GetComponent<engine::Text>();
  btn = ButtonAbove(gameObject());
  // The full text has to be saved before the label is cleared, because PlayText rebuilds the label
  // from story.
  story = txt ? txt->text : std::string();
  if (txt) txt->text.clear();
  if (btn) btn->interactable = false;
  StartCoroutine(PlayText());
}

engine::Routine UITextTypeWriter::PlayText() {
  // Lengths count characters, not bytes, so a multi-byte letter is not cut in half. An empty story
  // skips the loop and unlocks the button at once.
  const int characters = engine::Utf8Length(story);
  for (int shown = 1; shown <= characters; ++shown) {
    if (txt) txt->text = engine::Utf8Prefix(story, shown);
    co_await engine::WaitSeconds{kSecondsPerCharacter};
  }
  if (btn) btn->interactable = true;
}

void OnEndAnimation::Awake() { ani = gameObject().GetComponent<engine::Animator>(); }
void OnEndAnimation::StopAni() {
  if (ani) ani->SetFloat("Speed", 0);
}
void OnEndAnimation::DisableAni() {
  if (ani) ani->SetEnabled(false);
}
void OnEndAnimation::Disable() { gameObject().SetActive(false); }
void OnEndAnimation::Destroy() { engine::run().Destroy(gameObject()); }

void ButtonAnim::SetPressed(bool pressed) {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("isPressed", pressed);
}
// An object disabled in mid-press may miss its pointer-up, so each enable starts from the released
// state.
void ButtonAnim::OnEnable() { SetPressed(false); }
void ButtonAnim::OnPointerDown(const engine::PointerEventData&) { SetPressed(true); }
void ButtonAnim::OnPointerUp(const engine::PointerEventData&) { SetPressed(false); }

void ChangeRenderQueue::Start() {
  const auto material = mr ? mr->sharedMaterial() : nullptr;
  if (!material) return;
  material->SetRenderQueue(renderQueue);
  engine::Log(std::to_string(material->renderQueue()));
}

void MaterialManager::Dress(const std::vector<engine::MaterialRef>& materials, const char* field) {
  auto* renderer = placement::LiveAt(body, 0, "MaterialManager", "body");
  // Only entry 0 of the list is used, and the current material stays unless both lookups succeed.
  const auto* material = placement::EntryOf(materials, 0, "MaterialManager", field);
  if (renderer && material) renderer->SetMaterial(*material);
}
void MaterialManager::ChangeMat() { Dress(otherMat, "otherMat"); }
void MaterialManager::OriginalMat() { Dress(ogMat, "ogMat"); }

void HandleParticleSystem::Start() {
  ps = gameObject().GetComponent<engine::ParticleSystem>();
  initialScale = transform().localScale();
}

// Scaling starts from initialScale every frame, so the factor does not compound: 2 with a factor
// of 1.5 stays at 3.
void HandleParticleSystem::Update() { transform().SetLocalScale(initialScale * scaleFactor); }
