/*
 * Decides what a rolled die leads to, and reads, writes and steps through the prepared dice and
 * delays of bots. DecideRoll sorts a roll into third six, no move, forced move or free choice.
 * BotCounter uses one counter for both script lists: TakeDelay advances it, while Die only looks,
 * so the order of the two calls decides which die is read.
 */
#include "ludo/rules/turn.hpp"

#include <algorithm>
#include <charconv>

namespace ludomultiplayer::rules {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // Yields at least one part, even for empty text, so ReadBotScript may use the first unchecked.
  // The parts are views and last only as long as the text behind them.
  while (true) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text = text.substr(at + 1);
  }
}

int IntOrZero(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "5x" and "" both give 0, which is no valid die.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Both lists are read by the same counter: an entry exists only as far as the shorter one goes.
std::size_t Entries(const BotScript& script) { return std::min(script.dice.size(), script.delays.size()); }

std::size_t EntryAfter(int counter, std::size_t entries) {
  // Entry 0 is read only after a wrap: counter 0 reads entry 1, and with 100 entries counter 99
  // reads entry 0.
  return (static_cast<std::size_t>(counter) + 1) % entries;
}

}  // namespace

RollDecision DecideRoll(const Board& board, int seat, int die, int& sixesInTurn) {
  RollDecision decision;
  if (die == 6) {
    // The caller keeps this count between rolls. The six that reaches the limit ends here, before
    // movable pawns are looked up.
    if (++sixesInTurn >= kSixesToLoseTurn) {
      decision.kind = RollDecision::Kind::ThirdSix;
      return decision;
    }
    decision.sixRollsAgain = true;
  } else {
    sixesInTurn = 0;
  }
  decision.movable = MovablePawns(board, seat, die);
  if (decision.movable.empty()) {
    decision.kind = RollDecision::Kind::NoMove;
    return decision;
  }
  const PawnRef last = decision.movable.back();
  if (decision.movable.size() == 2 && board.at(last).inJoint()) {
    // The joint is the only choice: it moves by its partner, as the devices do.
    decision.kind = RollDecision::Kind::Forced;
    // Picks the pawn that is not main, whichever of the two was listed last.
    decision.forced = board.at(last).main ? PawnRef{last.seat, board.at(last).partner} : last;
    return decision;
  }
  if (decision.movable.size() == 1) {
    decision.kind = RollDecision::Kind::Forced;
    decision.forced = last;
    return decision;
  }
  decision.kind = RollDecision::Kind::Choose;
  return decision;
}

bool BotScript::Playable() const {
  if (dice.size() < static_cast<std::size_t>(kBotScriptLength) || delays.size() < static_cast<std::size_t>(kBotScriptLength)) return false;
  return std::all_of(dice.begin(), dice.end(), [](int die) { return die >= 1 && die <= 6; });
}

BotScript ReadBotScript(std::string_view text) {
  BotScript script;
  const auto halves = Split(text, ';');
  // Splitting an empty half would give one empty part and so a false die of 0.
  if (!halves[0].empty()) {
    for (auto die : Split(halves[0], ',')) script.dice.push_back(IntOrZero(die));
  }
  if (halves.size() > 1 && !halves[1].empty()) {
    for (auto delay : Split(halves[1], ',')) script.delays.push_back(ParseDecimal(delay));
  }
  return script;
}

std::string WriteBotScript(const BotScript& script) {
  std::string text;
  for (std::size_t i = 0; i < script.dice.size(); ++i) text += (i ? "," : "") + std::to_string(script.dice[i]);
  text += ";";
  for (std::size_t i = 0; i < script.delays.size(); ++i) text += (i ? "," : "") + DecimalText(script.delays[i]);
  return text;
}

std::string DecimalText(float value) {
  // to_chars is locale-independent: a think time reads 2.4 on every device.
  char text[32];
  // Writes the shortest text that ParseDecimal turns back into the same float.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

float ParseDecimal(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0.f;
}

// Whole lists: checked at every use, in constant time (a die outside 1..6 is refused where read).
static bool LongEnough(const BotScript& script) {
  return Entries(script) >= static_cast<std::size_t>(kBotScriptLength);
}

std::optional<float> BotCounter::TakeDelay(const BotScript& script) {
  if (!LongEnough(script)) return std::nullopt;
  // From counter 0 this takes delay 1 and leaves the counter at 1, so a following Die reads entry
  // 2. A script that is too short leaves the counter unmoved.
  const float delay = script.delays[EntryAfter(counter_, Entries(script))];
  ++counter_;
  return delay;
}

std::optional<int> BotCounter::Die(const BotScript& script) const {
  if (!LongEnough(script)) return std::nullopt;
  const int die = script.dice[EntryAfter(counter_, Entries(script))];
  if (die < 1 || die > 6) return std::nullopt;
  return die;
}

}  // namespace ludomultiplayer::rules
