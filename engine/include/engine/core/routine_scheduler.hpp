#pragma once
// Owns every routine frame and steps them in the frame's routine phases.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Behaviour;

namespace detail {
struct RoutineEntry {
  std::uint64_t id = 0;
  std::coroutine_handle<> handle;
  PromiseBase* promise = nullptr;
  Ref<Behaviour> owner;
  std::uint64_t ownerId = 0;
  std::uint64_t parentId = 0;  // the routine awaiting this one, 0 for none
  bool running = false;
  bool killed = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& owner, std::coroutine_handle<> handle, detail::PromiseBase& promise);
  bool StartChild(std::coroutine_handle<> child, detail::PromiseBase& childPromise, detail::PromiseBase& parent);
  void Stop(std::uint64_t id);
  void StopAll(std::uint64_t ownerId);
  bool Running(std::uint64_t id) const;
  std::size_t count() const { return entries_.size(); }

  // Resumes routines whose wait is over: the per-frame phase, then the end-of-frame phase.
  void StepFrame(std::uint64_t frame, double time, double realtime);
  void StepEndOfFrame(std::uint64_t frame);
  void DestroyAll();

 private:
  detail::RoutineEntry& Add(std::coroutine_handle<> handle, detail::PromiseBase& promise, Ref<Behaviour> owner,
                            std::uint64_t ownerId);
  void Resume(detail::RoutineEntry& entry);
  void KillTree(std::uint64_t id);
  detail::RoutineEntry* Find(std::uint64_t id) const;
  void Sweep();
  template <class Ready>
  void Step(Ready&& ready);

  std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // routines running on the stack right now
};

}  // namespace engine
