/*
 * Animates one pipe tile from its appearance to the end of the level. Awake hides an ordinary tile
 * and draws a random delay, and Update then runs any turn, the growth to full size and, once the
 * level is solved, the fall. The Node on the same object holds the open sides that the picture
 * stands for.
 */
#include "pipes/tile.hpp"

#include "engine/core/run.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/node.hpp"

namespace pipes {

namespace {

constexpr float kHiddenScale = 0.1f;
constexpr float kPopDelayMin = 0.2f, kPopDelayMax = 0.6f;
constexpr float kGrowRate = 3;
constexpr int kFallingSortingOrder = 20;
constexpr float kPushMin = 2, kPushMax = 6, kLiftMin = 4, kLiftMax = 8;
constexpr float kFallTorque = 360;
constexpr float kQuarterTurn = 90;

bool LevelSolved() {
  auto* manager = GameManager::instance->Get();
  return manager && manager->levelCompleted();
}

}  // namespace

void Tile::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer) currentSprite = renderer->sprite();
  auto* node = gameObject().GetComponent<Node>();
  if (node && (node->isStartNode || node->isGoalNode)) {
    // Start and goal tiles keep their full size, so PopIn returns at once for them.
    startOrGoalTile = true;
    return;
  }
  if (renderer) renderer->color = {1, 1, 1, 0};
  transform().SetLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
  randomTime = engine::run().random().Range(kPopDelayMin, kPopDelayMax);
}

void Tile::SetConnected(bool value) {
  connected_ = value;
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  if (value && highlitedSprite) renderer->SetSprite(highlitedSprite);
  else if (!value && normalSprite) renderer->SetSprite(normalSprite);
}

void Tile::BeginRotation() {
  rotation = transform().localEulerAngles().z;
  // From 0 the target is -90. Turn counts down in `rotation` and does not read the angle back, so
  // a transform that reports 270 for -90 cannot upset the comparison.
  targetZ = rotation - kQuarterTurn;
  // The sides change at once while the picture is still turning, so the node is ahead of what is
  // seen.
  if (auto* node = gameObject().GetComponent<Node>()) node->Rotate();
  rotating = true;
}

void Tile::Update() {
  const float dt = static_cast<float>(engine::time().deltaTime);
  if (rotating) Turn(dt);
  PopIn(dt);
  if (LevelSolved() && rb) Fall();
}

void Tile::Turn(float dt) {
  auto angles = transform().localEulerAngles();
  // With steps of 30 degrees from 0 to -90, the tile goes to -30 and -60 and then lands exactly on
  // the target, so no error builds up over many turns.
  if (targetZ < rotation - dt * rotationSpeed) {
    rotation -= dt * rotationSpeed;
    angles.z = rotation;
  } else {
    angles.z = targetZ;
    rotating = false;
  }
  transform().SetLocalEulerAngles(angles);
}

void Tile::PopIn(float dt) {
  const float scale = transform().localScale().x;
  if (!scaleAnim) {
    if (scale >= 1) return;
    timer += dt;
    if (timer <= randomTime) return;
    scaleAnim = true;
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->color = {1, 1, 1, 1};
  }
  // Growing from 0.1 at 3 per second takes about 0.3 s.
  const float grown = scale + kGrowRate * dt;
  if (grown >= 1) {
    transform().SetLocalScale({1, 1, 1});
    scaleAnim = false;
    return;
  }
  transform().SetLocalScale({grown, grown, grown});
}

void Tile::Fall() {
  // Set once: every change of a collider's settings has the world rebuild it at its next step.
  if (!madeTrigger_) {
    madeTrigger_ = true;
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>(); collider && !collider->isTrigger())
      collider->SetTrigger(true);
  }
  // The body type also serves as a once-only mark: after the switch to dynamic, this push is not
  // repeated.
  if (!connected_ && rb->bodyType() == engine::BodyType2D::Kinematic && !startOrGoalTile) {
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = kFallingSortingOrder;
    rb->SetBodyType(engine::BodyType2D::Dynamic);
    // The world learns of the new type at its next sync; an impulse on a body it still holds as
    // kinematic would be dropped.
    engine::run().physics2d().SyncTransforms();
    auto& random = engine::run().random();
    const float push = random.Range(kPushMin, kPushMax);
    const float lift = random.Range(kLiftMin, kLiftMax);
    // The push points towards the middle: a tile at x = 2 is pushed left and one at x = -2 right,
    // while both are lifted.
    rb->AddForce({transform().position().x > 0 ? -push : push, lift}, engine::ForceMode2D::Impulse);
    rb->AddTorque(kFallTorque, engine::ForceMode2D::Impulse);
  }
  auto position = transform().position();
  if (position.y < kFallFloor) {
    position.y = kFallFloor;
    transform().SetPosition(position);
    engine::run().Destroy(*rb);
    // Update calls Fall only while `rb` is set, so clearing it ends the work for a tile that has
    // reached the floor.
    rb.Reset();
  }
}

}  // namespace pipes
