#pragma once
// The computer's paddle: waits on its home line while the puck is away, chases it at home.
#include "air_hockey/boundary.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/physics2d/physics2d_body.hpp"

namespace AirHockey {

class AI : public engine::Script<AI> {
 public:
  static constexpr float kOffsetRange = 2;
  static constexpr float kAwaySpeedMin = 0.01f, kAwaySpeedMax = 0.3f;  // of MaxMovementSpeed
  static constexpr float kHomeSpeedMin = 0.4f;                        // of MaxMovementSpeed

  float MaxMovementSpeed = 5;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Vector2 startingPosition;
  engine::Ref<engine::Rigidbody2D> puck;
  engine::Ref<engine::GameObject> playerBoundaryHolder;
  Boundary playerBoundary{0, 0, 0, 0};
  engine::Ref<engine::GameObject> puckBoundaryHolder;
  Boundary puckBoundary{0, 0, 0, 0};
  engine::Vector2 targetPosition;
  bool isFirstTime = true;
  float offSetX = 0;

  void Start() override;
  void FixedUpdate() override;

  void DisaleAI();
  void EnableAI();

  static void Describe(engine::ClassBuilder<AI>& c) {
    c.Name("AI").Method("DisaleAI", &AI::DisaleAI).Method("EnableAI", &AI::EnableAI);
  }
};

}  // namespace AirHockey
