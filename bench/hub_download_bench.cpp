// The largest stage, the 45 MB Trevi fountain, downloaded through the hero-monument hub over the
// loopback server with libcurl, frame by frame, into the scene-bundle cache and opened: throughput,
// and the growth of the process's peak memory up to the commit, which stays far below the stage's
// size because the hub streams the body through the cache's temporary file. The growth with the
// opening of the stage scene is shown beside it: the engine reads an opened bundle whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/build.hpp"
#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "engine/testing/test_run.hpp"
#include "settings/app_settings.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/stage_hubs.hpp"
#include "memory_probe.hpp"

namespace {

constexpr std::size_t kStageBytes = std::size_t{45} << 20;  // 45 MiB
constexpr const char* kStage = "trevi";

using bench::ResetPeakMemory;
using bench::StatusKb;

void LargestStageThroughAHub(benchmark::State& state) {
  backend::Backend server;
  server.SetItemBundleBytes(kStageBytes);
  backend::HttpServer http(server);
  const std::string base = "http://127.0.0.1:" + std::to_string(http.Start(0));
  const AppSettings kept = AppSettings::Current();
  AppSettings::UseServer(base);

  double peakGrowthMiB = 0;  // the download and its commit
  double openGrowthMiB = 0;  // and the opening of the stage scene, which reads the bundle
  std::uintmax_t fileBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    (*run)->web().UseCurl(base);
    run->Boot();
    run->Frames(1);
    (*run)->prefs().SetInt("ARSupportCheck", 1);
    (*run)->LoadScene(zones::kMonumentHub.buildIndex);
    run->Frames(2);
    auto* hub = BrakkoUnlockManager::instance->Get();
    if (!hub) return state.SkipWithError("no hub");
    const bool peakReset = ResetPeakMemory();
    const long before = peakReset ? StatusKb("VmRSS") : StatusKb("VmHWM");
    state.ResumeTiming();

    hub->SetSceneName(kStage);
    hub->EnableDownloadScreen(kStage);
    hub->DownloadBundle();
    for (int frame = 0; frame < 100000 && hub->downloading(); ++frame) run->Frames(1);
    const long downloaded = StatusKb("VmHWM");
    for (int frame = 0; frame < 100000 && run->run().activeScene()->name() != "Trevi"; ++frame) run->Frames(1);

    state.PauseTiming();
    peakGrowthMiB = std::max(peakGrowthMiB, static_cast<double>(downloaded - before) / 1024.0);
    openGrowthMiB = std::max(openGrowthMiB, static_cast<double>(StatusKb("VmHWM") - before) / 1024.0);
    if (run->run().activeScene()->name() != "Trevi") return state.SkipWithError("the stage did not open");
    fileBytes = std::filesystem::file_size(*zones::SceneBundleCache::PathOf(kStage));
    run.reset();
    state.ResumeTiming();
  }
  http.Stop();
  AppSettings::Current() = kept;
  constexpr double kMiB = 1 << 20;
  state.counters["MiB"] = benchmark::Counter(static_cast<double>(fileBytes) / kMiB, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MiB"] = static_cast<double>(fileBytes) / kMiB;
  state.counters["peak_mem_growth_MiB"] = peakGrowthMiB;
  state.counters["with_open_peak_mem_growth_MiB"] = openGrowthMiB;
}
BENCHMARK(LargestStageThroughAHub)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
