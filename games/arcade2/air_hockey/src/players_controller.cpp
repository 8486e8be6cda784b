/*
 * Shares the screen's touches among the listed paddles. A touch that begins on a free paddle locks
 * it to that finger, and from then on the paddle follows that finger id until the touch ends.
 * MultiPlayerClicked decides whether the upper paddle listens to a finger or to the computer.
 */
#include "air_hockey/players_controller.hpp"

#include "air_hockey/ai.hpp"
#include "air_hockey/game_values.hpp"
#include "air_hockey/player_controller.hpp"
#include "engine/scene/camera.hpp"
#include "engine/core/run.hpp"

namespace AirHockey {

void PlayersController::Start() {
  if (!engine::ClaimFirst(instance, *this)) engine::run().Destroy(*this);
}

void PlayersController::Update() {
  const auto& input = engine::run().input();
  if (input.touchCount() == 0) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // A paddle's move may enable or disable nothing, but copy the list so that it could.
  const auto players = Players;
  for (int i = 0; i < input.touchCount(); ++i) {
    const engine::Touch& touch = input.GetTouch(i);
    const engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    const engine::Vector2 point{world.x, world.y};
    for (const auto& player : players) {
      if (!player) continue;
      // A free paddle is taken only in the touch's first phase, so a finger sliding across it
      // later does not grab it.
      if (!player->LockedFingerID) {
        if (touch.phase == engine::TouchPhase::Began && player->PlayerCollider &&
            player->PlayerCollider->OverlapPoint(point))
          player->LockedFingerID = touch.fingerId;
      } else if (*player->LockedFingerID == touch.fingerId) {
        // The move comes before the release, so the finger's last point still counts. With finger
        // 0 on one paddle and finger 1 on the other, each paddle ignores the other's id.
        player->MoveToPosition(point.x, point.y);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
          player->LockedFingerID.reset();
      }
    }
  }
}

void PlayersController::MultiPlayerClicked() {
  if (!AiPlayer) return;
  const bool twoPlayers = *GameValues::IsMultiplayer;
  // The two components get opposite states, so they never both drive the same body.
  if (auto* finger = AiPlayer->GetComponent<PlayerController>()) finger->SetEnabled(twoPlayers);
  if (auto* computer = AiPlayer->GetComponent<AI>()) computer->SetEnabled(!twoPlayers);
}

}  // namespace AirHockey
