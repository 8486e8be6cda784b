/*
 * Holds callbacks until a later frame of the current run. RunNextFrame stamps the work with the
 * frame number, and RunDue, called from a frame hook, takes out what is due and runs it.
 */
#include "next_frame.hpp"

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"

namespace platform::detail {

namespace {

struct Queued {
  std::uint64_t queuedInFrame;
  std::function<void()> work;
};

engine::Static<std::vector<Queued>> queue;
engine::Static<engine::Run*> hookedRun{nullptr};

void RunDue(engine::Run& run) {
  if (queue->empty()) return;
  const auto frame = run.clock().frameCount;
  std::vector<Queued> due;
  // Due work leaves the queue before it is called, because a callback may queue more and change
  // the vector. Work stamped 7 stays while the frame is 7 and runs at 8.
  std::erase_if(*queue, [&](Queued& queued) {
    if (queued.queuedInFrame >= frame) return false;
    due.push_back(std::move(queued));
    return true;
  });
  for (auto& queued : due) {
    // A callback of the app that throws must not take the other answers down with it.
    try {
      queued.work();
    } catch (const std::exception& e) {
      run.LogError(std::string("A platform callback failed: ") + e.what());
    }
  }
}

}  // namespace

bool RunNextFrame(std::function<void()> work) {
  engine::Run* run = engine::Run::CurrentOrNull();
  if (run == nullptr) return false;
  if (*hookedRun != run) {
    hookedRun = run;
    run->AddFrameHook([run] { RunDue(*run); });
  }
  queue->push_back({run->clock().frameCount, std::move(work)});
  return true;
}

}  // namespace platform::detail
