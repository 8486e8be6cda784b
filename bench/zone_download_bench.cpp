// Downloading one 50 MB zone item over the loopback server with libcurl, frame by frame, into the
// scene-bundle cache: throughput, and the growth of the process's peak memory, which stays far
// below the item's size because the body is streamed to the file and checked in pieces.
#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/web/web_request.hpp"
#include "engine/web/web_transport.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "memory_probe.hpp"

namespace {

using bench::ResetPeakMemory;
using bench::StatusKb;

constexpr std::size_t kItemBytes = std::size_t{50} << 20;  // 50 MiB
constexpr const char* kItem = "elephant";

void ZoneItemDownloadToCache(benchmark::State& state) {
  backend::Backend server;
  server.SetItemBundleBytes(kItemBytes);
  backend::HttpServer http(server);
  const std::string base = "http://127.0.0.1:" + std::to_string(http.Start(0));
  const std::string url = base + "/Corvane5/WildAnimalsV1/Android/" + kItem;

  double peakGrowthMiB = 0;
  double commitMs = 0;
  std::uintmax_t fileBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<engine::testing::TestRun>();
    (*run)->web().UseCurl(base);
    const bool peakReset = ResetPeakMemory();
    const long before = peakReset ? StatusKb("VmRSS") : StatusKb("VmHWM");
    state.ResumeTiming();

    const auto download = zones::SceneBundleCache::DownloadPathOf(kItem);
    if (!download) return state.SkipWithError("no download path");
    auto request = engine::WebRequest::Get(url).DownloadToFile(*download);
    request.Send();
    while (!request.isDone()) run->Frames(1);
    const auto commitStart = std::chrono::steady_clock::now();
    const auto failure = zones::SceneBundleCache::Commit(kItem);
    commitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - commitStart).count();

    state.PauseTiming();
    peakGrowthMiB = std::max(peakGrowthMiB, static_cast<double>(StatusKb("VmHWM") - before) / 1024.0);
    if (request.result() != engine::WebResult::Success) return state.SkipWithError(("download failed: " + request.error()).c_str());
    if (failure) return state.SkipWithError(("commit failed: " + *failure).c_str());
    fileBytes = std::filesystem::file_size(*zones::SceneBundleCache::PathOf(kItem));
    run.reset();
    state.ResumeTiming();
  }
  http.Stop();
  constexpr double kMiB = 1 << 20;
  // Shown as "MiB=<n>/s": the rate of the whole download and commit.
  state.counters["MiB"] = benchmark::Counter(static_cast<double>(fileBytes) / kMiB, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MiB"] = static_cast<double>(fileBytes) / kMiB;
  state.counters["peak_mem_growth_MiB"] = peakGrowthMiB;
  state.counters["commit_ms"] = commitMs;
}
BENCHMARK(ZoneItemDownloadToCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
