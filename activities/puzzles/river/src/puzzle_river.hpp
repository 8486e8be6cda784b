#pragma once
// Level 1's river, built for the screen and again for the room: the banks with their regions and
// covers, the loss sweeper, the boat, and the six characters with their jumps and taps.
#include <array>

#include "engine/media/animator.hpp"
#include "river/level1.hpp"
#include "scene_parts.hpp"

namespace River::parts {

struct PuzzleBanks {
  Movement& movement;
  CheckSide1& side1;
  CheckSide2& side2;
  engine::GameObject& sweep;
};
PuzzleBanks BuildPuzzleBanks(const Site& site);

struct CastStyle {
  const char* handlerSuffix;  // after "Devil1": the controller's tap operation
  // On the screen a rider is the boat's child and its boarding jump lands it on its seat; in the
  // room its follower holds it there, so the jump leaves it where it is.
  bool boardingLandsOnSeat;
};
struct PuzzleCast {
  std::array<engine::Ref<engine::GameObject>, kPuzzleCast> characters;
  std::array<engine::Ref<engine::Animator>, kPuzzleCast> anims;
};
PuzzleCast BuildPuzzleCast(const Site& site, engine::Behaviour& controller, CastStyle style);

// The win panel on the far bank's region, the loss panel and the sweeper on both.
void ConnectPanels(const PuzzleBanks& banks, engine::GameObject& wellDone, engine::GameObject& gameOver);

// The seats in the boat's own frame; its turn carries them to the other side.
inline constexpr engine::Vector3 kPuzzleShortSeat{1.2f, 1, 0}, kPuzzleLongSeat{-1.2f, 1, 0};

}  // namespace River::parts
