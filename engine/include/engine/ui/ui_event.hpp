#pragma once
// What a control calls when it is used: code listeners, then the scene's bindings of methods by
// name (the registry of engine/core/bindings.hpp), each list in the order it was added.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {

// One scene binding: a bound method called on a behaviour with fixed arguments, or with the
// event's value (a slider's new value) when `passValue` is set.
struct BoundCall {
  Ref<Behaviour> target;
  std::string method;
  std::vector<std::string> args;
  bool passValue = false;
};

// A call that cannot be made or that throws is logged as an error naming `control` ("Button
// 'Send'"); it never reaches the caller, so the other bindings still run.
void CallBound(const BoundCall& call, const std::string& control, const std::vector<std::string>& value);
// Why `call` could not be made now with its fixed arguments (its object gone, no such method,
// arguments the method does not take); nullopt when it can.
std::optional<std::string> UnresolvedCall(const BoundCall& call);

template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void Bind(Ref<Behaviour> target, std::string method, std::vector<std::string> args = {}) {
    bindings_.push_back({std::move(target), std::move(method), std::move(args), false});
  }
  // The method receives the event's value as its one argument.
  void BindValue(Ref<Behaviour> target, std::string method)
    requires(sizeof...(Args) == 1)
  {
    bindings_.push_back({std::move(target), std::move(method), {}, true});
  }
  void RemoveAllListeners() { listeners_.clear(); }  // code listeners only: bindings belong to the scene
  const std::vector<BoundCall>& bindings() const { return bindings_; }

  // Listeners and bindings present at the start all run, even if one of them adds or removes some.
  void Invoke(const std::string& control, const Args&... args) const {
    const auto listeners = listeners_;
    for (auto& listener : listeners)
      if (listener) listener(args...);
    const auto bindings = bindings_;
    const std::vector<std::string> value{detail::ValueText(args)...};
    for (auto& binding : bindings) CallBound(binding, control, value);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
  std::vector<BoundCall> bindings_;
};

}  // namespace engine
