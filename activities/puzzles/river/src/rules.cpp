/*
 * Holds the river's rules without touching the scene: the names of the jump states, the verdict on
 * a bank, the cost of a crossing and one step of a turn. Scenes and controllers both take the
 * names from here, so a state is registered and played under the same string.
 */
#include "river/rules.hpp"

namespace River {

std::string PuzzleJump(std::string_view kind, int number, bool boatAtFar, Seat seat, Move move) {
  std::string name(kind);
  name += "Jump" + std::to_string(number);
  if (boatAtFar) name += "OS";
  if (seat == Seat::Long) name += "Long";
  if (move == Move::Leave) name += "Rev";
  return name;
}

std::string FamilyJump(bool boatAtFar, Seat seat, Move move) {
  std::string name = seat == Seat::Long ? "LongJump" : "Jump";
  name += move == Move::Board ? "In" : "Out";
  if (boatAtFar) name += "OS";
  return name;
}

// Boarding the goat at the start bank gives GoatJumpIn, and leaving at the far bank GoatJumpInOS.
std::string AnimalJump(std::string_view kind, bool boatAtFar, Move move) {
  // At the far bank the names are mirrored: boarding there jumps "out" of the far bank.
  const bool in = (move == Move::Board) != boatAtFar;
  std::string name(kind);
  name += in ? "JumpIn" : "JumpOut";
  if (boatAtFar) name += "OS";
  return name;
}

void Sighting::See(std::string_view tag) {
  if (tag == "Tiger") tiger = true;
  if (tag == "Goat") goat = true;
  if (tag == "Carrot") carrot = true;
}

Level2Outcome JudgeStartBank(Sighting seen) {
  return {.goatEaten = seen.tiger && seen.goat, .carrotEaten = seen.carrot && seen.goat};
}

// Once latched, nothing counts as eaten, but latch and win are still judged.
Level2Outcome JudgeFarBank(Sighting seen, bool latched) {
  Level2Outcome out;
  if (!latched) out = JudgeStartBank(seen);
  out.latch = seen.carrot && seen.tiger;
  out.win = seen.carrot && seen.tiger && seen.goat;
  return out;
}

int CrosserIndex(std::string_view name) {
  for (std::size_t i = 0; i < kCrossers.size(); ++i)
    if (name == kCrossers[i].name) return static_cast<int>(i);
  return -1;
}

// The last one aboard in kCrossers order sets the cost, with no adding up; with nobody aboard the
// previous cost stands.
int CrossingCost(const std::array<bool, 5>& aboard, int previous) {
  int cost = previous;
  for (std::size_t i = 0; i < kCrossers.size(); ++i)
    if (aboard[i]) cost = kCrossers[i].cost;
  return cost;
}

TurnStep Turn(engine::Vector3 current, engine::Vector3 goal, float deltaTime) {
  // Lerp closes only part of the gap, a tenth at deltaTime 0.02, so the last 0.01 is snapped.
  if (engine::Vector3::Distance(current, goal) <= 0.01f) return {goal, true};
  return {engine::Vector3::Lerp(current, goal, deltaTime * 5), false};
}

}  // namespace River
