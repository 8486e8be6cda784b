/*
 * Declares a paddle that stores its body, collider, start position and limits along with the
 * finger holding it. It and PlayersController refer to each other.
 */
#pragma once
// A finger-driven paddle: the finger that went down on it drives it, inside its boundary.
#include <optional>

#include "air_hockey/boundary.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/physics2d/physics2d_collider.hpp"

namespace AirHockey {

// Declared without its header, as players_controller.hpp does for PlayerController, so neither
// header has to include the other.
class PlayersController;

class PlayerController : public engine::Script<PlayerController> {
 public:
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> boundaryHolder;
  engine::Ref<PlayersController> Controller;
  engine::Vector2 startingPosition;
  // Empty means that no finger holds the paddle, which leaves 0 free as an ordinary id.
  std::optional<int> LockedFingerID;
  engine::Ref<engine::Collider2D> PlayerCollider;
  // Boundary has no default constructor, so it needs a starting value.
  Boundary playerBoundary{0, 0, 0, 0};

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void MoveToPosition(float x, float y);
  void ResetPosition();

  static void Describe(engine::ClassBuilder<PlayerController>& c) {
    c.Name("PlayerController")
        .Method("ResetPosition", &PlayerController::ResetPosition)
        .Method("MoveToPosition", &PlayerController::MoveToPosition);
  }
};

}  // namespace AirHockey
