/*
 * Steers the computer's paddle one physics step at a time. Each step picks a target and a speed
 * from the puck's place, then moves the body toward the target by no more than speed times the
 * fixed step. Start must have found the body and read both boundaries first. The goal flag shared
 * with PuckScript keeps the paddle still between a goal and the next serve.
 */
#include "air_hockey/ai.hpp"

#include <algorithm>

#include "air_hockey/puck_script.hpp"
#include "engine/core/run.hpp"

namespace AirHockey {

namespace {
engine::Vector2 MoveTowards(engine::Vector2 from, engine::Vector2 to, float maxStep) {
  const engine::Vector2 way = to - from;
  const float length = way.magnitude();
  // Within reach the target itself is returned, so the paddle cannot overshoot and swing around
  // it; a zero length never reaches the division.
  if (length <= maxStep || length == 0) return to;
  return from + way * (maxStep / length);
}
}  // namespace

void AI::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  if (rb) startingPosition = rb->position();
  playerBoundary = Boundary::Read(playerBoundaryHolder.Get());
  puckBoundary = Boundary::Read(puckBoundaryHolder.Get());
}

void AI::FixedUpdate() {
  if (*PuckScript::wasGoal || !rb || !puck) return;
  auto& random = engine::run().random();
  const engine::Vector2 at = puck->position();
  float speed = 0;
  engine::Vector2 target;
  if (at.y < puckBoundary.Down) {
    // The sideways offset is drawn once per stay of the puck below the line and armed again in the
    // other branch, so the aim does not jump every step.
    if (isFirstTime) {
      isFirstTime = false;
      offSetX = random.Range(-kOffsetRange, kOffsetRange);
    }
    speed = MaxMovementSpeed * random.Range(kAwaySpeedMin, kAwaySpeedMax);
    target = {std::clamp(at.x + offSetX, playerBoundary.Left, playerBoundary.Right), startingPosition.y};
  } else {
    isFirstTime = true;
    speed = random.Range(kHomeSpeedMin * MaxMovementSpeed, MaxMovementSpeed);
    target = playerBoundary.Clamp(at);
  }
  targetPosition = target;
  const float step = speed * static_cast<float>(engine::time().fixedDeltaTime);
  rb->MovePosition(MoveTowards(rb->position(), target, step));
}

// The switch is the shared goal flag, so while the computer is off PuckScript counts no goals
// either, and a finished ResetPuck turns it on again.
void AI::DisaleAI() { PuckScript::wasGoal = true; }
void AI::EnableAI() { PuckScript::wasGoal = false; }

}  // namespace AirHockey
