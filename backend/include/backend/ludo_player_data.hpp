#pragma once
// The Ludo player-data service: accounts (a guest's custom id, or an e-mail and password), each
// player's record of keys and texts, display names and multiplayer tokens. Coins and statistics
// are the service's own: a client may write only the keys a player chooses (name, avatar, login
// kind), and the first-sign-in record comes with the account. Every change of coins also moves
// the player on the coins leaderboard, which only the service keeps.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/database.hpp"
#include "backend/otp_service.hpp"

namespace backend::ludo {

inline constexpr std::int64_t kInitialGuestCoins = 5000;
inline constexpr std::int64_t kTrickCoins = 1000000;
inline constexpr std::string_view kTrickName = "Trick:GiveGold";
inline constexpr std::int64_t kTokenLifetimeSeconds = 24 * 60 * 60;
inline constexpr std::size_t kMinPasswordLength = 6;
// The error of every call whose ticket signs nobody in.
inline constexpr std::string_view kNotSignedIn = "Not signed in";

// Keys only the service writes; a client's write that names one is refused whole.
bool IsServiceKey(std::string_view key);
// Keys every player may read of another's record.
bool IsPublicKey(std::string_view key);

using Record = std::map<std::string, std::string>;

// A time of the service's clock (seconds since 1970) as the app's 100-nanosecond ticks since the year 1.
inline constexpr std::int64_t kTicksPerSecond = 10000000;
inline constexpr std::int64_t TicksOfSeconds(std::int64_t seconds) { return 621355968000000000 + seconds * kTicksPerSecond; }

struct SignedIn {
  std::string playerId;     // 16 upper-case hex digits
  std::string ticket;       // the session's credential for every later call
  bool newlyCreated = false;
};

// What a call answers: a value, or the error a client shows or logs.
template <typename T>
struct Answer {
  std::optional<T> value;
  std::string error;
  static Answer Failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

struct PlayerDataSettings {
  std::string titleId;
  std::string multiplayerAppId;
  // Lets "Trick:GiveGold" grant coins, for developers only; off, it is a name as any other.
  bool coinTrick = false;
};

class LudoPlayerData {
 public:
  LudoPlayerData(Database& database, const SecondsClock& clock, PlayerDataSettings settings);

  Answer<SignedIn> SignInWithCustomId(const std::string& titleId, const std::string& customId, bool create);
  Answer<SignedIn> RegisterWithEmail(const std::string& titleId, const std::string& email, const std::string& password);
  Answer<SignedIn> SignInWithEmail(const std::string& titleId, const std::string& email, const std::string& password);
  // The recovery mail is not sent anywhere: the stand-in only answers whether the account exists.
  Answer<bool> SendRecoveryEmail(const std::string& titleId, const std::string& email);
  Answer<std::string> UpdateDisplayName(const std::string& ticket, const std::string& name);
  // The own record whole, another's public keys only (`playerId` empty: the own).
  Answer<Record> GetUserData(const std::string& ticket, const std::string& playerId);
  Answer<bool> UpdateUserData(const std::string& ticket, const Record& changes);
  Answer<std::string> GetMultiplayerToken(const std::string& ticket, const std::string& appId);

  // For the room service.
  bool TokenIsValid(const std::string& playerId, const std::string& token) const;
  std::optional<std::int64_t> CoinsOf(const std::string& playerId) const;
  // The controls' way to set a player's coins.
  bool SetCoins(const std::string& playerId, std::int64_t coins);
  void SetCoinTrick(bool on) { settings_.coinTrick = on; }
  // The table's referee: adds to numeric keys of a known player's record (a missing or unreadable
  // value counts as 0). Coins may not fall below 0: then nothing is written and the answer is false.
  bool AddToRecord(const std::string& playerId, const std::map<std::string, std::int64_t>& additions);

  // For the social and store services of the same accounts.
  std::optional<std::string> PlayerOf(const std::string& ticket) const;
  bool Exists(const std::string& playerId) const;
  std::string DisplayNameOf(const std::string& playerId) const;
  std::optional<std::string> RecordValue(const std::string& playerId, const std::string& key) const;
  // A service key's new value; "Coins" also moves the player's place on the coins leaderboard.
  void Write(const std::string& playerId, const std::string& key, const std::string& value);
  Database& database() { return database_; }

 private:
  std::string NewAccount(std::optional<std::string> customIdHash, std::optional<std::string> email,
                         std::optional<std::string> passwordHash);
  SignedIn NewSession(const std::string& playerId, bool created);

  Database& database_;
  const SecondsClock& clock_;
  PlayerDataSettings settings_;
};

}  // namespace backend::ludo
