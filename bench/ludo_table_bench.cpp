// A Ludo table of three bots and the app's player, whose die a driver taps as soon as it may
// (and the first offered pawn): simulated minutes of the refereed table per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/table/game_dice_controller.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
#include "ludo/table/ludo_pawn_controller.hpp"
#include "player.hpp"
#include "script.hpp"

namespace {

using namespace ludomultiplayer;

// Each wait is bounded, so a screen that never appears ends the script with an error, not a hang.
constexpr const char* kToFourSeatTable =
    "wipe\ndevice ar ready\nbackend ludo first 0\nboot\nwait until scene Menu within 5s\n"
    "invoke SceneController.LoadActivityZoneScene\nwait until scene ActivityZoneMenu within 5s\n"
    "tap Activities/LudoDownload\nframes 3\ntap downloadingMessageLudo/DownloadButton\n"
    "wait until scene MenuScene within 15s\ntap */menuCanvas/FourPlayerButton\n"
    "tap */GameConfigurationScreen/StartButton\nwait until scene GameScene within 30s\n";

// The local player's finger: the die when it may be thrown, else the first pawn offered.
void Tap(LudoGameController& board) {
  // At most one action per call: a throwable die returns before the pawns are looked at, and with
  // nothing interactable the call does nothing.
  auto* die = board.dice[0].Get();
  if (die && die->button && die->button->interactable) {
    die->RollDice();
    return;
  }
  const int me = GameManager::Instance().myPlayerIndex;
  // Without a pawn list for this seat there is nothing to move, and indexing would run past the
  // end.
  if (me >= static_cast<int>(board.seatPawns.size())) return;
  for (const auto& ref : board.seatPawns[static_cast<std::size_t>(me)]) {
    auto* pawn = ref.Get();
    if (pawn && pawn->button && pawn->button->interactable) {
      pawn->MakeMove();
      return;
    }
  }
}

void LudoTableThreeBotsAndADriver(benchmark::State& state) {
  std::ostringstream out;
  player::Options options;
  options.quiet = true;
  player::Player p(options, out);
  // The script has to finish first: it boots the app and leaves the table open, and engine::run()
  // below is used on that footing.
  if (p.RunScript(player::ParseScript(kToFourSeatTable)) != 0) {
    state.SkipWithError("the table did not open");
    return;
  }
  auto& run = engine::run();
  double simulated = 0, wall = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Looked up again for every batch of 60 frames, since the table may have finished or gone
    // during the last one; either case stops the benchmark with an error.
    auto* table = run.FindObjectOfType<GameGUIController>();
    auto* board = run.FindObjectOfType<LudoGameController>();
    if (!table || !board || table->FinishWindowActive) {
      state.SkipWithError("the table ended");
      break;
    }
    // The wall clock starts after the lookups, so the counter covers only taps and frames, while
    // the benchmark's own time includes the lookups too.
    const auto start = std::chrono::steady_clock::now();
    const double before = run.clock().unscaledTime;
    for (int i = 0; i < 60; ++i) {
      Tap(*board);
      run.Frame();
      ++frames;
    }
    simulated += run.clock().unscaledTime - before;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Simulated seconds become minutes before the division: 120 simulated seconds in 0.5 wall
  // seconds give 4. Zero wall time reports 0.
  state.counters["sim_minutes_per_wall_s"] = wall > 0 ? simulated / 60 / wall : 0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(LudoTableThreeBotsAndADriver)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
