/*
 * Runs a state machine on a clock: each late update moves the current state's time on, applies its
 * end placements, fires the events passed, then looks for a transition. Due times are found from
 * the stretch between the old and new clock value, so a long frame can fire several events.
 * Placements and events run app code that may switch state or destroy the animator, so Advance
 * checks after each that its visit still stands.
 */
#include "engine/media/animator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/run.hpp"

namespace engine {

namespace {
// Frame steps add up in floating point (60 steps of 1/60 fall short of 1), so a time that the
// clock reaches to within this counts as reached.
constexpr double kEps = 1e-9;
// A frame that skips more passes of a looping state than this fires the events of these only.
constexpr int kMaxPasses = 64;

// Calls `reached` for every time `at + k * period` (k = 0, 1, ...; k = 0 only when period is 0)
// within (from, to], or [from, to] when the start is due too.
template <class F>
void ForEachPass(double at, double period, double from, double to, bool closedStart, F&& reached) {
  // A single occurrence. The open start keeps an event on the boundary between two steps from
  // firing in both.
  if (period <= 0) {
    if ((closedStart ? at >= from - kEps : at > from + kEps) && at <= to + kEps) reached(at);
    return;
  }
  // The first pass inside the stretch. For at 0.25, period 1 and an open stretch from 0.5 to 2.3
  // this is floor(0.25) + 1 = 1, giving 1.25 and 2.25.
  double first = closedStart ? std::ceil((from - kEps - at) / period) : std::floor((from + kEps - at) / period) + 1;
  // Passes before k = 0 do not exist, even if the stretch begins before `at`.
  first = std::max(0.0, first);
  for (int k = 0; k < kMaxPasses; ++k) {
    const double t = at + (first + k) * period;
    if (t > to + kEps) return;
    reached(t);
  }
}

bool EndReached(const AnimatorState& state, double seconds) { return seconds >= state.length - kEps; }
}  // namespace

void Animator::Warn(const std::string& what) const { LogWarning("Animator on '" + gameObject().name + "' " + what); }

// ---- states ----

void Animator::AddState(AnimatorState state) {
  // Stable, so events sharing a time keep the order they were given in.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (auto& known : states_)
    if (known.name == state.name) {
      // Replacing a state keeps its place in the list and does not restart it if it is current.
      known = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
  // The first state added becomes the current one without a call to Play.
  if (states_.size() == 1) Enter(states_.front(), 0);
}

void Animator::AddState(std::string name, double seconds) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = seconds;
  AddState(std::move(state));
}

const AnimatorState* Animator::FindState(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::Enter(const AnimatorState& state, double seconds) {
  current_ = state.name;
  stateTime_ = std::max(0.0, seconds);
  // Makes the next step include its start, so an event at the entry time fires.
  fresh_ = true;
  endApplied_ = false;
  // A new number even when the same state is entered again, which is how a running Advance notices
  // the restart.
  ++visit_;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    Warn("has no layer " + std::to_string(layer));
    return;
  }
  const AnimatorState* found = FindState(state);
  if (!found) {
    Warn("has no state '" + state + "'");
    return;
  }
  // Negative infinity stands for no given time: the current state plays on undisturbed, and
  // another one starts at 0.
  const bool keepTime = std::isinf(normalizedTime) && normalizedTime < 0;
  if (keepTime && state == current_) return;
  Enter(*found, keepTime ? 0 : normalizedTime * found->length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const AnimatorState* state = FindState(current_);
  if (layer != 0 || !state) return {};
  // The clock is not wrapped, so a looping state goes past 1: 2.5 is halfway through the third
  // pass. A state without length reads as 1.
  const double normalized = state->length > 0 ? stateTime_ / state->length : 1;
  return {state->name, state->length, normalized};
}

bool Animator::IsPlaying(const std::string& name) const {
  const AnimatorState* state = FindState(name);
  return state && name == current_ && !EndReached(*state, stateTime_);
}

// ---- running ----

void Animator::LateUpdate() { Advance(time().deltaTime * speed); }

void Animator::Advance(double seconds) {
  const AnimatorState* state = FindState(current_);
  if (!state) return;
  const double from = stateTime_;
  stateTime_ = std::max(0.0, from + seconds * Rate(*state));
  const double to = stateTime_;
  // Taken before app code runs, because a handler that enters a state sets the flag again for the
  // new visit.
  const bool closedStart = std::exchange(fresh_, false);
  // App code runs below (OnEnable of an object put in place, event handlers). This visit's work
  // goes on only while the animator is still alive, running, and in the same visit.
  const Ref<Animator> self(*this);
  const std::uint64_t visit = visit_;
  // `self` is tested first, as the other checks read members. The state is looked up anew because
  // app code may have changed the list.
  auto goesOn = [&] { return self && visit_ == visit && isActiveAndEnabled() && (state = FindState(current_)); };
  if (!endApplied_ && EndReached(*state, to)) {
    // Set before the placements; set afterwards, it could mark a visit that they started.
    endApplied_ = true;
    ApplyEndPlacements(state->atEnd);
    if (!goesOn()) return;
  }
  // The list holds copies, so handlers may change the states while it is walked.
  for (const auto& event : DueEvents(*state, from, to, closedStart)) {
    Dispatch(event);
    if (!goesOn()) return;
  }
  // Comes last, so events due in this step fire before the state is left.
  TakeTransition(*state, from, to, closedStart);
}

// Takes the list by value, since activating an object can run code that replaces the state holding
// it.
void Animator::ApplyEndPlacements(std::vector<StateEndPlacement> placements) {
  const Ref<Animator> self(*this);
  for (const auto& placement : placements) {
    if (!self) return;
    Transform* target = placement.path.empty() ? &transform() : transform().Find(placement.path);
    if (!target) {
      Warn("has no object '" + placement.path + "' to place at the end of '" + current_ + "'");
      continue;
    }
    // Moved before being activated, so OnEnable sees the new position.
    if (placement.localPosition) target->SetLocalPosition(*placement.localPosition);
    if (placement.active) target->gameObject().SetActive(*placement.active);
  }
}

std::vector<AnimationEvent> Animator::DueEvents(const AnimatorState& state, double from, double to,
                                                bool closedStart) const {
  std::vector<std::pair<double, const AnimationEvent*>> due;
  const double period = state.loop ? state.length : 0;
  for (const auto& event : state.events)
    ForEachPass(event.time, period, from, to, closedStart, [&](double at) { due.emplace_back(at, &event); });
  // Merges the passes of different events: 0.1 and 0.9 in a one-second loop are gathered as 0.1,
  // 1.1, 0.9, 1.9 and must fire as 0.1, 0.9, 1.1, 1.9.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<AnimationEvent> events;
  events.reserve(due.size());
  for (const auto& [at, event] : due) events.push_back(*event);
  return events;
}

void Animator::Dispatch(const AnimationEvent& event) {
  if (gameObject().SendMessage(event.method, event.args) == 0)
    LogError("Animator on '" + gameObject().name + "': event '" + event.method + "' of state '" + current_ +
             "' has no receiver");
}

void Animator::TakeTransition(const AnimatorState& state, double from, double to, bool closedStart) {
  auto ready = [&](const AnimatorTransition& t) {
    if (t.exitTime) {
      bool reached = false;
      // An exit time below 1 comes round on each pass: 0.75 of 2 seconds is due at 1.5, 3.5 and so
      // on. From 1 up it is due once.
      const double period = *t.exitTime < 1 ? state.length : 0;
      ForEachPass(*t.exitTime * state.length, period, from, to, closedStart, [&](double) { reached = true; });
      if (!reached) return false;
    }
    // True when there are no conditions.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); });
  };
  // Transitions from any state go first, as in the engine's state machines.
  for (const bool fromAny : {true, false})
    for (const auto& t : transitions_) {
      // An empty `from` means any state; such a transition is skipped when its target is already
      // current, or it could restart that state at each step.
      if (fromAny ? !t.from.empty() || t.to == current_ : t.from != current_) continue;
      if (!ready(t)) continue;
      const AnimatorState* target = FindState(t.to);
      if (!target) {
        Warn("has no state '" + t.to + "' to go to from '" + current_ + "'");
        continue;
      }
      // Triggers are used up only by the transition taken; other parameters keep their values.
      for (const auto& c : t.conditions)
        for (auto& value : parameters_)
          if (value.declared.name == c.parameter && value.declared.type == AnimatorParameterType::Trigger)
            value.flag = false;
      Enter(*target, 0);
      // At most one transition is taken per step, and the new state starts at 0 whatever time was
      // left over.
      return;
    }
}

}  // namespace engine
