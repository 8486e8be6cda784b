/*
 * Passes a behaviour's coroutines, timed invokes and enabled changes on to the current Run, which
 * does the scheduling and logging. The only state changed directly here is the enabled flag.
 */
#include "engine/core/behaviour.hpp"

#include <exception>

#include "engine/core/run.hpp"

namespace engine {

// A refused argument list comes back as a result with ok false, while a failing method throws;
// both end as errors in the log. Something thrown that is not a std::exception still reaches the
// caller.
void CallBound(Behaviour& target, const MethodBinding& method, std::vector<std::string> args, const std::string& where) {
  const std::string qualified = target.Class().name + "." + method.name;
  try {
    CallResult result = method.Call(target, std::move(args));
    if (!result.ok) Run::Current().LogError(where + qualified + " could not be called: " + result.error);
  } catch (const std::exception& e) {
    // Worded as a failing callback of the run is, so a call that throws reads the same.
    Run::Current().LogError(qualified + " failed: " + e.what());
  }
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the run is told, so code reacting to the change already reads the new state.
  enabled_ = enabled;
  Run::Current().placementChanges().Record(gameObject());
  Run::Current().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && Alive() && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // From here the frame belongs to this function, which must destroy it or hand it to the
  // scheduler.
  auto handle = routine.Release();
  if (!handle) return {};
  if (!gameObject().activeInHierarchy()) {
    // As on the device: a routine cannot start on an inactive object.
    Run::Current().LogError("Coroutine couldn't be started because the game object '" + gameObject().name +
                            "' is inactive!");
    handle.destroy();
    return {};
  }
  return Run::Current().routines().Start(*this, handle, handle.promise());
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Run::Current().routines().Stop(handle.id()); }

void Behaviour::StopAllCoroutines() { Run::Current().routines().StopAll(Id()); }

// The -1 stands where InvokeRepeating passes its repeat rate.
void Behaviour::Invoke(const std::string& method, float delay) { Run::Current().AddInvoke(*this, method, delay, -1); }

void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  Run::Current().AddInvoke(*this, method, delay, rate);
}

void Behaviour::CancelInvoke() { Run::Current().CancelInvokes(*this, nullptr); }

void Behaviour::CancelInvoke(const std::string& method) { Run::Current().CancelInvokes(*this, &method); }

bool Behaviour::IsInvoking(const std::string& method) const { return Run::Current().HasInvoke(*this, method); }

}  // namespace engine
