#pragma once
// An animation state machine as a model: the state it is in and how far along, on the simulated
// clock, with the events it fires and where its states leave objects. Nothing is drawn.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/animator_state.hpp"

namespace engine {

class Animator : public Script<Animator> {
 public:
  // Keeps the time of a state that is already playing when Play gives none.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1;  // multiplies the game time (scaled) that the states advance by

  // The first state added is the one the animator starts in. Adding a known name again replaces
  // that state.
  void AddState(AnimatorState state);
  void AddState(std::string name, double seconds);
  bool HasState(const std::string& name) const;
  void AddParameter(AnimatorParameter parameter);
  void AddTransition(AnimatorTransition transition);

  // Setting or reading an unknown parameter, or one of another type, logs a warning and changes
  // nothing (reads give 0 or false).
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  // A trigger stays set until the transition it fires consumes it, or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;

  // Enters `state` at `normalizedTime` (0: its start). Without a time, a state that is already
  // playing goes on and another starts at 0. Layer -1 or 0: there is one layer. An unknown state
  // is logged as a warning and leaves the current state as it was.
  void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
  const std::string& currentState() const { return current_; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Transitions here are instant, so an animator is never between two states.
  bool IsInTransition(int /*layer*/) const { return false; }
  // True while `name` is the current state and within its length.
  bool IsPlaying(const std::string& name) const;

  // Advances by the frame's game time; an animator on an inactive object, or switched off, waits.
  // It runs ahead of every other LateUpdate: after Update and the routines, as animation does.
  void LateUpdate() override;

  static void Describe(ClassBuilder<Animator>& c) { c.Name("Animator").Order(std::numeric_limits<int>::min()); }

 private:
  struct Value {
    AnimatorParameter declared;
    float number = 0;
    int integer = 0;
    bool flag = false;
  };
  const AnimatorState* FindState(const std::string& name) const;
  const Value* Checked(const std::string& name, AnimatorParameterType type) const;
  Value* Checked(const std::string& name, AnimatorParameterType type);
  bool Holds(const AnimatorCondition& condition) const;
  double Rate(const AnimatorState& state) const;
  void Enter(const AnimatorState& state, double seconds);
  void Advance(double seconds);
  void ApplyEndPlacements(std::vector<StateEndPlacement> placements);
  std::vector<AnimationEvent> DueEvents(const AnimatorState& state, double from, double to, bool closedStart) const;
  void Dispatch(const AnimationEvent& event);
  void TakeTransition(const AnimatorState& state, double from, double to, bool closedStart);
  void Warn(const std::string& what) const;

  std::vector<AnimatorState> states_;
  std::vector<Value> parameters_;
  std::vector<AnimatorTransition> transitions_;
  std::string current_;
  double stateTime_ = 0;     // seconds into the current state
  bool fresh_ = false;       // entered since the last advance: what stands at its start is due
  bool endApplied_ = false;  // the end placements of this visit were made
  std::uint64_t visit_ = 0;  // counts state entries, so a call made by an event that plays
                             // another state ends the old state's work
};

}  // namespace engine
