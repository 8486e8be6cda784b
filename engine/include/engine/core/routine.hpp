#pragma once
// Routines: C++20 coroutines stepped by the engine once per frame. A routine returns
// `engine::Routine` (or `engine::Task<T>` to hand a result to the routine that awaits it) and waits
// with `co_await NextFrame()`, `WaitSeconds(s)`, `WaitRealtime(s)`, `EndOfFrame()`, `WaitUntil(pred)`,
// an operation (`std::shared_ptr<Op>` of an AsyncOperation type) or another routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Something that completes on a later frame: a scene load, a web request, a platform check.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealtime {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};

namespace detail {

struct RoutineEntry;

struct WaitState {
  enum class Kind { None, Frame, EndOfFrame, GameTime, RealTime, Condition, Child };
  Kind kind = Kind::None;
  double until = 0;
  std::uint64_t frame = 0;  // the frame in which the wait began
  std::function<bool()> condition;
};

struct PromiseBase {
  RoutineEntry* entry = nullptr;  // set once the scheduler owns the frame
  WaitState wait;
  bool finished = false;

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept {
    finished = true;
    return {};
  }
  void unhandled_exception() noexcept;
};

// Suspends the routine with the given wait recorded for the scheduler.
std::uint64_t CurrentFrame();

// Suspends the routine with the given wait recorded for the scheduler.
struct SimpleAwaiter {
  WaitState wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) noexcept {
    wait.frame = CurrentFrame();
    handle.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};

WaitState MakeWait(NextFrame);
WaitState MakeWait(EndOfFrame);
WaitState MakeWait(WaitSeconds);
WaitState MakeWait(WaitRealtime);
WaitState MakeWait(WaitUntil);

// Hands a new coroutine frame to the scheduler, owned by the awaiting routine's owner, and runs it
// until it first waits. Returns true when it finished at once.
bool StartChild(std::coroutine_handle<> child, PromiseBase& childPromise, PromiseBase& parent);

// Waits for an operation and hands it back to the routine.
template <class Op>
struct OpAwaiter {
  std::shared_ptr<Op> op;
  bool await_ready() const noexcept { return !op || op->isDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    WaitState wait;
    wait.kind = WaitState::Kind::Condition;
    wait.condition = [o = op] { return o->isDone(); };
    SimpleAwaiter{std::move(wait)}.await_suspend(h);
  }
  std::shared_ptr<Op> await_resume() noexcept { return op; }
};

template <class T>
struct ResultSlot {
  std::optional<T> value;
};
template <>
struct ResultSlot<void> {};

}  // namespace detail

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // True while the routine exists and has not finished.
  bool Running() const;

 private:
  std::uint64_t id_ = 0;
};

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct PromiseResult {
    std::shared_ptr<detail::ResultSlot<T>> slot = std::make_shared<detail::ResultSlot<T>>();
  };
  struct ValuePromise : detail::PromiseBase, PromiseResult {
    template <class U>
    void return_value(U&& value) {
      this->slot->value.emplace(std::forward<U>(value));
    }
  };
  struct VoidPromise : detail::PromiseBase, PromiseResult {
    void return_void() {}
  };

  struct promise_type : std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise> {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }

    template <class W>
      requires requires(W w) { detail::MakeWait(std::move(w)); }
    detail::SimpleAwaiter await_transform(W wait) {
      return {detail::MakeWait(std::move(wait))};
    }
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    detail::OpAwaiter<Op> await_transform(std::shared_ptr<Op> op) {
      return {std::move(op)};
    }
    template <class U>
    auto await_transform(Task<U>&& child) {
      struct ChildAwaiter {
        Task<U> child;
        bool await_ready() const noexcept { return !child.handle_; }
        bool await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
          auto h = std::exchange(child.handle_, {});
          return !detail::StartChild(h, h.promise(), parent.promise());
        }
        U await_resume() {
          if constexpr (!std::is_void_v<U>) {
            if (child.slot_->value) return std::move(*child.slot_->value);
            return U{};
          }
        }
      };
      return ChildAwaiter{std::move(child)};
    }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})), slot_(std::move(other.slot_)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~Task() { Destroy(); }

  // Gives up the frame; the scheduler owns it from then on.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  template <class>
  friend class Task;
  explicit Task(Handle h) : handle_(h), slot_(h.promise().slot) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
  std::shared_ptr<detail::ResultSlot<T>> slot_;
};

using Routine = Task<void>;

}  // namespace engine
