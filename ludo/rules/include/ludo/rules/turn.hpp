#pragma once
// A turn's decisions after a die is shown, and the shared bot script ("bt") that every device
// and the referee consume in the same order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ludo/rules/moves.hpp"

namespace ludomultiplayer::rules {

inline constexpr int kSixesToLoseTurn = 3;

struct RollDecision {
  enum class Kind {
    ThirdSix,  // the turn ends after the third 6, nothing moves
    NoMove,    // nothing can move: the turn ends
    Forced,    // one choice (one pawn, or a joint): `forced` moves at once
    Choose,    // the player taps one of `movable`; a bot takes BestPawn
  };
  Kind kind = Kind::NoMove;
  std::vector<PawnRef> movable;
  PawnRef forced;
  bool sixRollsAgain = false;  // a 6 gives another roll after the move
};

// `sixesInTurn` counts the turn's consecutive 6s and is updated here.
RollDecision DecideRoll(const Board& board, int seat, int die, int& sixesInTurn);

// "bt": 100 dice and 100 think times. Bots only play from a whole script.
inline constexpr int kBotScriptLength = 100;
struct BotScript {
  std::vector<int> dice;
  std::vector<float> delays;
  bool Playable() const;  // at least kBotScriptLength of each, every die 1..6
};
// Fields that are not numbers read as 0 (and so make the script unplayable).
BotScript ReadBotScript(std::string_view text);
std::string WriteBotScript(const BotScript& script);
// A float with a decimal point, read back the same on every device.
std::string DecimalText(float value);
float ParseDecimal(std::string_view text);

// The bot counter: a bot's think time or die is entry (counter + 1) mod n of the lists. Nothing
// from a script that is not playable (no modulo by zero, no reading past a short list).
class BotCounter {
 public:
  explicit BotCounter(int counter = 0) : counter_(counter) {}
  // The think time before a bot's throw or chosen move; the counter then advances.
  std::optional<float> TakeDelay(const BotScript& script);
  // The die of the bot's throw (the counter stays).
  std::optional<int> Die(const BotScript& script) const;
  int value() const { return counter_; }

 private:
  int counter_;
};

}  // namespace ludomultiplayer::rules
