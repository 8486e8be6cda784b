// The priests-and-devils river: start bank on the right, far bank on the left, the boat between.
#include "puzzle_river.hpp"

#include <string>

#include "river/tags.hpp"

namespace River::parts {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr Vector3 kBoatAtStart{6, -10, 0}, kBoatAtFar{-6, -10, 0};
// The start region spans x 4 to 30, so the boat moored at 6 is inside it and its riders still
// overlap the bank beside them.
constexpr Vector2 kBankCentre{17, -8}, kBankSize{26, 10};
// Each character's spot on the start bank and on the far bank, in cast order.
constexpr Vector3 kStartSpots[kPuzzleCast] = {
    {12.62f, -9.01f, 0}, {14.5f, -9, 0}, {16.5f, -9, 0}, {21.63f, -9.7f, 0}, {23.5f, -9, 0}, {25.5f, -9, 0}};
// Not a mirror of the start spots: the first is 12.62 there and -14.33 here, so each list is
// edited by itself.
constexpr Vector3 kFarSpots[kPuzzleCast] = {
    {-14.33f, -9.01f, 0}, {-16.5f, -9, 0}, {-18.5f, -9, 0}, {-21.6f, -9, 0}, {-23.5f, -9, 0}, {-25.5f, -9, 0}};

// Every jump of one character: leaving states end on its spot, boarding states on its seat when
// the style says so.
void AddJumps(engine::Animator& anim, const CastMember& member, int who, CastStyle style) {
  anim.AddState({.name = std::string(member.kind) + "Idle", .length = kIdleSeconds, .loop = true});
  for (bool far : {false, true})
    for (Seat seat : {Seat::Short, Seat::Long})
      for (Move move : {Move::Board, Move::Leave}) {
        // The far, long, leaving jump of devil 1 is called DevilJump1OSLongRev. The seat changes
        // the name of a leaving jump but not the spot it ends on.
        engine::AnimatorState jump{.name = PuzzleJump(member.kind, member.number, far, seat, move),
                                   .length = kJumpSeconds};
        if (move == Move::Leave)
          jump.atEnd = {{.localPosition = far ? kFarSpots[who] : kStartSpots[who]}};
        else if (style.boardingLandsOnSeat)
          jump.atEnd = {{.localPosition = seat == Seat::Long ? kPuzzleLongSeat : kPuzzleShortSeat}};
        anim.AddState(std::move(jump));
      }
}

}  // namespace

// Builds all but the panels, which hang on a canvas that needs the boat first; ConnectPanels adds
// them later. Site lets the same numbers serve the scene itself or a scaled parent.
PuzzleBanks BuildPuzzleBanks(const Site& site) {
  auto& sweep = Hidden(site.Make("col", {0, -8, 1}));
  // Spans x -30 to 30, which takes in both bank regions and the water between.
  Box(sweep, {60, 14}, true);
  sweep.AddComponent<GameoverColl>();
  auto& side1 = BankSide<CheckSide1>(site, "side1", kBankCentre, kBankSize);
  auto& side2 = BankSide<CheckSide2>(site, "side2", {-kBankCentre.x, kBankCentre.y}, kBankSize);
  auto& movement = BoatBetween<Movement>(site, kBoatAtStart, kBoatAtFar, kBankCentre, kBankSize);
  auto& blocker = Hidden(ChildAt(movement.gameObject(), "boatBlocker", {0, 1, -1}));
  Box(blocker, {6, 4}, false);
  Kinematic(blocker);
  movement.boatBlocker = &blocker;
  movement.side1 = &side1.gameObject();
  movement.side2 = &side2.gameObject();
  return {movement, side1, side2, sweep};
}

// The index into kPuzzleCastTable is also the index of the spots and of the returned arrays, so a
// caller can pair characters with followers by position.
PuzzleCast BuildPuzzleCast(const Site& site, engine::Behaviour& controller, CastStyle style) {
  PuzzleCast cast;
  for (int who = 0; who < kPuzzleCast; ++who) {
    const CastMember& member = kPuzzleCastTable[who];
    auto& character = site.Make(member.object, kStartSpots[who]);
    const bool devil = std::string(member.kind) == "Devil";
    if (devil)
      character.AddComponent<ThisIsDevil>();
    else
      character.AddComponent<ThisIsPriest>();
    Box(character, {1.5f, 3}, false);
    Kinematic(character);
    auto& anim = character.AddComponent<engine::Animator>();
    AddJumps(anim, member, who, style);
    if (!devil) Hidden(Child(character, "effect"));
    // With the suffixes in use, devil 1's operation is Devil1 on the screen and Devil1Jump in the
    // room.
    Tappable(character, controller, std::string(member.kind) + std::to_string(member.number) + style.handlerSuffix);
    cast.characters[who] = &character;
    cast.anims[who] = &anim;
  }
  return cast;
}

// Comes last, when the canvas and its panels exist.
void ConnectPanels(const PuzzleBanks& banks, GameObject& wellDone, GameObject& gameOver) {
  banks.side1.gameOver = banks.side2.gameOver = &gameOver;
  banks.side1.col = banks.side2.col = &banks.sweep;
  banks.side2.wellDone = &wellDone;
}

}  // namespace River::parts
