#pragma once
// The rules every river level shares, as small functions over plain values, so that the three
// level controllers, the boats and the AR handler decide the same way and the tables test them.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/vector.hpp"

namespace River {

// Where a character is. (boarded, far): (false, false) start bank, (true, false) in the boat,
// (true, true) far bank; (false, true) never occurs.
struct Place {
  bool boarded = false;
  bool far = false;
  friend bool operator==(Place, Place) = default;
};

enum class Move { Board, Leave };

// Which move a tap asks for, by the bank the boat is at (`boatAtFar` is the boat's reachedPoint).
constexpr Move MoveFor(bool boatAtFar, Place at) {
  if (boatAtFar) return at.far ? Move::Board : Move::Leave;
  return at.boarded ? Move::Leave : Move::Board;
}

// The place after a move made at the boat's bank.
constexpr Place After(Move move, bool boatAtFar, Place at) {
  if (boatAtFar)
    at.far = move == Move::Leave;
  else
    at.boarded = move == Move::Board;
  return at;
}

// One more passenger; over capacity the count goes back to the capacity and the boarding fails.
constexpr bool TryBoard(int& count, int capacity) {
  if (++count > capacity) {
    count = capacity;
    return false;
  }
  return true;
}

// The seat indicator ("BoatSeat") says where the next passenger sits: 1 the long seat, 0 or 2
// the short one. It is one value, not an occupancy record.
enum class Seat { Short, Long };
struct SeatChoice {
  Seat seat;
  int indicator;  // the value after this boarding
};
constexpr SeatChoice BoardingSeat(int indicator) {
  return indicator == 1 ? SeatChoice{Seat::Long, 2} : SeatChoice{Seat::Short, 1};
}
constexpr int IndicatorAfterLeaving(Seat from) { return from == Seat::Long ? 1 : 2; }

inline constexpr const char* kSeatKey = "BoatSeat";
inline constexpr const char* kLevel2LockKey = "Level2Lock";
inline constexpr const char* kLevel3LockKey = "Level3Lock";

// What differs between the levels' tap handling.
struct LevelRules {
  int capacity;
  double guardSeconds;  // 0: no guard
  double idleSeconds;   // after every jump
};
inline constexpr LevelRules kLevel1{2, 1.0, 1.0};
inline constexpr LevelRules kLevel2{1, 1.2, 0.7};
inline constexpr LevelRules kLevel3{2, 1.0, 1.0};
inline constexpr LevelRules kLevel1AR{2, 0.0, 1.0};

// Level 1's jump states: "DevilJump2OSLongRev" is devil 2 leaving the long seat onto the far bank.
std::string PuzzleJump(std::string_view kind, int number, bool boatAtFar, Seat seat, Move move);
// Level 3's jump states, the same on every person: "LongJumpInOS" boards the long seat at the far bank.
std::string FamilyJump(bool boatAtFar, Seat seat, Move move);
// Level 2's jump states for "Carrot", "Goat" or "Tiger" (one place, no seats).
std::string AnimalJump(std::string_view kind, bool boatAtFar, Move move);

// Level 1: a bank region's judgement of its counts.
enum class Verdict { None, Lost, Won };
constexpr Verdict JudgeBank(int priests, int devils, bool farBank) {
  if (priests > 0 && priests < devils) return Verdict::Lost;
  if (farBank && devils == 3 && priests == 3) return Verdict::Won;
  return Verdict::None;
}

// Level 2: what a region has seen since it was last armed, and what that sighting sets off.
struct Sighting {
  bool tiger = false, goat = false, carrot = false;
  void See(std::string_view tag);
};
struct Level2Outcome {
  bool goatEaten = false, carrotEaten = false, latch = false, win = false;
  friend bool operator==(Level2Outcome, Level2Outcome) = default;
};
Level2Outcome JudgeStartBank(Sighting seen);
Level2Outcome JudgeFarBank(Sighting seen, bool latched);

// Level 3: who crosses at what cost; a crossing costs its slowest registered person.
struct Crosser {
  const char* name;  // the person's object name
  int cost;
};
inline constexpr std::array<Crosser, 5> kCrossers{{
    {"Girl", 1}, {"Boy", 3}, {"Mother", 6}, {"Father", 8}, {"Fisherman", 12}}};
int CrosserIndex(std::string_view name);  // -1 for anyone else
// With nobody registered the previous cost stands.
int CrossingCost(const std::array<bool, 5>& aboard, int previous);
struct Charge {
  int timer;
  bool lost;
};
constexpr Charge ChargeTimer(int timer, int cost) {
  const int left = timer - cost;
  return left < 0 ? Charge{0, true} : Charge{left, false};
}
inline constexpr int kLevel3Timer = 30;

// Where the level's Home button leads, by the stage that opened the activity.
constexpr const char* HomeScene(int stageNo) {
  return stageNo == 3 ? "MenuUI1" : stageNo == 13 ? "MenuUI2" : "MenuUI";
}

// The boat turns by blending its Euler angles towards the goal, snapping on within 0.01.
struct TurnStep {
  engine::Vector3 angles;
  bool done;
};
TurnStep Turn(engine::Vector3 current, engine::Vector3 goal, float deltaTime);
inline constexpr engine::Vector3 kFacingFar{0, 180, 0}, kFacingStart{0, 0, 0};
inline constexpr double kDepartDelay = 0.7;  // Go to Move()

}  // namespace River
