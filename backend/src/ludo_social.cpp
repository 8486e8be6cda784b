/*
 * Keeps friends lists, ranks players by coins, sells chat and emoji packs and spins the fortune
 * wheel, all on the players' database. Calls that take a ticket first turn it into a player id and
 * fail with kNotSignedIn if there is none. Coins, owned packs and the time of the last free spin
 * are text records of the player, read with RecordValue and stored with Write. A purchase or spin
 * reads and writes them inside InTransaction, so its changes are kept together or not at all.
 */
#include "backend/ludo_social.hpp"

#include <algorithm>
#include <numeric>
#include <span>

namespace backend::ludo {

namespace {

constexpr std::size_t kMaxFriends = 200;

// A missing record, a text that is no number and a number too large for 64 bits count as 0. Only
// the start has to be a number: "12x" gives 12.
std::int64_t Number(const std::optional<std::string>& text) {
  if (!text) return 0;
  try {
    return std::stoll(*text);
  } catch (const std::exception&) {
    return 0;
  }
}

// The quotes mark both ends of the number, so that Buy does not find item 1 in the entry of item
// 11.
std::string OwnedItem(int index) { return ";'" + std::to_string(index) + "'"; }

}  // namespace

// Expects r from 1 to the sum of the weights. With weights 10, 20 and 30, a draw of 10 gives
// sector 0, 11 to 30 give sector 1 and 31 to 60 give sector 2. A draw past the sum ends at sector
// 0.
std::size_t SectorOfDraw(const std::vector<int>& weights, std::int64_t r) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= r) return i;
  }
  return 0;
}

LudoSocial::LudoSocial(LudoPlayerData& players, const SecondsClock& clock, Draw draw)
    : players_(players), clock_(clock), draw_(std::move(draw)) {
  // A row is one direction of a friendship, so a player can list another who does not list them.
  // The key over both columns is what lets Befriend ignore a row that is already there.
  players_.database().Execute(
      "CREATE TABLE IF NOT EXISTS ludo_friends (player TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (player, friend))");
}

// IMMEDIATE takes SQLite's write lock before the work reads anything, so no other connection can
// change a balance between its check and its update. An answer without a value rolls back, as does
// an exception, which is then passed on. The work must not begin a transaction of its own, because
// SQLite does not nest them.
template <typename T, typename Work>
Answer<T> LudoSocial::InTransaction(Work work) {
  Database& db = players_.database();
  db.Execute("BEGIN IMMEDIATE");
  try {
    Answer<T> answer = work();
    db.Execute(answer.value ? "COMMIT" : "ROLLBACK");
    return answer;
  } catch (...) {
    db.Execute("ROLLBACK");
    throw;
  }
}

// --- Friends ----------------------------------------------------------------------------------

Answer<std::vector<Friend>> LudoSocial::Friends(const std::string& ticket) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<std::vector<Friend>>::Failed(std::string(kNotSignedIn));
  std::vector<Friend> friends;
  // The rowid puts friends in the order they were added. The join drops a friend who has no row in
  // ludo_players.
  for (const Row& row : players_.database().Query(
           "SELECT f.friend, p.display_name FROM ludo_friends f JOIN ludo_players p ON p.id = f.friend "
           "WHERE f.player = ? ORDER BY f.rowid",
           {*me})) {
    friends.push_back({TextOf(row[0]), TextOf(row[1])});
  }
  return {friends, {}};
}

Answer<bool> LudoSocial::AddFriend(const std::string& ticket, const std::string& friendId) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<bool>::Failed(std::string(kNotSignedIn));
  // Bots have ids of their own ("_BOT0") that no account has; an unknown id is refused alike.
  if (friendId == *me || !players_.Exists(friendId)) return Answer<bool>::Failed("User not found");
  Database& db = players_.database();
  if (!db.Query("SELECT 1 FROM ludo_friends WHERE player = ? AND friend = ?", {*me, friendId}).empty()) {
    return Answer<bool>::Failed("Users are already friends");
  }
  // Only the caller's own list is counted: with 199 rows one more is accepted, with 200 it is
  // refused.
  if (IntegerOf(db.Query("SELECT COUNT(*) FROM ludo_friends WHERE player = ?", {*me}).front().front()) >=
      static_cast<std::int64_t>(kMaxFriends)) {
    return Answer<bool>::Failed("Too many friends");
  }
  db.Execute("INSERT INTO ludo_friends (player, friend) VALUES (?, ?)", {*me, friendId});
  return {true, {}};
}

Answer<bool> LudoSocial::RemoveFriend(const std::string& ticket, const std::string& friendId) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<bool>::Failed(std::string(kNotSignedIn));
  Database& db = players_.database();
  if (db.Query("SELECT 1 FROM ludo_friends WHERE player = ? AND friend = ?", {*me, friendId}).empty()) {
    return Answer<bool>::Failed("User is not a friend");
  }
  // Only the caller's direction goes; a row in which the friend lists the caller remains.
  db.Execute("DELETE FROM ludo_friends WHERE player = ? AND friend = ?", {*me, friendId});
  return {true, {}};
}

// Writes both directions, without a ticket and without the limit of AddFriend. Repeating it
// changes nothing and still returns true.
bool LudoSocial::Befriend(const std::string& a, const std::string& b) {
  if (a == b || !players_.Exists(a) || !players_.Exists(b)) return false;
  for (const auto& [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
    players_.database().Execute("INSERT OR IGNORE INTO ludo_friends (player, friend) VALUES (?, ?)", {one, other});
  }
  return true;
}

// --- Leaderboard ------------------------------------------------------------------------------

std::vector<BoardEntry> LudoSocial::Rows(const std::vector<Row>& rows, int firstPosition) const {
  // Positions simply count on from the first one, so players with equal coins get different
  // positions.
  std::vector<BoardEntry> entries;
  int position = firstPosition;
  for (const Row& row : rows) entries.push_back({TextOf(row[0]), TextOf(row[1]), IntegerOf(row[2]), position++});
  return entries;
}

Answer<std::vector<BoardEntry>> LudoSocial::Top(const std::string& ticket, std::size_t start, std::size_t count) {
  if (!players_.PlayerOf(ticket)) return Answer<std::vector<BoardEntry>>::Failed(std::string(kNotSignedIn));
  count = std::min(count, kMaxBoardRows);
  // The player id breaks ties, so the order is fixed and pages do not overlap. Positions start at
  // 0: a page from 20 begins with position 20.
  const auto rows = players_.database().Query(
      "SELECT b.player, p.display_name, b.coins FROM ludo_coins_board b JOIN ludo_players p ON p.id = b.player "
      "ORDER BY b.coins DESC, b.player LIMIT ? OFFSET ?",
      {static_cast<std::int64_t>(count), static_cast<std::int64_t>(start)});
  return {Rows(rows, static_cast<int>(start)), {}};
}

Answer<std::vector<BoardEntry>> LudoSocial::AroundPlayer(const std::string& ticket, std::size_t count) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<std::vector<BoardEntry>>::Failed(std::string(kNotSignedIn));
  const std::int64_t coins = Number(players_.RecordValue(*me, "Coins"));
  // Counts who stands ahead by the same order as Top, ties included, which makes the count the
  // player's position. It works without a row on the board too, giving the place their coins would
  // have.
  const auto ahead = players_.database().Query(
      "SELECT COUNT(*) FROM ludo_coins_board WHERE coins > ? OR (coins = ? AND player < ?)", {coins, coins, *me});
  const std::int64_t position = IntegerOf(ahead.front().front());
  // Half of the rows go above the player: at position 7 with a count of 5, before is 2 and rows 5
  // to 9 are shown. Near the top the window starts at 0 instead of going negative.
  const std::int64_t before = static_cast<std::int64_t>(std::min(count, kMaxBoardRows) / 2);
  const std::size_t start = static_cast<std::size_t>(std::max<std::int64_t>(0, position - before));
  return Top(ticket, start, std::max<std::size_t>(count, 1));
}

// --- Store and wheel --------------------------------------------------------------------------

Answer<Purchase> LudoSocial::Buy(const std::string& ticket, PackKind kind, int index) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<Purchase>::Failed(std::string(kNotSignedIn));
  // The spans let two price tables of different length share one range check.
  const std::span<const int> prices = kind == PackKind::Chat ? std::span<const int>(kChatPackPrices) : std::span<const int>(kEmojiPackPrices);
  if (index < 0 || index >= static_cast<int>(prices.size())) return Answer<Purchase>::Failed("No such item");
  const std::string key = kind == PackKind::Chat ? "Chats" : "Emoji";
  return InTransaction<Purchase>([&]() -> Answer<Purchase> {
    // Ownership and coins are read inside the transaction, so two purchases at once cannot both
    // pass on the same coins. With 500 coins, a price of 200 and item 2, the records become 300
    // and the old list followed by ;'2'.
    const std::string owned = players_.RecordValue(*me, key).value_or("");
    if (owned.find("'" + std::to_string(index) + "'") != std::string::npos) return Answer<Purchase>::Failed("Item already owned");
    const std::int64_t coins = Number(players_.RecordValue(*me, "Coins"));
    const std::int64_t price = prices[static_cast<std::size_t>(index)];
    if (coins < price) return Answer<Purchase>::Failed("Not enough coins");
    players_.Write(*me, "Coins", std::to_string(coins - price));
    players_.Write(*me, key, owned + OwnedItem(index));
    return {Purchase{coins - price, owned + OwnedItem(index)}, {}};
  });
}

std::int64_t LudoSocial::NowTicks() const { return TicksOfSeconds(clock_()); }

// Without a record the wait counts from tick 0, so the first free spin is ready for any clock that
// is further on than the wait itself.
std::int64_t LudoSocial::FreeAtTicks(const std::string& playerId) const {
  return Number(players_.RecordValue(playerId, "FortuneWheelLastFreeTime")) + kWheelWaitSeconds * kTicksPerSecond;
}

// Rounds up, so a single tick left still shows as 1 second and 0 means that SpinWheel accepts a
// free spin.
std::int64_t LudoSocial::SecondsLeft(const std::string& playerId) const {
  const std::int64_t left = FreeAtTicks(playerId) - NowTicks();
  return left <= 0 ? 0 : (left + kTicksPerSecond - 1) / kTicksPerSecond;
}

Answer<std::int64_t> LudoSocial::SecondsToFreeSpin(const std::string& ticket) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<std::int64_t>::Failed(std::string(kNotSignedIn));
  return {SecondsLeft(*me), {}};
}

Answer<Spin> LudoSocial::SpinWheel(const std::string& ticket, bool paid) {
  const auto me = players_.PlayerOf(ticket);
  if (!me) return Answer<Spin>::Failed(std::string(kNotSignedIn));
  return InTransaction<Spin>([&]() -> Answer<Spin> {
    std::int64_t coins = Number(players_.RecordValue(*me, "Coins"));
    // A paid turn leaves the free spin's time alone, so paying does not delay it.
    if (paid) {
      if (coins < kWheelTurnCost) return Answer<Spin>::Failed("Not enough coins");
      coins -= kWheelTurnCost;
    } else {
      if (NowTicks() < FreeAtTicks(*me)) return Answer<Spin>::Failed("The free spin is not ready");
      // Stored before SecondsLeft is read below, so the reply already shows the new wait.
      players_.Write(*me, "FortuneWheelLastFreeTime", std::to_string(NowTicks()));
    }
    std::vector<int> weights;
    for (const auto& sector : kWheelSectors) weights.push_back(sector.weight);
    const std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    // The clamp keeps any draw within the weights: 0 becomes 1, and one past the total becomes the
    // total instead of falling to sector 0.
    const std::size_t sector = SectorOfDraw(weights, std::clamp<std::int64_t>(draw_(total), 1, total));
    coins += kWheelSectors[sector].reward;
    // Cost and reward are settled in one write: with 1000 coins, a cost of 300 and a reward of
    // 500, the record goes straight to 1200.
    players_.Write(*me, "Coins", std::to_string(coins));
    return {Spin{sector, kWheelSectors[sector].reward, coins, SecondsLeft(*me)}, {}};
  });
}

}  // namespace backend::ludo
