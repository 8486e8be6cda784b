#pragma once
// The one harness of every test: a fresh run with its own temporary data folder and seeded random
// numbers, driven frame by frame on the simulated clock.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/run.hpp"

namespace engine::testing {

class TestRun {
 public:
  // A run over `build` (by default one empty scene "Test" at index 0), booted at once unless `boot` is false.
  explicit TestRun(std::shared_ptr<const BuildList> build = nullptr, bool boot = true);
  ~TestRun();
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  Run& run() { return *run_; }
  Run* operator->() { return run_.get(); }
  const std::filesystem::path& dataFolder() const { return folders_.data; }

  void Boot() { run_->Boot(); }
  void Frames(int count) { run_->Frames(count); }
  // Runs frames until `seconds` of simulated (unscaled) time have passed.
  void Wait(double seconds);
  // Ends this run (quit as the system would, or abruptly) and starts the next run of the same
  // install: same data folder, same build.
  void Restart(bool quitCleanly = true);

  std::vector<std::string> LogLines() const;
  bool Logged(const std::string& line) const;
  std::string activeSceneName() const;

 private:
  std::unique_ptr<Run> Make();
  std::shared_ptr<const BuildList> build_;
  Folders folders_;
  std::unique_ptr<Run> run_;
};

}  // namespace engine::testing
