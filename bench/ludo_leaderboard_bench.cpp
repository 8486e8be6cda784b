// The coins leaderboard the Ludo service keeps: the top 100 of 10,000 accounts, as the lobby's
// leaderboard window asks for it, and the player's own place among them.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/ludo_social.hpp"

namespace {

using namespace backend::ludo;

// Members are built in this order because the later ones take the earlier ones: the clock lambda
// reads now through this, players takes the database and clock, and social takes players. The
// captured this also ties the clock to this object's address, so the fixture must stay where it
// was built.
struct TenThousandAccounts {
  std::int64_t now = 1'700'000'000;
  backend::SecondsClock clock = [this] { return now; };
  backend::Database database{":memory:"};
  LudoPlayerData players{database, clock, {.titleId = "T", .multiplayerAppId = "a", .coinTrick = false}};
  LudoSocial social{players, clock, [](std::int64_t total) { return total; }};
  std::string ticket;

  TenThousandAccounts() {
    // One transaction spans every sign-in and balance, sparing a commit per write.
    database.Execute("BEGIN");
    for (int i = 0; i < 10'000; ++i) {
      const auto signedIn = players.SignInWithCustomId("T", "guest-" + std::to_string(i), true).value;
      // Multiplying by 7919 modulo the larger prime 1,000,003 scatters the balances without
      // repeating one: account 5,000, whose ticket is kept, gets 39,595,000 % 1,000,003 = 594,883
      // coins.
      players.SetCoins(signedIn->playerId, (i * 7919) % 1'000'003);
      if (i == 5'000) ticket = signedIn->ticket;
    }
    database.Execute("COMMIT");
  }
};

TenThousandAccounts& Accounts() {
  // Built on the first call, before that benchmark's timed loop, then shared by both.
  static TenThousandAccounts accounts;
  return accounts;
}

void LudoLeaderboardTop100Of10000(benchmark::State& state) {
  auto& accounts = Accounts();
  for (auto _ : state) benchmark::DoNotOptimize(accounts.social.Top(accounts.ticket, 0, 100));
}
BENCHMARK(LudoLeaderboardTop100Of10000)->Unit(benchmark::kMicrosecond);

void LudoLeaderboardAroundThePlayer(benchmark::State& state) {
  auto& accounts = Accounts();
  for (auto _ : state) benchmark::DoNotOptimize(accounts.social.AroundPlayer(accounts.ticket, 1));
}
BENCHMARK(LudoLeaderboardAroundThePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
