#include "engine/input/touch.hpp"

#include <algorithm>

namespace engine {

namespace {

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

void TouchScreen::Begin(int fingerId, Vector2 position) { queued_.push_back({Kind::Begin, fingerId, position}); }
void TouchScreen::Move(int fingerId, Vector2 position) { queued_.push_back({Kind::Move, fingerId, position}); }
void TouchScreen::End(int fingerId) { queued_.push_back({Kind::End, fingerId, {}}); }

Touch* TouchScreen::Find(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId && !Lifted(t)) return &t;
  return nullptr;
}

void TouchScreen::BeginFrame() {
  std::erase_if(touches_, Lifted);
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<Event> later;
  for (const auto& event : queued_) Apply(event, later);
  queued_ = std::move(later);
}

void TouchScreen::Apply(const Event& event, std::vector<Event>& later) {
  Touch* touch = Find(event.fingerId);
  // Once a finger has news waiting for the next frame, its later news must wait too, in order.
  const bool waiting = std::any_of(later.begin(), later.end(), [&](const Event& e) { return e.fingerId == event.fingerId; });
  if (waiting) {
    later.push_back(event);
    return;
  }
  switch (event.kind) {
    case Kind::Begin:
      if (touch) return;
      // A finger that lifted this frame is still listed: the new press shows next frame.
      if (std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == event.fingerId; }))
        later.push_back(event);
      else
        touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
      return;
    case Kind::Move:
      if (!touch) return;
      if (touch->phase == TouchPhase::Began) {
        touch->position = event.position;
        return;
      }
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      touch->phase = touch->deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
      return;
    case Kind::End:
      if (!touch) return;
      // The app must see a finger go down before it sees it lift.
      if (touch->phase == TouchPhase::Began) later.push_back(event);
      else touch->phase = TouchPhase::Ended;
      return;
  }
}

}  // namespace engine
