/*
 * Puts a level's sprites into image slots and shows one enlarged when its slot is pressed. OnStart
 * gives each filled slot an ImageToZoom, whose press creates a zoom view with the slot's sprite; a
 * press on that view or the Escape key destroys it. Presses on slots are ignored while the level
 * is paused.
 */
#include "quiz/game/four_images.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_state_controller.hpp"

namespace PictureQuiz {

void FourImagesManager::OnStart(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, const Level& level) {
  for (std::size_t i = 0; i < images.size() && i < sprites.size(); ++i) {
    auto* slot = images[i].Get();
    if (!slot || !sprites[i]) continue;
    slot->sprite = PictureName(sprites[i], level, i);
    auto& object = slot->gameObject();
    // A slot filled twice must not get a second ImageToZoom, which would open another view per
    // press.
    if (!object.GetComponent<ImageToZoom>()) object.AddComponent<ImageToZoom>();
  }
}

void ImageToZoom::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  if (*LevelStateController::isPaused) return;
  const auto* slot = gameObject().GetComponent<engine::Image>();
  auto* zoom = Utils::CreateFromPrefab("ZoomImage", Utils::getRootTransform());
  auto* view = zoom ? zoom->GetComponent<ZoomImage>() : nullptr;
  if (!view || !slot) return;
  // The view's Start may not have run yet, so an unset picture is looked up here.
  if (!view->image) view->image = zoom->GetComponentInChildren<engine::Image>();
  if (auto* image = view->image.Get()) image->sprite = slot->sprite;
}

void ZoomImage::Start() {
  if (!image) image = gameObject().GetComponentInChildren<engine::Image>();
}

void ZoomImage::Update() {
  if (engine::run().input().GetKeyDown(engine::KeyCode::Escape)) engine::run().Destroy(gameObject());
}

void ZoomImage::OnPointerDown(const engine::PointerEventData& /*eventData*/) { engine::run().Destroy(gameObject()); }

}  // namespace PictureQuiz
