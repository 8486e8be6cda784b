// The room service relaying a table's events: one member raises, the three others read them from
// their streams, all in-process. Counts events delivered per second (items = deliveries).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "backend/ludo_rooms.hpp"

namespace {

using backend::ludo::EventPayload;
using backend::ludo::LudoRooms;
using backend::ludo::Payload;

struct FourAtATable {
  std::int64_t nowMs = 0;
  LudoRooms rooms{{.packageId = "p",
                   .clock = [this] { return nowMs; },
                   .tokens = [](const std::string&, const std::string&) { return true; },
                   .coins = [](const std::string&) -> std::optional<std::int64_t> { return 1'000'000; },
                   .records = [](const std::string&, const std::map<std::string, std::int64_t>&) { return true; },
                   .packs = nullptr}};
  std::vector<std::string> tickets;
  std::vector<std::int64_t> read = std::vector<std::int64_t>(4, 0);

  FourAtATable() {
    for (const char* id : {"A", "B", "C", "D"}) tickets.push_back(rooms.Connect(id, "t", "1.0_p").detail.at("ticket"));
    rooms.CreateRandom(tickets[0], "ClassicFourPlayer500", 4);
    for (std::size_t i = 1; i < 4; ++i) rooms.JoinRandom(tickets[i], "ClassicFourPlayer500");
    // The table's talk is relayed only at a started table.
    rooms.Raise(tickets[0], 174, {});
  }

  std::size_t ReadAll(std::size_t member) {
    const auto polled = rooms.Poll(tickets[member], read[member]).detail.at("deliveries");
    if (!polled.empty()) read[member] = polled.back().at("number");
    return polled.size();
  }
};

void LudoEventsRelayedToFourMembers(benchmark::State& state) {
  FourAtATable table;
  const EventPayload phrase{.kind = Payload::Text, .integer = 0, .text = "Well played;A"};
  std::int64_t delivered = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) table.rooms.Raise(table.tickets[0], 175, phrase);
    for (std::size_t member = 0; member < 4; ++member) delivered += static_cast<std::int64_t>(table.ReadAll(member));
  }
  state.SetItemsProcessed(delivered);
}
BENCHMARK(LudoEventsRelayedToFourMembers);

// An hour of simulated polls, a frame at a time at 60 frames a second, with an event a second:
// what the service keeps must not grow.
void LudoHourOfPolls(benchmark::State& state) {
  for (auto _ : state) {
    FourAtATable table;
    const EventPayload ready{.kind = Payload::Integer, .integer = 0, .text = {}};
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
      table.nowMs += 16;
      if (frame % 60 == 0) table.rooms.Raise(table.tickets[static_cast<std::size_t>(frame / 60) % 4], 179, ready);
      for (std::size_t member = 0; member < 4; ++member) table.ReadAll(member);
    }
    state.counters["deliveries_kept"] = static_cast<double>(table.rooms.DeliveriesKept());
  }
}
BENCHMARK(LudoHourOfPolls)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
