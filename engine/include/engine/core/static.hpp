#pragma once
// App-level static fields that every new run must see at their default value.
#include <functional>
#include <utility>

namespace engine {

namespace detail {
void RegisterStaticReset(std::function<void()> reset);
}

// Puts every registered static back to its initial value; called at the start of each run.
void ResetStatics();

template <class T>
class Static {
 public:
  Static() : Static(T{}) {}
  explicit Static(T initial) : initial_(initial), value_(std::move(initial)) {
    detail::RegisterStaticReset([this] { value_ = initial_; });
  }
  Static(const Static&) = delete;
  Static& operator=(const Static&) = delete;

  Static& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& Get() { return value_; }
  const T& Get() const { return value_; }

 private:
  T initial_;
  T value_;
};

}  // namespace engine
