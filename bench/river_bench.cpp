// Level 1 of the river crossing solved by a player script: from the river menu (which turns the
// screen to landscape) through eleven crossings to the win panel. The counter is simulated minutes per wall-clock second; it must reach 20.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "player.hpp"
#include "script.hpp"

namespace {

// Who rows across on each crossing, tapped at the bank the boat is at: boarders, then those who
// stay behind on the far bank are tapped off before the next crossing.
constexpr const char* kSolution = R"(boot
open MenuUI
wait until scene MenuUI
tap */Level1Button
wait until scene RiverLevel1
tap */devil1
tap */devil2
wait 1s
tap */GoButton
wait 4s
tap */devil1
wait 1s
tap */GoButton
wait 4s
tap */devil3
wait 1s
tap */GoButton
wait 4s
tap */devil3
wait 1s
tap */GoButton
wait 4s
tap */devil2
tap */priest1
tap */priest2
wait 1s
tap */GoButton
wait 4s
tap */priest1
tap */devil1
wait 1s
tap */GoButton
wait 4s
tap */devil1
tap */priest3
wait 1s
tap */GoButton
wait 4s
tap */priest2
tap */priest3
tap */devil3
wait 1s
tap */GoButton
wait 4s
tap */devil1
wait 1s
tap */GoButton
wait 4s
tap */devil1
wait 1s
tap */GoButton
wait 4s
tap */devil2
wait 1s
tap */GoButton
wait 4s
expect active */wellDone
expect pref Level2Lock 1
)";

// One player, as a person at the keyboard would keep it: each iteration is a fresh install that
// boots, solves and quits. The data folder may be put elsewhere (JUBBLE_BENCH_DATA) to tell the
// disk's flush time, which every stored seat change pays, from the app's own work.
void RiverLevel1SolvedByScript(benchmark::State& state) {
  const auto solution = player::ParseScript(kSolution);
  std::ostringstream out;
  player::Options options;
  options.quiet = true;
  if (const char* data = std::getenv("JUBBLE_BENCH_DATA"); data && *data) options.data = data;
  player::Player p(options, out);
  double simulatedSeconds = 0;
  for (auto _ : state) {
    p.Execute({"wipe"});
    if (p.RunScript(solution) != 0) {
      state.SkipWithError(("the solution failed: " + out.str()).c_str());
      break;
    }
    simulatedSeconds += p.run()->clock().realtimeSinceStartup;
    p.Execute({"quit"});
  }
  state.counters["simulated_min_per_s"] = benchmark::Counter(simulatedSeconds / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(RiverLevel1SolvedByScript)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
