/*
 * Small helpers that turn game values into text and back, check e-mail addresses and draw the
 * random script that bots play from. Apart from the script, which uses the engine's random
 * generator, the results depend on the arguments alone.
 */
#include "ludo/room_codecs.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <regex>

#include "engine/core/run.hpp"

namespace ludomultiplayer {


const char* ModeName(MyGameMode mode) {
  switch (mode) {
    case MyGameMode::Classic: return "Classic";
    case MyGameMode::Master: return "Master";
    case MyGameMode::Quick: return "Quick";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Classic";
}

const char* TypeName(MyGameType type) {
  switch (type) {
    case MyGameType::TwoPlayer: return "TwoPlayer";
    case MyGameType::FourPlayer: return "FourPlayer";
    case MyGameType::Private: return "Private";
  }
  return "TwoPlayer";
}

// Quick, FourPlayer and 500 give "QuickFourPlayer500".
std::string MatchName(MyGameMode mode, MyGameType type, int stake) {
  return std::string(ModeName(mode)) + TypeName(type) + std::to_string(stake);
}

int ParseIntOrZero(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in int range: "-3" gives -3, while "12a", "+5", an empty text
  // and an overflow all give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

BotScript DrawBotScript(float playerTime) {
  auto& random = engine::run().random();
  BotScript script;
  for (int i = 0; i < rules::kBotScriptLength; ++i) script.dice.push_back(random.Range(1, 7));
  // A player time of 20 gives delays between 2 and 2.5.
  const float low = std::max(playerTime / 10, 1.5f), high = playerTime * 0.125f;
  for (int i = 0; i < rules::kBotScriptLength; ++i) script.delays.push_back(random.Range(low, high));
  return script;
}

std::string GroupedCoins(long long coins) {
  if (coins == 0) return "0";
  const bool negative = coins < 0;
  std::string digits = std::to_string(negative ? -coins : coins);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes in wherever the digits left are a multiple of three: 1234567 has 6 left at i =
    // 1 and 3 at i = 4, giving "1 234 567". The sign is added last so that it does not shift the
    // groups.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

bool IsValidEmail(std::string_view email) {
  // Built once, on the first call. Matching is case-sensitive: an unquoted name must begin and end
  // with a lower-case letter or a digit, and two dots may not stand together.
  static const std::regex rule(
      R"(^("[^"]*"|[a-z0-9]([a-zA-Z0-9_!#$%&'*+/=?^`{}|~-]|\.(?!\.))*[a-z0-9]|[a-z0-9])@)"
      R"((\[(\d{1,3}\.){3}\d{1,3}\]|([a-z0-9][a-zA-Z0-9-]*\.)+[a-z0-9][a-z0-9-]{0,22}[a-z0-9])$)");
  return std::regex_match(email.begin(), email.end(), rule);
}

}  // namespace ludomultiplayer
