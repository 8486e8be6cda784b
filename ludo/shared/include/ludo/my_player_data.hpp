#pragma once
// The local player's record in the player-data service, its key names, and the one writer of
// it: every write counts in the session until answered, and one lost to the network or a fault
// of the service is sent again after a growing pause.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ludomultiplayer {

using PlayerRecord = std::map<std::string, std::string>;

class MyPlayerData {
 public:
  static constexpr const char* TitleFirstLoginKey = "TitleFirstLogin";
  static constexpr const char* TotalEarningsKey = "TotalEarnings";
  static constexpr const char* GamesPlayedKey = "GamesPlayed";
  static constexpr const char* TwoPlayerWinsKey = "TwoPlayerWins";
  static constexpr const char* FourPlayerWinsKey = "FourPlayerWins";
  static constexpr const char* PlayerName = "PlayerName";
  static constexpr const char* CoinsKey = "Coins";
  static constexpr const char* ChatsKey = "Chats";
  static constexpr const char* EmojiKey = "Emoji";
  static constexpr const char* AvatarIndexKey = "AvatarIndex";
  static constexpr const char* FortuneWheelLastFreeKey = "FortuneWheelLastFreeTime";
  static constexpr const char* PlayerAvatarUrlKey = "PlayerAvatarUrl";
  static constexpr const char* LoggedTypeKey = "LoggedType";

  MyPlayerData() = default;
  // With `myData`, also the session's own name and avatar; logs "MY DATA LOADED".
  MyPlayerData(PlayerRecord data, bool myData);

  PlayerRecord data;

  int GetCoins() const { return Int(CoinsKey); }
  int GetPlayedGamesCount() const { return Int(GamesPlayedKey); }
  int GetTotalEarnings() const { return Int(TotalEarningsKey); }
  int GetTwoPlayerWins() const { return Int(TwoPlayerWinsKey); }
  int GetFourPlayerWins() const { return Int(FourPlayerWinsKey); }
  std::string GetChats() const { return Text(ChatsKey, ""); }
  std::string GetEmoji() const { return Text(EmojiKey, "error"); }
  std::string GetPlayerName() const { return Text(PlayerName, "Error"); }
  std::string GetAvatarIndex() const { return Text(AvatarIndexKey, ""); }

  // The first-sign-in record, in its order. The service writes it when it makes the account.
  static std::vector<std::pair<std::string, std::string>> InitialUserData(bool fb);
  // Writes `changes` to the service through the signed-in client (Algorithms of the writer).
  static void UpdateUserData(const PlayerRecord& changes);

 private:
  // A number the record holds, or 0 for a missing key or a text that is not one.
  int Int(const char* key) const;
  std::string Text(const char* key, const char* missing) const;
};

}  // namespace ludomultiplayer
