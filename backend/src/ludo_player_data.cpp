/*
 * Keeps player accounts, their key/value records, sign-in sessions and multiplayer tokens in SQL
 * tables. A sign-in or registration ends in NewSession, which hands out a random ticket; the calls
 * that take a ticket turn it back into a player id through PlayerOf before they touch any data.
 * Record values are stored through Write, which also copies the coin balance into a board table,
 * so new code that changes coins has to go through it too. Tickets, custom ids and multiplayer
 * tokens are stored as digests and passwords as salted hashes.
 */
#include "backend/ludo_player_data.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "backend/secret.hpp"

namespace backend::ludo {

namespace {

// The wheel's last free spin is the service's too: a client that could set it would spin free
// whenever it liked.
constexpr std::array<std::string_view, 10> kServiceKeys = {
    "Coins", "TotalEarnings", "GamesPlayed", "TwoPlayerWins", "FourPlayerWins",
    "Chats", "Emoji", "TitleFirstLogin", "PlayerAvatarUrl", "FortuneWheelLastFreeTime"};
// What other players may read of a record; GetUserData leaves out the rest unless the reader owns
// it. The list is independent of kServiceKeys: Coins is in both, so others can see it but clients
// cannot write it, while PlayerName is public and client-written.
constexpr std::array<std::string_view, 9> kPublicKeys = {
    "PlayerName", "AvatarIndex", "LoggedType", "PlayerAvatarUrl", "Coins",
    "TotalEarnings", "GamesPlayed", "TwoPlayerWins", "FourPlayerWins"};

constexpr std::size_t kIdBytes = 8;
// Sizes both session tickets and multiplayer tokens, so a change here affects the two together.
constexpr std::size_t kSecretBytes = 32;
// UpdateUserData's refusal text repeats this number, so the two have to change together.
constexpr std::size_t kMaxKeysPerWrite = 10;

// sodium_init returns 1 when the library is already running and a negative value only on failure,
// so each helper can call this first without keeping track of who started it.
void NeedSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

// Credentials are kept only as this digest, so a copy of the database signs nobody in.
std::string Digest(std::string_view secret) {
  NeedSodium();
  // No key and no salt are used, so equal input gives an equal digest and a row can be found by
  // plain SQL equality. Changing the hash or its length would make every stored ticket, custom id
  // and token unfindable.
  std::array<unsigned char, crypto_generichash_BYTES> out{};
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nullptr, 0);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : out) {
    // High half first, so the byte 0x3a becomes "3a".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xf];
  }
  return hex;
}

// crypto_pwhash_str draws a new salt each time and stores it, with the cost limits, inside the
// returned text. The same password therefore hashes differently on each call, and a stored hash
// can be tested only by PasswordMatches, not by equality as with Digest.
std::string PasswordHash(const std::string& password) {
  NeedSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return hash;
}

// Salt and limits are read from the stored hash, so hashes made under older limits still verify
// after the limits in PasswordHash change. Text that is not a valid hash counts as no match.
bool PasswordMatches(const std::string& hash, const std::string& password) {
  NeedSodium();
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewPlayerId() {
  std::string id = RandomHex(kIdBytes);
  // toupper is undefined for negative values other than EOF, so each char goes through unsigned
  // char first.
  std::transform(id.begin(), id.end(), id.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return id;
}

// Tests the shape only: exactly one "@" with at least one character on each side. "a@b" passes,
// while "@b", "a@" and "a@b@c" fail.
bool LooksLikeEmail(std::string_view email) {
  const auto at = email.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string_view::npos;
}

}  // namespace

bool IsServiceKey(std::string_view key) { return std::find(kServiceKeys.begin(), kServiceKeys.end(), key) != kServiceKeys.end(); }
bool IsPublicKey(std::string_view key) { return std::find(kPublicKeys.begin(), kPublicKeys.end(), key) != kPublicKeys.end(); }

LudoPlayerData::LudoPlayerData(Database& database, const SecondsClock& clock, PlayerDataSettings settings)
    : database_(database), clock_(clock), settings_(std::move(settings)) {
  // IF NOT EXISTS keeps the rows of an existing database, but it also means that a column edited
  // here does not reach a table that is already there. custom_id and email may be NULL because an
  // account is made with one or the other, and UNIQUE does not treat NULLs as equal.
  database_.Execute(
      "CREATE TABLE IF NOT EXISTS ludo_players (id TEXT PRIMARY KEY, custom_id TEXT UNIQUE, email TEXT UNIQUE, "
      "password TEXT, display_name TEXT NOT NULL DEFAULT '')");
  database_.Execute(
      "CREATE TABLE IF NOT EXISTS ludo_data (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
      "PRIMARY KEY (player, key))");
  // The ticket column holds the digest from NewSession, not the text the client was given.
  database_.Execute("CREATE TABLE IF NOT EXISTS ludo_sessions (ticket TEXT PRIMARY KEY, player TEXT NOT NULL)");
  database_.Execute("CREATE TABLE IF NOT EXISTS ludo_coins_board (player TEXT PRIMARY KEY, coins INTEGER NOT NULL)");
  // The player id breaks ties, so players with equal coins keep a fixed order.
  database_.Execute("CREATE INDEX IF NOT EXISTS ludo_coins_order ON ludo_coins_board (coins DESC, player)");
  database_.Execute(
      "CREATE TABLE IF NOT EXISTS ludo_tokens (player TEXT NOT NULL, app TEXT NOT NULL, token TEXT NOT NULL, "
      "expires INTEGER NOT NULL, PRIMARY KEY (player, app))");
}

// Inserts or overwrites one value without asking who wants it: the caller must already have
// settled the player and whether the key may be written.
void LudoPlayerData::Write(const std::string& playerId, const std::string& key, const std::string& value) {
  database_.Execute("INSERT INTO ludo_data (player, key, value) VALUES (?, ?, ?) ON CONFLICT (player, key) DO UPDATE SET value = excluded.value",
                    {playerId, key, value});
  if (key != "Coins") return;
  // Text that is no number, or too large for 64 bits, puts 0 on the board. CoinsOf falls back to 0
  // for the same text, so the board and the balance agree.
  std::int64_t coins = 0;
  try {
    coins = std::stoll(value);
  } catch (const std::exception&) {
  }
  database_.Execute(
      "INSERT INTO ludo_coins_board (player, coins) VALUES (?, ?) ON CONFLICT (player) DO UPDATE SET coins = excluded.coins",
      {playerId, coins});
}

bool LudoPlayerData::Exists(const std::string& playerId) const {
  return !database_.Query("SELECT 1 FROM ludo_players WHERE id = ?", {playerId}).empty();
}

std::string LudoPlayerData::DisplayNameOf(const std::string& playerId) const {
  const auto rows = database_.Query("SELECT display_name FROM ludo_players WHERE id = ?", {playerId});
  // An unknown id gives empty text rather than an error. A new account already has a name, since
  // NewAccount stores the id as the first one.
  return rows.empty() ? "" : TextOf(rows.front().front());
}

// No value means the key has no row, which differs from a stored empty text such as the first
// value of Chats. Permission is not checked here.
std::optional<std::string> LudoPlayerData::RecordValue(const std::string& playerId, const std::string& key) const {
  const auto rows = database_.Query("SELECT value FROM ludo_data WHERE player = ? AND key = ?", {playerId, key});
  if (rows.empty()) return std::nullopt;
  return TextOf(rows.front().front());
}

// Stores the account row and its starting record, then returns the new id. The arguments are
// stored as given, so the custom id must already be digested and the password hashed. Callers look
// for an existing account first, because a repeated custom id or email breaks a UNIQUE column.
std::string LudoPlayerData::NewAccount(std::optional<std::string> customIdHash, std::optional<std::string> email,
                                       std::optional<std::string> passwordHash) {
  std::string id = NewPlayerId();
  while (!database_.Query("SELECT 1 FROM ludo_players WHERE id = ?", {id}).empty()) id = NewPlayerId();
  database_.Execute("INSERT INTO ludo_players (id, custom_id, email, password, display_name) VALUES (?, ?, ?, ?, ?)",
                    {id, ValueOf(customIdHash), ValueOf(email), ValueOf(passwordHash), id});
  // The first-sign-in record comes with the account: no client ever writes coins.
  const std::string ticks = std::to_string(TicksOfSeconds(clock_()));
  const std::pair<const char*, std::string> initial[] = {
      {"TotalEarnings", "0"}, {"Chats", ""}, {"Emoji", ""}, {"Coins", std::to_string(kInitialGuestCoins)},
      {"AvatarIndex", "0"}, {"GamesPlayed", "0"}, {"TwoPlayerWins", "0"}, {"FourPlayerWins", "0"},
      {"TitleFirstLogin", "1"}, {"FortuneWheelLastFreeTime", ticks}};
  // Goes through Write rather than a direct insert so that the starting coins reach the board as
  // well.
  for (const auto& [key, value] : initial) Write(id, key, value);
  return id;
}

// Earlier sessions of the player are left in place, so several tickets can be valid at once, for
// example on two devices.
SignedIn LudoPlayerData::NewSession(const std::string& playerId, bool created) {
  std::string ticket = RandomHex(kSecretBytes);
  // The plain ticket leaves only in the return value; it cannot be recovered from the table
  // afterwards.
  database_.Execute("INSERT INTO ludo_sessions (ticket, player) VALUES (?, ?)", {Digest(ticket), playerId});
  return {.playerId = playerId, .ticket = std::move(ticket), .newlyCreated = created};
}

// Digests the ticket as NewSession did, so the two must keep using the same function. An empty or
// unknown ticket gives no value, which callers answer with kNotSignedIn.
std::optional<std::string> LudoPlayerData::PlayerOf(const std::string& ticket) const {
  if (ticket.empty()) return std::nullopt;
  const auto rows = database_.Query("SELECT player FROM ludo_sessions WHERE ticket = ?", {Digest(ticket)});
  if (rows.empty()) return std::nullopt;
  return TextOf(rows.front().front());
}

// A known custom id signs in to its account whatever `create` says; the flag matters only for an
// unknown one, which otherwise gets "User not found".
Answer<SignedIn> LudoPlayerData::SignInWithCustomId(const std::string& titleId, const std::string& customId, bool create) {
  if (titleId != settings_.titleId) return Answer<SignedIn>::Failed("Invalid title id");
  if (customId.empty()) return Answer<SignedIn>::Failed("Invalid custom id");
  const std::string hash = Digest(customId);
  const auto rows = database_.Query("SELECT id FROM ludo_players WHERE custom_id = ?", {hash});
  if (!rows.empty()) return {NewSession(TextOf(rows.front().front()), false), {}};
  if (!create) return Answer<SignedIn>::Failed("User not found");
  return {NewSession(NewAccount(hash, std::nullopt, std::nullopt), true), {}};
}

// The costly password hash is computed last, after the title, the address, the length and the
// uniqueness of the email have passed.
Answer<SignedIn> LudoPlayerData::RegisterWithEmail(const std::string& titleId, const std::string& email, const std::string& password) {
  if (titleId != settings_.titleId) return Answer<SignedIn>::Failed("Invalid title id");
  if (!LooksLikeEmail(email)) return Answer<SignedIn>::Failed("Email address is not valid.");
  if (password.size() < kMinPasswordLength) return Answer<SignedIn>::Failed("Password must be between 6 and 100 characters.");
  if (!database_.Query("SELECT 1 FROM ludo_players WHERE email = ?", {email}).empty()) {
    return Answer<SignedIn>::Failed("Email address already exists.");
  }
  return {NewSession(NewAccount(std::nullopt, email, PasswordHash(password)), true), {}};
}

Answer<SignedIn> LudoPlayerData::SignInWithEmail(const std::string& titleId, const std::string& email, const std::string& password) {
  if (titleId != settings_.titleId) return Answer<SignedIn>::Failed("Invalid title id");
  const auto rows = database_.Query("SELECT id, password FROM ludo_players WHERE email = ?", {email});
  // The empty test has to come first, because front() on an empty result is undefined. Both cases
  // share one message, so this refusal does not tell which half was wrong.
  if (rows.empty() || !PasswordMatches(TextOf(rows.front()[1]), password)) {
    return Answer<SignedIn>::Failed("Invalid email address or password");
  }
  return {NewSession(TextOf(rows.front()[0]), false), {}};
}

Answer<bool> LudoPlayerData::SendRecoveryEmail(const std::string& titleId, const std::string& email) {
  if (titleId != settings_.titleId) return Answer<bool>::Failed("Invalid title id");
  if (database_.Query("SELECT 1 FROM ludo_players WHERE email = ?", {email}).empty()) {
    return Answer<bool>::Failed("Account not found");
  }
  return {true, {}};
}

Answer<std::string> LudoPlayerData::UpdateDisplayName(const std::string& ticket, const std::string& name) {
  const auto player = PlayerOf(ticket);
  if (!player) return Answer<std::string>::Failed(std::string(kNotSignedIn));
  if (name.empty() || name.size() > 25) return Answer<std::string>::Failed("Display name must be 1 to 25 characters");
  // Changes the account's column only; the PlayerName key in ludo_data is a separate value and
  // stays as it was.
  database_.Execute("UPDATE ludo_players SET display_name = ? WHERE id = ?", {name, *player});
  return {name, {}};
}

Answer<Record> LudoPlayerData::GetUserData(const std::string& ticket, const std::string& playerId) {
  const auto me = PlayerOf(ticket);
  if (!me) return Answer<Record>::Failed(std::string(kNotSignedIn));
  // An empty id means the caller's own record. Ownership is decided on this resolved id, so a
  // player who names their own id also gets every key.
  const std::string whose = playerId.empty() ? *me : playerId;
  // Tells a player who does not exist apart from one with nothing to show.
  if (database_.Query("SELECT 1 FROM ludo_players WHERE id = ?", {whose}).empty()) return Answer<Record>::Failed("User not found");
  Record record;
  for (const Row& row : database_.Query("SELECT key, value FROM ludo_data WHERE player = ?", {whose})) {
    const std::string key = TextOf(row[0]);
    if (whose == *me || IsPublicKey(key)) record[key] = TextOf(row[1]);
  }
  return {record, {}};
}

Answer<bool> LudoPlayerData::UpdateUserData(const std::string& ticket, const Record& changes) {
  const auto player = PlayerOf(ticket);
  if (!player) return Answer<bool>::Failed(std::string(kNotSignedIn));
  if (changes.empty() || changes.size() > kMaxKeysPerWrite) return Answer<bool>::Failed("A write holds 1 to 10 keys");
  // All keys are checked before the first write, so a refused batch changes nothing: AvatarIndex
  // sent together with Coins leaves AvatarIndex as it was.
  for (const auto& [key, value] : changes) {
    if (IsServiceKey(key)) return Answer<bool>::Failed("Key " + key + " is not written by clients");
  }
  for (const auto& [key, value] : changes) {
    // With the setting on, this one name acts as a command: it adds kTrickCoins to the balance,
    // counting a missing balance as 0, and the old PlayerName stays. With the setting off it is
    // stored like any other name.
    if (key == "PlayerName" && value == kTrickName && settings_.coinTrick) {
      SetCoins(*player, CoinsOf(*player).value_or(0) + kTrickCoins);
      continue;
    }
    Write(*player, key, value);
  }
  return {true, {}};
}

Answer<std::string> LudoPlayerData::GetMultiplayerToken(const std::string& ticket, const std::string& appId) {
  const auto player = PlayerOf(ticket);
  if (!player) return Answer<std::string>::Failed(std::string(kNotSignedIn));
  if (appId != settings_.multiplayerAppId) return Answer<std::string>::Failed("Invalid application id");
  std::string token = RandomHex(kSecretBytes);
  // One row per player and application, so a new token replaces the earlier one, which stops
  // working at once.
  database_.Execute(
      "INSERT INTO ludo_tokens (player, app, token, expires) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (player, app) DO UPDATE SET token = excluded.token, expires = excluded.expires",
      {*player, appId, Digest(token), clock_() + kTokenLifetimeSeconds});
  return {token, {}};
}

// The row test comes first because the others read that row. Expiry is strict: a token with
// expires 1000 is valid at 999 and refused at 1000.
bool LudoPlayerData::TokenIsValid(const std::string& playerId, const std::string& token) const {
  const auto rows = database_.Query("SELECT token, expires FROM ludo_tokens WHERE player = ? AND app = ?",
                                    {playerId, settings_.multiplayerAppId});
  return !rows.empty() && IntegerOf(rows.front()[1]) > clock_() && SameSecret(TextOf(rows.front()[0]), Digest(token));
}

// No value means the player has no Coins row; a stored text that cannot be read as a number gives
// 0 instead.
std::optional<std::int64_t> LudoPlayerData::CoinsOf(const std::string& playerId) const {
  const auto rows = database_.Query("SELECT value FROM ludo_data WHERE player = ? AND key = 'Coins'", {playerId});
  if (rows.empty()) return std::nullopt;
  try {
    return std::stoll(TextOf(rows.front().front()));
  } catch (const std::exception&) {
    return 0;
  }
}

// Sets the balance to this amount rather than adding to it. An unknown player gives false and
// writes nothing, so no record or board row appears without an account.
bool LudoPlayerData::SetCoins(const std::string& playerId, std::int64_t coins) {
  if (database_.Query("SELECT 1 FROM ludo_players WHERE id = ?", {playerId}).empty()) return false;
  Write(playerId, "Coins", std::to_string(coins));
  return true;
}

}  // namespace backend::ludo
