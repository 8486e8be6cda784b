// The game's coin lists as rows: every stake the lobby offers and the service accepts, and every
// pack's price, in the store's order.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "ludo/rules/prices.hpp"

namespace {

using namespace ludomultiplayer::rules;

TEST(LudoPrices, TheListsOfTheGame) {
  struct Row {
    const char* what;
    std::span<const int> list;
    std::vector<int> coins;
  };
  const Row rows[] = {
      {"stakes", kStakes, {500, 2000, 10000, 50000, 250000, 1000000, 2000000, 5000000}},
      {"chat packs", kChatPackPrices, {1000, 5000, 10000, 50000, 100000, 250000}},
      {"emoji packs", kEmojiPackPrices, {1000, 5000, 10000, 50000, 100000}},
  };
  for (const Row& row : rows) EXPECT_EQ(std::vector<int>(row.list.begin(), row.list.end()), row.coins) << row.what;
}

}  // namespace
