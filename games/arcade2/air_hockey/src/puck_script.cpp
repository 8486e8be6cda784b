/*
 * Runs the puck: it caps the speed, brings back a puck that left the table, turns goal triggers
 * into points and serves again after a delay. The shared flag wasGoal is set at a goal and blocks
 * further scoring, and the computer's moves, until ResetPuck clears it. The puck is made
 * transparent during that wait.
 */
#include "air_hockey/puck_script.hpp"

#include "air_hockey/audio_manager.hpp"
#include "air_hockey/menu_manager.hpp"
#include "air_hockey/score_manager.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/core/run.hpp"

namespace AirHockey {

void PuckScript::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  sprite_ = gameObject().GetComponent<engine::Image>();
  // Keeps the sprite's own colour, so SetAlpha can change the alpha and leave the rest.
  if (sprite_) puck = sprite_->color;
  wasGoal = false;
}

void PuckScript::FixedUpdate() {
  if (!rb) return;
  const engine::Vector2 velocity = rb->velocity();
  const float speed = velocity.magnitude();
  // Scaling both parts keeps the direction: at a cap of 20, a velocity of (30, 40) has speed 50
  // and becomes (12, 16).
  if (speed > maxSpeed) rb->SetVelocity(velocity * (maxSpeed / speed));
  if (OffTheTable()) StartCoroutine(PuckOutOfBounds());
}

// Reads the body unchecked, so the caller must have tested rb, as FixedUpdate does.
bool PuckScript::OffTheTable() const {
  const engine::Vector2 at = rb->position();
  return at.y < kOutBelow || at.y > kOutAbove || at.x < kOutLeft || at.x > kOutRight;
}

void PuckScript::OnCollisionEnter2D(const engine::Collision2D&) {
  if (*AudioManager::instance) (*AudioManager::instance)->playPuckCollide();
}

void PuckScript::OnTriggerEnter2D(engine::Collider2D& other) {
  bool scored = false, didAIScore = false;
  auto scores = *ScoreManager::instance;
  // A puck that touches a goal again before the next serve adds no second point.
  if (!*wasGoal) {
    if (other.gameObject().CompareTag("AiGoal")) {
      scored = true;
      if (scores) scores->IncreaseScore(ScoreManager::Score::PlayerScore);
    } else if (other.gameObject().CompareTag("PlayerGoal")) {
      scored = didAIScore = true;
      if (scores) scores->IncreaseScore(ScoreManager::Score::AiScore);
    }
  }
  if (scored) {
    if (*MenuManager::instance) (*MenuManager::instance)->GOOOOAAAAL();
    wasGoal = true;
    SetAlpha(0);
    StartCoroutine(ResetPuck(didAIScore));
  }
  if (*AudioManager::instance) (*AudioManager::instance)->playGoal();
}

engine::Routine PuckScript::ResetPuck(bool didAIScore) {
  // Real time passes even at a time scale of 0, so the serve after ResetMatch still happens on a
  // stopped table.
  co_await engine::WaitRealtime{kServeDelay};
  wasGoal = false;
  PlaceAt({0, 0});
  SetAlpha(1);
  // The side depends on who scored: a computer goal puts the puck at -kServeY, a player goal at
  // kServeY.
  PlaceAt({0, didAIScore ? -kServeY : kServeY});
}

// Unlike ResetPuck, this leaves wasGoal as it is and keeps the puck at the centre.
engine::Routine PuckScript::PuckOutOfBounds() {
  co_await engine::WaitRealtime{kServeDelay};
  PlaceAt({0, 0});
  SetAlpha(1);
}

void PuckScript::PuckReset() { StartCoroutine(PuckOutOfBounds()); }
void PuckScript::Retry() { StartCoroutine(ResetPuck(true)); }
void PuckScript::SetGoal() { wasGoal = true; }
void PuckScript::Reset() { wasGoal = false; }

void PuckScript::SetAlpha(float alpha) {
  puck.a = alpha;
  if (sprite_) sprite_->color = puck;
}

void PuckScript::PlaceAt(engine::Vector2 point) {
  auto& t = transform();
  t.SetPosition({point.x, point.y, t.position().z});
  // The computer reads the body in the next step, before the physics would carry the move over.
  engine::run().physics2d().SyncTransforms();
  // Without this the puck would carry its old speed into the serve.
  if (rb) rb->SetVelocity({0, 0});
}

}  // namespace AirHockey
