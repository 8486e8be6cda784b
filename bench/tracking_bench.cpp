// Throughput of tracking posts through the in-process transport and through the loopback server
// with libcurl, and the cost of a frame with 50 requests in flight.
#include <benchmark/benchmark.h>

#include "app/build.hpp"
#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "embedded_backend.hpp"
#include "engine/testing/test_run.hpp"
#include "settings/app_settings.hpp"
#include "shell/data_tracking.hpp"

namespace {

constexpr int kPosts = 10000;
constexpr int kInFlight = 50;

// The app at its main menu with the given transport set up by `connect`.
template <class Connect>
std::unique_ptr<engine::testing::TestRun> MenuRun(Connect&& connect) {
  auto run = std::make_unique<engine::testing::TestRun>(app::Build(), false);
  connect(run->run().web());
  run->Boot();
  run->Wait(4);
  return run;
}

// Sends `total` events, at most `inFlight` at a time, and runs frames until every reply is in.
void PostEvents(engine::testing::TestRun& run, int total, int inFlight) {
  auto& tracking = **DataTracking::instance;
  auto& web = run->web();
  int sent = 0;
  while (sent < total || web.inFlight() > 0) {
    while (sent < total && static_cast<int>(web.inFlight()) < inFlight) {
      tracking.SendData(1, sent % 100);
      ++sent;
    }
    run->Frame();
  }
}

void TrackingPostsInProcess(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    backend::Backend server;
    auto run = MenuRun([&](engine::WebService& web) { player::UseEmbeddedBackend(web, server); });
    run->run().log().SetListener(nullptr);
    state.ResumeTiming();
    PostEvents(*run, kPosts, kInFlight);
  }
  state.counters["posts/s"] = benchmark::Counter(kPosts, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TrackingPostsInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

void TrackingPostsOverLoopback(benchmark::State& state) {
  backend::Backend server;
  backend::HttpServer http(server);
  const int port = http.Start(0);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    AppSettings::UseServer(url);
    auto run = MenuRun([&](engine::WebService& web) { web.UseCurl(url); });
    state.ResumeTiming();
    PostEvents(*run, kPosts, kInFlight);
  }
  http.Stop();
  AppSettings::Current() = {};
  state.counters["posts/s"] = benchmark::Counter(kPosts, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TrackingPostsOverLoopback)->Unit(benchmark::kMillisecond)->Iterations(1);

void FrameWithFiftyRequestsInFlight(benchmark::State& state) {
  backend::Backend server;
  auto run = MenuRun([&](engine::WebService& web) { player::UseEmbeddedBackend(web, server); });
  auto& tracking = **DataTracking::instance;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kInFlight; ++i) tracking.SendData(1, i);
    state.ResumeTiming();
    run->run().Frame();
  }
}
BENCHMARK(FrameWithFiftyRequestsInFlight);

}  // namespace
