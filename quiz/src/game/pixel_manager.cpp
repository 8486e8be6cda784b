/*
 * Moves the picture through four stages of pixelation, each a grid size written into one shared
 * material, and sells the step from one stage to the next as a hint. OnStart restores the saved
 * stage and hooks the host's action button; a press then runs OnAction, Pixelate and the
 * PixelateStep coroutine in turn. The stage counter goes up only when a step's animation is over,
 * so the action button stays off while it runs.
 */
#include "quiz/game/pixel_manager.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/resources.hpp"
#include "quiz/content/assets.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/reveal_materials.hpp"

namespace PictureQuiz {

// Both the highest stage index and the number of steps: four grid sizes, 0 to 3, have three steps
// between them.
constexpr int kLastStage = 3;

void PixelManager::Describe(engine::ClassBuilder<PixelManager>& c) {
  c.Name("PixelManager")
      .Method("SetPixelGrid", &PixelManager::SetPixelGrid)
      .Method("Pixelate", &PixelManager::Pixelate)
      .Method("PixelGrid", &PixelManager::PixelGrid);
}

void PixelManager::OnStart(std::shared_ptr<RevealModeHost> host, const GameSettings& settings) {
  host_ = std::move(host);
  pixelateFirst = settings.pixelateFirst;
  pixelateSecond = settings.pixelateSecond;
  pixelateThird = settings.pixelateThird;
  finalImage = settings.finalImage;
  animationSpeed = settings.animationSpeed / 100;
  // A stored stage off the four is read as the nearest one, so the grid always has a stage.
  openedPics = std::clamp(host_->SavedState().openedPictures, 0, kLastStage);
  arrayOfValues = {pixelateFirst, pixelateSecond, pixelateThird, finalImage};

  RegisterRevealMaterials();
  // A material that is already set is kept; the load only fills an empty one.
  if (!pixelMaterial) pixelMaterial = engine::Resources::Load<engine::Material>(kPixelateMaterial);
  taskImage = gameObject().GetComponent<engine::Image>();
  if (auto* image = taskImage.Get()) image->material = pixelMaterial;
  SetPixelGrid(arrayOfValues[static_cast<std::size_t>(openedPics)]);

  // The callback holds a Ref and checks it on every call, so a press after this component is gone
  // does nothing.
  host_->TakeOverAction(Hint::pixelate, [self = engine::Ref<PixelManager>(*this)] {
    if (auto* manager = self.Get()) manager->OnAction();
  });
  StartCoroutine(Readiness());
}

void PixelManager::OnAction() {
  if (!host_ || !host_->OptionsAllowAction() || !host_->IsImageReady() || openedPics >= kLastStage) return;
  Pixelate(openedPics);
}

void PixelManager::SetPixelGrid(int grid) {
  if (!pixelMaterial) return;
  pixelMaterial->SetFloat("_PixelCountU", static_cast<float>(grid));
  pixelMaterial->SetFloat("_PixelCountV", static_cast<float>(grid));
}

// Reading one axis is enough, because SetPixelGrid writes the same value to both. Without a
// material the answer is 0.
int PixelManager::PixelGrid() { return pixelMaterial ? static_cast<int>(pixelMaterial->GetFloat("_PixelCountU")) : 0; }

void PixelManager::Pixelate(int hintCase) {
  // The upper bound keeps hintCase + 1 inside the four values that PixelateStep reads.
  if (hintCase < 0 || hintCase >= kLastStage) return;
  StartCoroutine(PixelateStep(hintCase));
}

void PixelManager::SetInteractable(bool interactable) {
  if (!host_) return;
  if (auto* action = host_->Controls().action.Get()) action->interactable = interactable;
}

engine::Routine PixelManager::PixelateStep(int hintCase) {
  // The coin check comes before any change, so a refused step leaves grid, button and stage as
  // they were.
  if (!host_->EnoughCoinsForHint(Hint::pixelate, true)) co_return;
  Utils::PlaySound("pixelate");
  const int v = arrayOfValues[static_cast<std::size_t>(hintCase)];
  const int w = arrayOfValues[static_cast<std::size_t>(hintCase) + 1];
  const int d = std::abs(v - w);
  SetInteractable(false);
  if (d == 0) {
    // Equal stages have nothing to animate: the step only sets the next grid.
    SetPixelGrid(w);
  } else {
    // A wider gap between stages gets a shorter wait per step. With animationSpeed 0.02 and d = 10
    // the wait is 0.02 / 0.2 / 10 = 0.01 seconds.
    const double delay = animationSpeed / 0.2 / d;
    // The grid first dips by nine, then climbs. From v = 10 to w = 20 it goes 9 down to 1 here,
    // and the second loop takes it from 2 up to 20.
    for (int i = 1; i <= 9; ++i) {
      co_await engine::WaitSeconds{animationSpeed};
      SetPixelGrid(v - i);
    }
    for (int i = 1; i <= d + 9; ++i) {
      co_await engine::WaitSeconds{delay};
      SetPixelGrid(v - 9 + i);
    }
  }
  // After step 2 the last stage is showing and nothing is left to buy, so the button stays off.
  if (hintCase != kLastStage - 1) SetInteractable(true);
  ++openedPics;
  host_->HintEvent(Hint::pixelate, {});
}

engine::Routine PixelManager::Readiness() {
  // True only for a level restored at stage 3, where there is no further step to offer.
  if (openedPics + 1 > kLastStage) SetInteractable(false);
  while (!host_->IsImageReady()) co_await engine::NextFrame{};
  if (auto* icon = host_->Controls().actionIcon.Get()) host_->TryToEducate("education_pixelate_button", icon->transform());
}

}  // namespace PictureQuiz
