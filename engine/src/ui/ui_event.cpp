/*
 * Checks and performs calls that are bound to a target object by method name. UnresolvedCall
 * reports ahead of time why a call could not work, while CallBound looks the method up when the
 * event fires and logs the failure if the target or the method is missing.
 */
#include "engine/ui/ui_event.hpp"

#include <exception>

#include "engine/core/run.hpp"

namespace engine {

// No value means that no problem was found; otherwise the string tells the reason.
std::optional<std::string> UnresolvedCall(const BoundCall& call) {
  if (!call.target) return "the object bound to '" + call.method + "' is gone";
  const ClassInfo& info = call.target->Class();
  const std::string qualified = info.name + "." + call.method;
  const MethodBinding* method = info.FindMethod(call.method);
  if (!method) return qualified + " is not a bound method";
  if (call.passValue) return std::nullopt;  // the value is only known when the event fires
  if (auto refusal = method->Refusal(call.args)) return qualified + " could not be called: " + *refusal;
  return std::nullopt;
}

void CallBound(const BoundCall& call, const std::string& control, const std::vector<std::string>& value) {
  const std::string where = control + ": ";
  if (!call.target) {
    LogError(where + "the object bound to '" + call.method + "' is gone");
    return;
  }
  Behaviour& target = *call.target;
  const MethodBinding* method = target.Class().FindMethod(call.method);
  if (!method) {
    LogError(where + target.Class().name + "." + call.method + " is not a bound method");
    return;
  }
  // A call that passes the value takes the event's own arguments; the others use the arguments
  // stored with the binding.
  CallBound(target, *method, call.passValue ? value : call.args, where);
}

}  // namespace engine
