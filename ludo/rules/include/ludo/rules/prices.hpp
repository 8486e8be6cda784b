#pragma once
// The coin amounts of the game: the stakes a table may have and the store's pack prices. The
// lobby shows and the room service charges these same lists, so an offer is always what is paid.
#include <array>

namespace ludomultiplayer::rules {

// In coins, from the lowest; the lobby steps through them in this order.
inline constexpr std::array<int, 8> kStakes = {500, 2000, 10000, 50000, 250000, 1000000, 2000000, 5000000};
// Index for index with the store's chat packs and its buyable emoji packs.
inline constexpr std::array<int, 6> kChatPackPrices = {1000, 5000, 10000, 50000, 100000, 250000};
inline constexpr std::array<int, 5> kEmojiPackPrices = {1000, 5000, 10000, 50000, 100000};

}  // namespace ludomultiplayer::rules
