// The loopback server under clients that misbehave: the time of a request on a kept-alive
// connection, of a request while 100 clients hold their requests half sent, and the memory a
// client costs that sends headers without end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "raw_client.hpp"

namespace {

constexpr std::string_view kEventPost =
    "POST /corvanejubble/api/event/capture_events HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 30\r\n\r\n"
    "uid=GUEST&aid=1&eid=56&qrcode=";

// One round trip each; without TCP_NODELAY on the server a reply written in two pieces waits for
// the client's delayed ACK, about 40 ms.
void KeptAliveTrackingPost(benchmark::State& state) {
  backend::Backend server;
  backend::HttpServer http(server);
  backend::RawClient client(http.Start(0));
  for (auto _ : state) {
    if (!client.Send(kEventPost)) return state.SkipWithError("the server closed the connection");
    const auto reply = client.Read();
    if (!reply || reply->status != 200) return state.SkipWithError("no reply");
  }
}
BENCHMARK(KeptAliveTrackingPost)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A fresh connection and request while 100 others have each sent only part of their head.
void RequestBesideHundredSlowClients(benchmark::State& state) {
  backend::Backend server;
  backend::HttpServer http(server);
  const int port = http.Start(0);
  std::vector<std::unique_ptr<backend::RawClient>> slow;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<backend::RawClient>(port));
    slow.back()->Send("GET / HTTP/1.1\r\nX-Slow: 1\r\n");
  }
  for (auto _ : state) {
    backend::RawClient client(port);
    if (!client.Send("GET / HTTP/1.1\r\nConnection: close\r\n\r\n")) return state.SkipWithError("not taken");
    const auto reply = client.Read();
    if (!reply || reply->status != 200) return state.SkipWithError("no reply");
  }
}
BENCHMARK(RequestBesideHundredSlowClients)->Unit(benchmark::kMicrosecond)->UseRealTime();

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Up to two million header lines: the server cuts the client off after its head limit.
void HeaderFlood(benchmark::State& state) {
  backend::Backend server;
  backend::HttpServer http(server);
  const int port = http.Start(0);
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "X-A: b\r\n";
  double takenMiB = 0;
  double growthMiB = 0;
  for (auto _ : state) {
    const long before = ResidentKb();
    backend::RawClient client(port);
    std::size_t taken = 0;
    bool open = client.Send("GET / HTTP/1.1\r\n");
    for (int i = 0; i < 100 && open; ++i) {
      open = client.Send(lines);
      taken += open ? lines.size() : 0;
    }
    takenMiB = static_cast<double>(taken) / (1 << 20);
    growthMiB = static_cast<double>(ResidentKb() - before) / 1024.0;
  }
  state.counters["sent_before_cut_MiB"] = takenMiB;
  state.counters["rss_growth_MiB"] = growthMiB;
}
BENCHMARK(HeaderFlood)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
