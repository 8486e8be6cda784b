/*
 * Fills the popups that end a level with the answer, the coins and an optional description, all
 * read from the static state of LevelStateController. WinPopup adds the picture and a character,
 * then runs fireworks or rain depending on the coins; SimpleWinPopup does without these and is
 * filled in Awake. Both share the helpers for the continue button, the description button and the
 * coin text, so a change there shows in both. The state must be final before a popup appears,
 * because the labels are written once.
 */
#include "quiz/game/result_popups.hpp"

#include <cctype>

#include "engine/core/run.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/game/four_images.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/menus/sounds_controller.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

constexpr float kFourCell = 160, kFourSpacing = 5;

// Works byte by byte, so in the default C locale only ASCII letters change. The cast matters:
// toupper is undefined for negative char values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->text = text;
}

void StopEffects() {
  if (auto* sounds = SoundsController::instance->Get())
    if (auto* player = sounds->soundsPlayer.Get()) player->Stop();
}

// The sound player is stopped before the level is left, so its effects do not run on after the
// press.
void Continue(const engine::Ref<engine::Button>& button) {
  if (auto* b = button.Get()) b->AddListener([] {
      StopEffects();
      Utils::OnLevelComplete();
    });
}

// The description button shows the level's description once, then hides itself (and `alsoHide`).
void OfferDescription(engine::Button& button, engine::Ref<engine::GameObject> popup, engine::Ref<engine::GameObject> alsoHide) {
  button.gameObject().SetActive(true);
  // The listener outlives this call, so it keeps Refs and checks each one when pressed.
  const engine::Ref<engine::Button> self(button);
  button.AddListener([self, popup, alsoHide] {
    if (auto* shown = popup.Get()) {
      // The text is read from the state at the moment of the press, not when the button is set up.
      shown->SetActive(true);
      if (auto* text = shown->GetComponentInChildren<engine::Text>()) text->text = *State::imageDescription;
    }
    Utils::PlaySound("blup");
    if (auto* b = self.Get()) b->gameObject().SetActive(false);
    if (auto* other = alsoHide.Get()) other->SetActive(false);
  });
  State::TryToEducate(LocalizationItemType::education_task_description, &button.gameObject());
}

// Zero counts too: a level that was solved but pays nothing gets the same picture and rain as a
// lost one.
bool LostOrUnpaid() { return *State::completeLvlCoins <= 0; }

}  // namespace

// With bets on a choice level the stake is shown instead of the coins: a stake of 50 reads "+50"
// when coins were gained and "-50" otherwise, also at zero. Elsewhere 30 reads "+30", 0 reads "0",
// and a negative amount brings its own minus sign.
std::string Utils::CoinResultText() {
  const int coins = *State::completeLvlCoins;
  if (State::IsChoiceLevel() && Settings().useBets) {
    const std::string stake = std::to_string(State::GetHintPrice(Hint::bet));
    return (coins > 0 ? "+" : "-") + stake;
  }
  return coins > 0 ? "+" + std::to_string(coins) : std::to_string(coins);
}

void WinPopup::Awake() { firework = "Prefabs/Firework"; }

void WinPopup::Start() {
  Init();
  // This setting turns off the rain as well as the fireworks. Init has run by then, so the popup
  // is filled either way.
  if (Settings().disableFireworks) return;
  if (LostOrUnpaid()) StartCoroutine(Utils::SpawnResourcesObject("Prefabs/RainDrop", 1, "rain", mainTransform));
  else StartCoroutine(Fireworks());
}

void WinPopup::Init() {
  const GameSettings& settings = Settings();
  // A missing WinMan only matters when characters are to be hidden, where it is logged; otherwise
  // the popup simply goes without.
  auto* man = gameObject().transform().Find("WinMan");
  if (settings.disableCharacters) {
    if (man) man->gameObject().SetActive(false);
    else engine::LogWarning("Character not founded");
  } else if (LostOrUnpaid() && man) {
    if (auto* picture = man->gameObject().GetComponent<engine::Image>()) picture->sprite = loseman;
  }
  if (!State::imageDescription->empty())
    if (auto* button = descriptionButton.Get()) OfferDescription(*button, descriptionPopup, {});
  const Level& level = *State::currentLevel;
  auto* animator = gameObject().GetComponent<engine::Animator>();
  // The two kinds of level use different animator flags. Without an image the frame's picture is
  // switched off and a plain back takes its place.
  if (level.noImage) {
    if (auto* frame = wincanvas.Get())
      if (auto* picture = frame->GetComponent<engine::Image>()) picture->enabled = false;
    if (auto* back = noImageBack.Get()) back->SetActive(true);
    if (animator) animator->SetBool("winPopup2", true);
  } else if (animator) {
    animator->SetBool("winPopup1", true);
  }
  auto* controller = Controller();
  // Pictures are requested only if there is a slot to show them in and the level has any.
  if (auto* slot = image.Get(); slot && controller && controller->resourcesManager && !level.noImage) {
    const auto pictures = GetResource<LevelImagesResource>(*controller->resourcesManager, &level)->GetAll();
    // Four pictures get their own small grid inside the slot. Two cells of 160 with a gap of 5
    // take 325 across.
    if (level.gameType == GameMode::FourImages) {
      auto* four = Utils::CreateFromPrefab("FourPictures", &slot->gameObject().transform());
      if (auto* grid = four ? four->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {kFourCell, kFourCell};
        grid->spacing = {kFourSpacing, kFourSpacing};
      }
      if (auto* manager = four ? four->GetComponent<FourImagesManager>() : nullptr) manager->OnStart(pictures, level);
    } else if (!pictures.empty()) {
      slot->sprite = PictureName(pictures.front(), level);
    }
  }
  SetText(answer, Upper(*State::rightAnswer));
  SetText(cost, Utils::CoinResultText());
  Continue(continueButton);
  // The coin counter's parent gets its own sorting order, so it is drawn above canvases with a
  // lower one. An existing canvas is reused rather than adding a second.
  if (auto* coins = engine::run().FindWithTag("coinText"))
    if (auto* parent = coins->transform().parent()) {
      auto* canvas = parent->gameObject().GetComponent<engine::Canvas>();
      if (!canvas) canvas = &parent->gameObject().AddComponent<engine::Canvas>();
      canvas->overrideSorting = true;
      canvas->sortingOrder = 1;
    }
  Utils::PlaySound("finish");
}

// Fires one burst at each child of fireworksCanvas, round after round. The pause flag is tested
// only between rounds, so a round that has begun is finished first: with five spots it takes 1 + 5
// * 0.3 = 2.5 seconds.
engine::Routine WinPopup::Fireworks() {
  auto& run = engine::run();
  while (*State::isPaused) {
    co_await engine::WaitSeconds{1};
    auto* spots = fireworksCanvas.Get();
    if (!spots) co_return;
    // The round waits between bursts and a spot may vanish meanwhile, so the children are gathered
    // as Refs first and checked again before use.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (auto* child : spots->transform().children()) children.emplace_back(child->gameObject());
    for (const auto& spot : children) {
      if (!spot) continue;
      auto& burst = run.Instantiate(firework, &spot->transform());
      burst.transform().SetLocalScale({0.5f, 0.5f, 0});
      auto& random = run.random();
      // One random colour per burst, shared by all its particle systems.
      const engine::Color colour{random.Range(0.f, 1.f), random.Range(0.f, 1.f), random.Range(0.f, 1.f), 1};
      for (auto* particles : burst.GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->startColor = colour;
        particles->Play();
      }
      Utils::PlaySound("firework");
      // Each burst lives 2 seconds and a new one starts every 0.3, so about seven can be visible
      // together.
      run.Destroy(burst, 2);
      co_await engine::WaitSeconds{0.3};
    }
  }
}

void SimpleWinPopup::Awake() {
  if (!State::IsChoiceLevel()) Utils::PlaySound("trill");
  SetText(answer, Upper(*State::rightAnswer));
  SetText(cost, Utils::CoinResultText());
  Continue(continueButton);
  // Without a description the actions container and its button are left as they are.
  if (State::imageDescription->empty()) return;
  isDescription = true;
  if (auto* a = actions.Get()) a->SetActive(true);
  // The actions container is passed along as well, so one press hides it together with the button.
  if (auto* button = description.Get()) OfferDescription(*button, descriptionPopup, actions);
}

}  // namespace PictureQuiz
