// Whole four-bot games in the Ludo rules core, as the referee plays its bots: every throw, move
// and hand-over of a table from the first turn to the last place.
#include <benchmark/benchmark.h>

#include <random>

#include "ludo/rules/game.hpp"

namespace {

namespace rules = ludomultiplayer::rules;

rules::BotScript Script(std::mt19937_64& random) {
  std::uniform_int_distribution<int> die(1, 6);
  std::uniform_real_distribution<float> think(2.0f, 2.5f);
  rules::BotScript script;
  // Every die is drawn before the first delay, from the one generator; interleaving the two loops
  // would change the games being measured.
  for (int i = 0; i < rules::kBotScriptLength; ++i) script.dice.push_back(die(random));
  for (int i = 0; i < rules::kBotScriptLength; ++i) script.delays.push_back(think(random));
  return script;
}

void LudoFourBotGames(benchmark::State& state) {
  const auto ruleSet = static_cast<rules::RuleSet>(state.range(0));
  // The fixed seed gives each run the same 64 scripts, so timings compare like with like.
  std::mt19937_64 random(11);
  std::vector<rules::BotScript> scripts;
  for (int i = 0; i < 64; ++i) scripts.push_back(Script(random));
  const std::vector<std::string> seats = {"_BOT0", "_BOT1", "_BOT2", "_BOT3"};
  std::size_t next = 0;
  std::int64_t games = 0, unfinished = 0, steps = 0;
  for (auto _ : state) {
    // Both indexes come from next, and 64 is a multiple of 4, so a script always meets the same
    // first seat: game 70 takes script 6 and seat 2, as game 6 did. The work therefore repeats
    // after 64 games.
    rules::Game game(ruleSet, seats, static_cast<int>(next % 4), scripts[next % scripts.size()]);
    ++next;
    steps += static_cast<std::int64_t>(game.PlayBots().size());
    // Adds one when PlayBots returns with the game in any phase but Over, so a game that stops
    // early shows in the counter instead of passing as a fast one.
    unfinished += game.phase() != rules::Game::Phase::Over;
    ++games;
    benchmark::DoNotOptimize(game.finishing().seats().data());
  }
  state.SetItemsProcessed(games);
  state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["throws_per_game"] = games ? static_cast<double>(steps) / static_cast<double>(games) : 0;
  state.counters["unfinished"] = static_cast<double>(unfinished);
}
BENCHMARK(LudoFourBotGames)->Arg(0)->Arg(1)->Arg(2)->ArgName("rules")->Unit(benchmark::kMicrosecond);

}  // namespace
