#pragma once
// What the Ludo players have with one another and what they spend, on the player-data service's
// accounts: friends (one way: each adds the other), the coins leaderboard that the service keeps
// at every change of coins, the store's packs and the fortune wheel. Coins and ownership change
// only here, each operation in one transaction, so a double tap cannot buy twice and a device's
// clock or a client's write never pays.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/ludo_player_data.hpp"
#include "ludo/rules/prices.hpp"

namespace backend::ludo {

struct Friend {
  std::string playerId;
  std::string displayName;
};

struct BoardEntry {
  std::string playerId;
  std::string displayName;
  std::int64_t coins = 0;
  int position = 0;  // from 0
};

enum class PackKind { Chat, Emoji };

// The store's price lists: the game's own, index for index with the app's packs.
using ludomultiplayer::rules::kChatPackPrices;
using ludomultiplayer::rules::kEmojiPackPrices;

struct WheelSector {
  std::int64_t reward = 0;
  int weight = 0;
};
inline constexpr std::array<WheelSector, 8> kWheelSectors = {{
    {100, 30}, {200, 20}, {300, 15}, {500, 12}, {1000, 10}, {2000, 7}, {5000, 4}, {10000, 2}}};
inline constexpr std::int64_t kWheelTurnCost = 300;
inline constexpr std::int64_t kWheelWaitSeconds = 10;
inline constexpr std::size_t kMaxBoardRows = 100;

// The winning sector of a draw `r` from 1 to the sum of the weights: the first whose running
// sum reaches r (the first when none does).
std::size_t SectorOfDraw(const std::vector<int>& weights, std::int64_t r);

struct Spin {
  std::size_t sector = 0;
  std::int64_t reward = 0;
  std::int64_t coins = 0;            // after the fee and the reward
  std::int64_t secondsToFree = 0;    // until the next free spin
};

struct Purchase {
  std::int64_t coins = 0;
  std::string owned;  // the record's "Chats" or "Emoji" after it
};

// Draws from 1 to `total`, both included.
using Draw = std::function<std::int64_t(std::int64_t total)>;

class LudoSocial {
 public:
  LudoSocial(LudoPlayerData& players, const SecondsClock& clock, Draw draw);

  Answer<std::vector<Friend>> Friends(const std::string& ticket);
  Answer<bool> AddFriend(const std::string& ticket, const std::string& friendId);
  Answer<bool> RemoveFriend(const std::string& ticket, const std::string& friendId);
  // The controls' way: each becomes the other's friend.
  bool Befriend(const std::string& a, const std::string& b);

  // `count` rows from position `start`, or around the player (`count` rows with it in the middle).
  Answer<std::vector<BoardEntry>> Top(const std::string& ticket, std::size_t start, std::size_t count);
  Answer<std::vector<BoardEntry>> AroundPlayer(const std::string& ticket, std::size_t count);

  Answer<Purchase> Buy(const std::string& ticket, PackKind kind, int index);
  Answer<Spin> SpinWheel(const std::string& ticket, bool paid);
  Answer<std::int64_t> SecondsToFreeSpin(const std::string& ticket);

 private:
  std::vector<BoardEntry> Rows(const std::vector<Row>& rows, int firstPosition) const;
  std::int64_t NowTicks() const;
  std::int64_t FreeAtTicks(const std::string& playerId) const;
  std::int64_t SecondsLeft(const std::string& playerId) const;
  template <typename T, typename Work>
  Answer<T> InTransaction(Work work);

  LudoPlayerData& players_;
  const SecondsClock& clock_;
  Draw draw_;
};

}  // namespace backend::ludo
