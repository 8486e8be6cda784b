/*
 * Queues key changes as they arrive and applies them in order at BeginFrame.
 */
#include "engine/input.hpp"

namespace engine {

void Input::Tap(const std::string& key) { queued_.emplace_back(key, Change::Tap); }
void Input::Press(const std::string& key) { queued_.emplace_back(key, Change::Down); }
void Input::Release(const std::string& key) { queued_.emplace_back(key, Change::Up); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  // A tapped key is let go one frame after its tap was applied, before newer changes, so a fresh
  // tap of it counts as a new press.
  for (auto& key : releaseNext_) {
    held_.erase(key);
    up_.insert(key);
  }
  releaseNext_.clear();
  for (auto& [key, change] : queued_) {
    if (change == Change::Up) {
      if (held_.erase(key)) up_.insert(key);
      continue;
    }
    if (held_.insert(key).second) down_.insert(key);
    if (change == Change::Tap) releaseNext_.insert(key);
  }
  queued_.clear();
}

}  // namespace engine
