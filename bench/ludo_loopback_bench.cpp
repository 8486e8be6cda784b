// A room event over loopback HTTP, as two devices on one jubble-backend see it: one member raises,
// the other polls until it arrives. Reports the median time from the raise to its delivery.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"

namespace {

struct Member {
  std::string ticket;
  std::int64_t read = 0;
};

nlohmann::json Post(httplib::Client& client, const std::string& path, const httplib::Params& params) {
  const auto answer = client.Post(path, params);
  return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
}

Member Join(httplib::Client& client, const std::string& customId) {
  const auto signedIn = Post(client, "/ludo/data/sign_in_custom", {{"title", "E9C47"}, {"custom_id", customId}, {"create", "1"}});
  const std::string session = signedIn.value("SessionTicket", "");
  const auto token = Post(client, "/ludo/data/multiplayer_token", {{"ticket", session}, {"app", "7c5e2a90-b48d-4f16-a3c7-d2e91b06f4a8"}});
  const auto connected = Post(client, "/ludo/rooms/connect",
                              {{"player", signedIn.value("PlayFabId", "")}, {"token", token.value("Token", "")}, {"version", "1.0_com.corvane.jubble"}});
  return {connected.value("ticket", ""), 0};
}

// The deliveries after what the member has read.
std::size_t Poll(httplib::Client& client, Member& member) {
  const auto answer = client.Get("/ludo/rooms/poll?ticket=" + member.ticket + "&after=" + std::to_string(member.read));
  if (!answer) return 0;
  const auto body = nlohmann::json::parse(answer->body, nullptr, false);
  const auto deliveries = body.value("deliveries", nlohmann::json::array());
  if (!deliveries.empty()) member.read = deliveries.back().value("number", member.read);
  return deliveries.size();
}

void LudoLoopbackDelivery(benchmark::State& state) {
  backend::Backend server;
  backend::HttpServer http(server);
  const int port = http.Start(0);
  httplib::Client a("127.0.0.1", port), b("127.0.0.1", port);
  // As the app's libcurl transport does: without it a request written in two pieces waits for
  // the server's delayed ACK, about 40 ms.
  for (auto* client : {&a, &b}) {
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
  }
  Member raiser = Join(a, "bench-a"), hearer = Join(b, "bench-b");
  const auto room = Post(a, "/ludo/rooms/create", {{"ticket", raiser.ticket}, {"pc", "500"}, {"rt", "0"}});
  Post(b, "/ludo/rooms/join", {{"ticket", hearer.ticket}, {"name", room.value("room", "")}});
  Poll(b, hearer);
  std::vector<double> delays;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Post(a, "/ludo/rooms/raise", {{"ticket", raiser.ticket}, {"code", "179"}, {"int", "0"}});
    while (Poll(b, hearer) == 0) {
    }
    delays.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(delays.begin(), delays.end());
  state.counters["median_ms"] = delays.empty() ? 0 : delays[delays.size() / 2];
}
BENCHMARK(LudoLoopbackDelivery)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
