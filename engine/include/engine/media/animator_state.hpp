#pragma once
// What an animator's state machine is made of, as scene builders write it: states with their
// events and end placements, parameters, and transitions between states. Plain data, so a
// scene's animations can be constant tables. Every member has a default, so a row names only
// what it sets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector.hpp"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // a bool or trigger is set when this is not 0
};

// A named call at a time within a state, made on every behaviour of the animator's object that
// has that bound method.
struct AnimationEvent {
  double time = 0;                // seconds into the state
  std::string method{};
  std::vector<std::string> args{};  // texts, converted to the method's types by the bindings registry
};

// Where a state leaves an object under the animator once it has played to its end: headless,
// nothing moves in between, so a screen stands where its animation would leave it.
struct StateEndPlacement {
  std::string path{};  // below the animator's object ("Panel/Title"); empty: the object itself
  std::optional<Vector3> localPosition{};
  std::optional<bool> active{};
};

struct AnimatorState {
  std::string name{};
  double length = 0;  // seconds at speed 1
  bool loop = false;
  std::string speedParameter{};  // a float parameter that multiplies this state's speed; empty: none
  std::vector<AnimationEvent> events{};
  std::vector<StateEndPlacement> atEnd{};
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// `If` holds for a set bool or trigger, `IfNot` for a cleared bool; the others compare a float or
// int parameter with the threshold (`Equals` and `NotEqual` for ints).
struct AnimatorCondition {
  std::string parameter{};
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from{};  // empty: from any state (never into the state already playing)
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold; the triggers among them are consumed
  // Normalized time the state must reach first. Below 1 it is checked again on every later pass
  // (1.5 passes of a state reach 0.5 twice); from 1 on, once.
  std::optional<double> exitTime{};
};

struct AnimatorStateInfo {
  std::string name{};  // empty while the animator has no state
  double length = 0;
  double normalizedTime = 0;  // whole passes before the point, the progress of this pass after it
  bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

}  // namespace engine
