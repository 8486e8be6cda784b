/*
 * Drives a Run for tests, frame by frame, in temporary folders of its own and with a fixed seed.
 * Make builds each Run from the same folders and build list, so what is stored there outlives
 * Restart while the Run is replaced.
 */
#include "engine/testing/test_run.hpp"

#include <atomic>
#include <unistd.h>

namespace engine::testing {

namespace {
std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps test processes apart, the counter the runs within one; a folder left
  // under the same name is emptied first.
  auto dir = std::filesystem::temp_directory_path() /
             ("jubble-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TestRun::TestRun(std::shared_ptr<const BuildList> build, bool boot) : build_(std::move(build)) {
  if (!build_) {
    auto empty = std::make_shared<BuildList>();
    empty->Add(0, "Test", nullptr);
    build_ = empty;
  }
  const auto root = FreshFolder();
  folders_ = {root / "data", root / "tmp"};
  run_ = Make();
  if (boot) run_->Boot();
}

TestRun::~TestRun() {
  const auto root = folders_.data.parent_path();
  // The Run goes before its folders, so that its destruction can still use them.
  run_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

std::unique_ptr<Run> TestRun::Make() {
  RunConfig config;
  config.folders = folders_;
  config.build = build_;
  config.seed = 1;
  return std::make_unique<Run>(config);
}

void TestRun::Wait(double seconds) {
  // The small tolerance absorbs rounding in the summed frame times: Wait(1) from 0 stops at
  // 0.9999999999 instead of running another frame.
  const double until = run_->clock().realtimeSinceStartup + seconds - 1e-9;
  while (run_->clock().realtimeSinceStartup < until && !run_->ended()) run_->Frame();
}

void TestRun::Restart(bool quitCleanly) {
  if (quitCleanly) run_->Quit();
  else run_->Kill();
  // The phone's clock goes on from where the last run left it.
  const WallClock wallClock = run_->wallClock();
  // Destroyed before Make, so that two Runs never hold the same folders at once.
  run_.reset();
  run_ = Make();
  run_->wallClock() = wallClock;
  run_->Boot();
}

std::vector<std::string> TestRun::LogLines() const {
  std::vector<std::string> lines;
  for (auto& e : run_->log().Entries()) lines.push_back(e.text);
  return lines;
}

bool TestRun::Logged(const std::string& line) const {
  for (auto& e : run_->log().Entries())
    if (e.text == line) return true;
  return false;
}

std::string TestRun::activeSceneName() const {
  auto* scene = run_->activeScene();
  return scene ? scene->name() : "";
}

}  // namespace engine::testing
