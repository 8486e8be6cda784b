/*
 * Owns the frames of started routines and resumes each when its wait is over. A new routine runs
 * at once up to its first wait; from then on the Step methods test the wait states and resume what
 * is ready, and a finishing child resumes its waiting parent. Stopping marks entries as killed,
 * and while a routine is executing their frames are left for a later Sweep, since a routine may
 * stop itself.
 */
#include "engine/core/routine_scheduler.hpp"

#include <algorithm>

#include "engine/core/behaviour.hpp"
#include "engine/core/run.hpp"

namespace engine {

namespace detail {

std::uint64_t CurrentFrame() {
  auto* run = Run::CurrentOrNull();
  return run ? run->clock().frameCount : 0;
}

void PromiseBase::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    // Rethrows the exception being handled, the only way to reach its text here.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (auto* run = Run::CurrentOrNull()) run->LogError("Routine failed: " + what);
  // A failed routine counts as finished, so a waiting parent continues and Sweep can free the
  // frame.
  finished = true;
}

WaitState MakeWait(NextFrame) { return {WaitState::Kind::Frame, 0, 0, {}}; }
WaitState MakeWait(EndOfFrame) { return {WaitState::Kind::EndOfFrame, 0, 0, {}}; }
// The deadline is absolute: a wait of 2.5 begun at time 10 ends at 12.5.
WaitState MakeWait(WaitSeconds w) { return {WaitState::Kind::GameTime, Run::Current().clock().time + w.seconds, 0, {}}; }
WaitState MakeWait(WaitRealtime w) {
  return {WaitState::Kind::RealTime, Run::Current().clock().realtimeSinceStartup + w.seconds, 0, {}};
}
WaitState MakeWait(WaitUntil w) { return {WaitState::Kind::Condition, 0, 0, std::move(w.condition)}; }

bool StartChild(std::coroutine_handle<> child, PromiseBase& childPromise, PromiseBase& parent) {
  return Run::Current().routines().StartChild(child, childPromise, parent);
}

}  // namespace detail

bool RoutineHandle::Running() const {
  auto* run = Run::CurrentOrNull();
  return run && run->routines().Running(id_);
}

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

detail::RoutineEntry& RoutineScheduler::Add(std::coroutine_handle<> handle, detail::PromiseBase& promise,
                                            Ref<Behaviour> owner, std::uint64_t ownerId) {
  auto entry = std::make_unique<detail::RoutineEntry>();
  entry->id = nextId_++;
  entry->handle = handle;
  entry->promise = &promise;
  entry->owner = owner;
  entry->ownerId = ownerId;
  // The entry lives on the heap, so this pointer stays valid when entries_ grows.
  promise.entry = entry.get();
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, std::coroutine_handle<> handle, detail::PromiseBase& promise) {
  auto& entry = Add(handle, promise, Ref<Behaviour>(owner), owner.Id());
  // Copied first, because a routine that finishes at once may be swept before Resume returns.
  const auto id = entry.id;
  Resume(entry);
  return RoutineHandle(id);
}

bool RoutineScheduler::StartChild(std::coroutine_handle<> child, detail::PromiseBase& childPromise,
                                  detail::PromiseBase& parent) {
  auto* parentEntry = parent.entry;
  // The child takes over the parent's owner, so StopAll reaches it without following parent links.
  auto& entry = Add(child, childPromise, parentEntry->owner, parentEntry->ownerId);
  entry.parentId = parentEntry->id;
  Resume(entry);
  // While the parent is executing, depth_ is above zero and Resume does not sweep, so the child's
  // promise can still be read.
  if (childPromise.finished) return true;
  parent.wait = {detail::WaitState::Kind::Child, 0, 0, {}};
  return false;
}

void RoutineScheduler::Resume(detail::RoutineEntry& entry) {
  if (entry.killed || entry.promise->finished) return;
  entry.promise->wait = {};
  entry.running = true;
  ++depth_;
  entry.handle.resume();
  --depth_;
  entry.running = false;
  if (entry.promise->finished && entry.parentId != 0 && !entry.killed) {
    auto* parent = Find(entry.parentId);
    // A parent still running is inside StartChild and goes on by itself; resuming it here would
    // re-enter an executing coroutine.
    if (parent && !parent->running && parent->promise->wait.kind == detail::WaitState::Kind::Child) Resume(*parent);
  }
  if (depth_ == 0) Sweep();
}

detail::RoutineEntry* RoutineScheduler::Find(std::uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void RoutineScheduler::KillTree(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e->id == id && !e->killed) e->killed = true;
    // Descends to children of children; entries already killed are not entered again.
    if (e->parentId == id && !e->killed) KillTree(e->id);
  }
}

void RoutineScheduler::Stop(std::uint64_t id) {
  KillTree(id);
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(std::uint64_t ownerId) {
  for (auto& e : entries_)
    if (e->ownerId == ownerId) e->killed = true;
  if (depth_ == 0) Sweep();
}

bool RoutineScheduler::Running(std::uint64_t id) const {
  auto* e = Find(id);
  return e && !e->killed && !e->promise->finished;
}

void RoutineScheduler::Sweep() {
  auto done = [](const std::unique_ptr<detail::RoutineEntry>& e) {
    // A killed routine that is still executing is kept, since destroying a frame that is not
    // suspended is undefined.
    return !e->running && (e->killed || e->promise->finished);
  };
  // Entries leave the list before any frame is destroyed, so destructors that call the scheduler
  // do not meet them.
  std::vector<std::coroutine_handle<>> dead;
  for (auto& e : entries_)
    if (done(e)) dead.push_back(e->handle);
  if (dead.empty()) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), done), entries_.end());
  // Destroying a frame runs its locals' destructors, which may start or stop routines.
  ++depth_;
  for (auto h : dead) h.destroy();
  --depth_;
}

template <class Ready>
void RoutineScheduler::Step(Ready&& ready) {
  // Works from a snapshot of ids, as resuming can add or remove entries. Routines started during
  // the step are not visited, and removed ones are no longer found.
  std::vector<std::uint64_t> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e->id);
  for (auto id : ids) {
    auto* e = Find(id);
    if (!e || e->killed || e->running || e->promise->finished) continue;
    if (ready(e->promise->wait)) Resume(*e);
  }
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StepFrame(std::uint64_t frame, double time, double realtime) {
  using Kind = detail::WaitState::Kind;
  Step([&](detail::WaitState& w) {
    // A wait stamped with this frame is not ready before a later one, whatever its kind.
    if (w.frame >= frame) return false;
    switch (w.kind) {
      case Kind::Frame: return true;
      case Kind::GameTime: return time >= w.until;
      case Kind::RealTime: return realtime >= w.until;
      case Kind::Condition: return w.condition && w.condition();
      // EndOfFrame waits are left to StepEndOfFrame, and Child waits end when the child finishes.
      default: return false;
    }
  });
}

void RoutineScheduler::StepEndOfFrame(std::uint64_t) {
  Step([](detail::WaitState& w) { return w.kind == detail::WaitState::Kind::EndOfFrame; });
}

void RoutineScheduler::DestroyAll() {
  for (auto& e : entries_) e->killed = true;
  Sweep();
  entries_.clear();
}

}  // namespace engine
