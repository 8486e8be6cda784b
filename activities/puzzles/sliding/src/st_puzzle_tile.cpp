/*
 * Eases a puzzle piece to the place its board assigns. A tap asks the ST_PuzzleDisplay on the
 * parent object for a position, stores it in TargetPosition and starts the UpdatePosition
 * coroutine, which moves the tile a little per frame. On arrival the tile records whether it
 * stands in its own place, and the empty slot hides itself.
 */
#include "sliding/st_puzzle_tile.hpp"

#include "engine/core/run.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/render/renderer.hpp"
#include "sliding/sliding_audio.hpp"
#include "sliding/st_puzzle_display.hpp"

namespace PuzzleImage {

namespace {

constexpr float kEaseRate = 10;

ST_PuzzleDisplay* BoardOf(ST_PuzzleTile& tile) {
  auto* parent = tile.transform().parent();
  return parent ? parent->gameObject().GetComponent<ST_PuzzleDisplay>() : nullptr;
}

}  // namespace

void ST_PuzzleTile::Awake() {
  TargetPosition = transform().localPosition();
  easing_ = StartCoroutine(UpdatePosition());
}

void ST_PuzzleTile::OnMouseDown() { ExecuteAdditionalMove(); }

void ST_PuzzleTile::ExecuteAdditionalMove() {
  if (auto* board = BoardOf(*this)) LaunchPositionCoroutine(board->GetTargetLocation(*this));
}

void ST_PuzzleTile::LaunchPositionCoroutine(engine::Vector3 position) {
  TargetPosition = position;
  if (auto* audio = SlidingAudio::instance->Get()) audio->slideAudio();
  // One easing per tile: a new target replaces the one under way.
  if (easing_.Running()) StopCoroutine(easing_);
  easing_ = StartCoroutine(UpdatePosition());
}

engine::Routine ST_PuzzleTile::UpdatePosition() {
  // The run started in Awake has the tile's own position as target, so it skips the loop and lets
  // Arrive hide the empty slot without a move.
  while (transform().localPosition() != TargetPosition) {
    // A share of the remaining distance, so the tile slows as it nears: a frame of 0.02 s covers a
    // fifth of what is left.
    const float step = kEaseRate * static_cast<float>(engine::time().deltaTime);
    transform().SetLocalPosition(engine::Vector3::Lerp(transform().localPosition(), TargetPosition, step));
    co_await engine::NextFrame{};
  }
  Arrive();
  co_await engine::NextFrame{};
}

void ST_PuzzleTile::Arrive() {
  CorrectLocation = ArrayLocation == GridLocation;
  if (Active) return;
  // The empty slot is invisible and cannot be tapped.
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) renderer->enabled = false;
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace PuzzleImage
