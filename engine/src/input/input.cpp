/*
 * Queues key changes and applies them in order at BeginFrame, which then advances the touches and
 * derives a mouse pointer and button from them. The pointer follows the first listed finger that
 * is still down.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

void Input::Tap(const std::string& key) { queued_.emplace_back(key, Change::Tap); }
void Input::Press(const std::string& key) { queued_.emplace_back(key, Change::Down); }
void Input::Release(const std::string& key) { queued_.emplace_back(key, Change::Up); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  for (auto& key : releaseNext_) {
    held_.erase(key);
    up_.insert(key);
  }
  releaseNext_.clear();
  for (auto& [key, change] : queued_) {
    if (change == Change::Up) {
      // Releasing a key that is not held reports nothing.
      if (held_.erase(key)) up_.insert(key);
      continue;
    }
    if (held_.insert(key).second) down_.insert(key);
    if (change == Change::Tap) releaseNext_.insert(key);
  }
  queued_.clear();
  touches_.BeginFrame();
  // Must come after the touch update, or the pointer would trail the fingers by a frame.
  FollowFirstFinger();
}

void Input::FollowFirstFinger() {
  mouseHeldBefore_ = mouseHeld_;
  const auto& touches = touches_.touches();
  auto down = std::find_if(touches.begin(), touches.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  mouseHeld_ = down != touches.end();
  // With every finger up, the pointer stays where the first of them lifted.
  if (!mouseHeld_) down = touches.begin();
  // With no touches listed, the last position stays.
  if (down != touches.end()) mousePosition_ = {down->position.x, down->position.y, 0};
}

}  // namespace engine
