// Frame cost of the main menu with the app-wide managers, and ten simulated minutes of it.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/build.hpp"
#include "engine/testing/test_run.hpp"
#include "player.hpp"
#include "script.hpp"

namespace {

void MainMenuFrame(benchmark::State& state) {
  engine::testing::TestRun run(app::Build());
  run.Wait(5);
  // An error set before the loop makes the library run no iterations, so another scene's frames
  // are never timed as the menu's.
  if (run.activeSceneName() != "Menu") state.SkipWithError("the main menu did not open");
  for (auto _ : state) run->Frame();
}
BENCHMARK(MainMenuFrame);

void TenMinutesOfMainMenu(benchmark::State& state) {
  // Parsed once outside the loop; each iteration replays it in a new Player, so the time includes
  // booting and reaching the menu besides the ten minutes.
  const auto script = player::ParseScript("boot\nwait until scene Menu\nwait 10min\nquit\n");
  for (auto _ : state) {
    std::ostringstream out;
    player::Options options;
    options.quiet = true;
    player::Player p(options, out);
    if (p.RunScript(script) != 0) state.SkipWithError("the script failed");
  }
}
BENCHMARK(TenMinutesOfMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
