// Level 1 of the river crossing solved by a player script: eleven crossings from the first tap
// to the win panel. The counter is simulated minutes per wall-clock second; it must reach 20.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "player.hpp"
#include "script.hpp"

namespace {

// Who rows across on each crossing, tapped at the bank the boat is at: boarders, then those who
// stay behind on the far bank are tapped off before the next crossing.
constexpr const char* kSolution = R"(boot
open RiverLevel1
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

void RiverLevel1SolvedByScript(benchmark::State& state) {
  const auto script = player::ParseScript(kSolution);
  double simulatedSeconds = 0;
  for (auto _ : state) {
    std::ostringstream out;
    player::Options options;
    options.quiet = true;
    player::Player p(options, out);
    if (p.RunScript(script) != 0) {
      state.SkipWithError(("the solution failed: " + out.str()).c_str());
      break;
    }
    // The run is left open so that its clock tells the simulated time the solution took.
    simulatedSeconds += p.run()->clock().realtimeSinceStartup;
  }
  state.counters["simulated_min_per_s"] = benchmark::Counter(simulatedSeconds / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(RiverLevel1SolvedByScript)->Unit(benchmark::kMillisecond);

}  // namespace
