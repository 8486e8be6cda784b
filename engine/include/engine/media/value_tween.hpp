#pragma once
// A value that moves in a straight line from one end to the other over a time on the game clock
// (linear easing), handing each frame's value to a callback and calling another once it arrives:
// what walks a piece across a board without an animation clip.
#include <functional>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct ValueTween {
  Vector2 from, to;
  float seconds = 0;  // scaled game time; 0 or less arrives at once
  std::function<void(Vector2)> onUpdate;
  std::function<void()> onComplete;
};

// Runs on `owner`, and ends with it: from the next frame on, `onUpdate` gets the value every
// frame, the last time exactly `to`, and then `onComplete` runs once.
RoutineHandle TweenValue(Behaviour& owner, ValueTween tween);

// Where a linear tween stands after `elapsed` of `seconds`.
Vector2 TweenAt(const ValueTween& tween, double elapsed);

}  // namespace engine
