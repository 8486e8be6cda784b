#pragma once
// Operations of one kind that a run moves along once per frame, from one frame hook per run. An
// operation nobody holds any more is dropped: nothing would read its result. Op gives access to
// its `run_` (the run it belongs to), `done_` and `Step(Run&)`.
#include <memory>
#include <vector>

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"

namespace engine {

template <class Op>
class PerFrameOperations {
 public:
  static void Add(Run& run, const std::shared_ptr<Op>& operation) {
    if (*hookedRun != &run) {
      hookedRun = &run;
      run.AddFrameHook([&run] { Drive(run); });
    }
    active->push_back(operation);
  }

 private:
  static void Drive(Run& run) {
    const auto operations = *active;
    for (const auto& weak : operations)
      if (auto operation = weak.lock(); operation && operation->run_ == &run && !operation->done_) operation->Step(run);
    std::erase_if(*active, [](const std::weak_ptr<Op>& weak) {
      auto operation = weak.lock();
      return !operation || operation->done_;
    });
  }

  inline static Static<Run*> hookedRun{nullptr};
  inline static Static<std::vector<std::weak_ptr<Op>>> active;
};

}  // namespace engine
