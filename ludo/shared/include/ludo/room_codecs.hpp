#pragma once
// The texts the Ludo devices share through a room: "m" of a random match, the bot script "bt"
// (always with a decimal point, whatever the device's language) and the stake labels.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ludo/game_manager.hpp"
#include "ludo/rules/turn.hpp"

namespace ludomultiplayer {

// Rule set, table kind and stake run together: MasterFourPlayer10000.
std::string MatchName(MyGameMode mode, MyGameType type, int stake);

// The bot script and its decimal texts are the rules core's, which the room service reads too.
using rules::BotScript;
using rules::DecimalText;
using rules::ParseDecimal;
using rules::ReadBotScript;
using rules::WriteBotScript;
// 100 dice 1..6, ";", 100 think times in [max(playerTime / 10, 1.5), playerTime * 0.125].
BotScript DrawBotScript(float playerTime);
// Decimal integer, 0 when the text is not one (others' records may hold anything).
int ParseIntOrZero(std::string_view text);

// The coins counter's text: "0", or thousands grouped by a space (12 500).
std::string GroupedCoins(long long coins);

// The registration dialog's e-mail rule.
bool IsValidEmail(std::string_view email);

}  // namespace ludomultiplayer
