/*
 * Moves one paddle to the points it is given, held inside its boundary. While enabled it is listed
 * in its PlayersController, which sends it touches; disabling it takes it off the list and so cuts
 * it off from fingers.
 */
#include "air_hockey/player_controller.hpp"

#include <algorithm>

#include "air_hockey/players_controller.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/core/run.hpp"

namespace AirHockey {

void PlayerController::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (rb) startingPosition = rb->position();
  PlayerCollider = gameObject().GetComponent<engine::Collider2D>();
  playerBoundary = Boundary::Read(boundaryHolder.Get());
}

void PlayerController::OnEnable() {
  if (!Controller) return;
  auto& players = Controller->Players;
  // The search keeps a paddle from being listed twice, which would move it twice per touch.
  if (std::find(players.begin(), players.end(), this) == players.end()) players.emplace_back(this);
}

void PlayerController::OnDisable() {
  if (!Controller) return;
  // References whose paddle is gone are dropped in the same pass.
  std::erase_if(Controller->Players, [this](const engine::Ref<PlayerController>& p) { return p.Get() == this || !p; });
}

void PlayerController::MoveToPosition(float x, float y) {
  if (rb) rb->MovePosition(playerBoundary.Clamp({x, y}));
}

void PlayerController::ResetPosition() {
  if (!rb) return;
  transform().SetPosition({startingPosition.x, startingPosition.y, transform().position().z});
  // Hands the new place to the physics at once, so the body does not go on from its old one.
  engine::run().physics2d().SyncTransforms();
  rb->SetVelocity({0, 0});
}

}  // namespace AirHockey
