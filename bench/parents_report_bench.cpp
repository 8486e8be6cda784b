// The parents' zone's reports from a backend that holds 200,000 tracking records of 1,000 users:
// in-process as the player embeds it, and over loopback HTTP on a kept-alive connection.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "backend/parents_reports.hpp"
#include "backend/reply.hpp"
#include "known_users.hpp"
#include "raw_client.hpp"

namespace {

// Fills one backend by posting registrations and tracking rows through its own handler, then times
// report requests by two routes: a direct call to Handle, and a socket to an HTTP server over the
// same backend. Both benchmarks derive report and user from the iteration index in the same way,
// so their times can be compared. A reply other than 200 ends the run with an error.
constexpr int kUsers = 1000;
constexpr int kTrackingRows = 200000;

backend::Request FormPost(std::string path, backend::Fields fields) {
  backend::Request request;
  request.method = "POST";
  request.path = std::move(path);
  request.fields = std::move(fields);
  return request;
}

std::string ReportPath(std::size_t i) {
  return "/Corvane/" + std::string(backend::kParentsReports[i % backend::kParentsReports.size()].family->endpoint);
}

// Every user opens and leaves items of every report, and now and then something else of the app.
struct FilledBackend {
  backend::Backend server;
  std::vector<std::string> users;

  FilledBackend() {
    for (int i = 0; i < kUsers; ++i)
      users.push_back(backend::RegisterUser(server, "Child " + std::to_string(i), "c" + std::to_string(i) + "@mail.in"));
    // The fixed seed draws the same rows in every run.
    std::mt19937 random(7);
    const std::string events = std::string(backend::kTrackingPrefix) + "capture_events";
    const std::string durations = std::string(backend::kTrackingPrefix) + "duration_events";
    for (int row = 0; row < kTrackingRows; ++row) {
      const auto& report = backend::kParentsReports[random() % backend::kParentsReports.size()];
      const auto aid = std::to_string(report.firstAid + static_cast<std::int64_t>(random() % report.family->items.size()));
      const std::string& uid = users[random() % users.size()];
      if (row % 2 == 0) {
        server.Handle(FormPost(events, {{"uid", uid}, {"aid", aid}, {"eid", std::to_string(report.entryEid)}, {"qrcode", " "}}));
      } else {
        // Only odd rows get here, so row % 10 == 1 picks one in five of them (1, 11, 21 and so
        // on), 20,000 in all, and gives them event 7 instead of the report's exit event.
        const auto eid = std::to_string(row % 10 == 1 ? 7 : report.exitEid);
        server.Handle(FormPost(durations, {{"uid", uid}, {"aid", aid}, {"eid", eid}, {"tid", "1"}, {"st", "a"},
                                           {"et", "b"}, {"dur", std::to_string(random() % 600)}}));
      }
    }
  }
};

FilledBackend& Filled() {
  // Built on the first call and then kept, because the library may call a benchmark several times
  // while it settles the iteration count; the filling stays outside the timed loops.
  static FilledBackend filled;
  return filled;
}

void ParentsReportsInProcess(benchmark::State& state) {
  auto& filled = Filled();
  std::size_t i = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 1,000, so the index runs 0, 919, 838 and on through every user
    // before one repeats.
    const auto reply = filled.server.Handle(FormPost(ReportPath(i), {{"user_id", filled.users[(i * 7919) % kUsers]}}));
    if (reply.status != 200) return state.SkipWithError("a report failed");
    ++i;
  }
  state.counters["reports/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ParentsReportsInProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ParentsReportsOverLoopback(benchmark::State& state) {
  auto& filled = Filled();
  backend::HttpServer http(filled.server);
  // Port 0 lets the system choose a free port, which Start returns for the client to connect to.
  backend::RawClient client(http.Start(0));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string body = "user_id=" + filled.users[(i * 7919) % kUsers];
    const std::string request = "POST " + ReportPath(i) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    if (!client.Send(request)) return state.SkipWithError("the server closed the connection");
    const auto reply = client.Read();
    if (!reply || reply->status != 200) return state.SkipWithError("a report failed");
    ++i;
  }
  http.Stop();
  state.counters["reports/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The client waits on the server within each request, which its CPU time would leave out, so time
// and rate use the wall clock.
BENCHMARK(ParentsReportsOverLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
