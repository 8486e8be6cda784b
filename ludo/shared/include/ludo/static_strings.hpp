#pragma once
// The Ludo game's configuration constants: texts, keys, coin amounts, time-outs and stakes (the
// stakes and pack prices are the rules core's, which the room service reads too). The three service
// ids are the build's settings (see LudoServiceIds), not these constants.
#include <array>
#include <string_view>

#include "ludo/rules/chat.hpp"
#include "ludo/rules/prices.hpp"

namespace ludomultiplayer {

struct StaticStrings {
  static constexpr float WaitTimeUntilStartWithBots = 5.0f;
  static constexpr std::string_view leaderboardName = "coinsLeaderboard";
  static constexpr std::string_view SharePrivateLinkMessage = "Join me in Ludo Vantis. My PRIVATE ROOM CODE is:";
  static constexpr std::string_view SharePrivateLinkMessage2 = "Download Ludo Vantis from:";
  static constexpr std::string_view ShareScreenShotText =
      "I finished game in Ludo Vantis. It's my score :-) Join me and download Ludo Vantis:";
  static constexpr int initCoinsCountGuest = 5000;
  static constexpr int initCoinsCountFacebook = 20000;
  static constexpr int CoinsForLinkToFacebook = 15000;
  static constexpr int rewardForVideoAd = 250;
  static constexpr int rewardCoinsForFriendInvite = 0;
  static constexpr int showLeaderboardsPlayersCount = 100;
  static constexpr std::string_view addCoinsHackString = "Trick:GiveGold";
  static constexpr bool hideCoinsTabInShop = false;
  static constexpr float photonDisconnectTimeout = 0.2f;
  static constexpr float photonDisconnectTimeoutLong = 300.0f;
  static constexpr const auto& bidValues = rules::kStakes;
  static constexpr std::array<std::string_view, 8> bidValuesStrings = {"500", "2000", "10k", "50k", "250k", "1M", "2M", "5M"};
  static constexpr bool isFourPlayerModeEnabled = true;
  static constexpr std::string_view SoundsKey = "EnableSounds";
  static constexpr std::string_view VibrationsKey = "EnableVibrations";
  static constexpr std::string_view NotificationsKey = "EnableNotifications";
  static constexpr std::string_view FriendsRequestesKey = "EnableFriendsRequestes";
  static constexpr std::string_view PrivateRoomKey = "EnablePrivateRoomRequestes";
  static constexpr const auto& chatPrices = rules::kChatPackPrices;
  static constexpr const auto& emojisPrices = rules::kEmojiPackPrices;
  static constexpr std::array<std::string_view, 6> chatNames = {"Motivate", "Emoticons", "Cheers", "Gags", "Laughing", "Talking"};
  // The table's vocabulary is the rules core's, which the room service reads too.
  static constexpr auto chatMessages = rules::kFreePhrases;
  static constexpr auto chatMessagesExtended = rules::kPackPhrases;
};

// The application version both services are told: only devices of the same app meet.
inline constexpr std::string_view kVersionPrefix = "1.0_";

}  // namespace ludomultiplayer
