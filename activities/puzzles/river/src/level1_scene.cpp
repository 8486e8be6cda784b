// The priests-and-devils river: start bank on the right, far bank on the left, the boat between.
#include <string>

#include "engine/media/animator.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "river/camers_handler.hpp"
#include "river/level1.hpp"
#include "river/scenes.hpp"
#include "river/tags.hpp"
#include "scene_parts.hpp"

namespace River {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace parts;

constexpr Vector3 kBoatAtStart{6, -10, 0}, kBoatAtFar{-6, -10, 0};
// Seat anchors in the boat's own frame; its turn carries them to the other side.
constexpr Vector3 kShortSeat{1.2f, 1, 0}, kLongSeat{-1.2f, 1, 0};
constexpr Vector2 kBankCentre{17, -8}, kBankSize{26, 10};
// Each character's spot on the start bank and on the far bank, in cast order.
constexpr Vector3 kStartSpots[kPuzzleCast] = {
    {12.62f, -9.01f, 0}, {14.5f, -9, 0}, {16.5f, -9, 0}, {21.63f, -9.7f, 0}, {23.5f, -9, 0}, {25.5f, -9, 0}};
constexpr Vector3 kFarSpots[kPuzzleCast] = {
    {-14.33f, -9.01f, 0}, {-16.5f, -9, 0}, {-18.5f, -9, 0}, {-21.6f, -9, 0}, {-23.5f, -9, 0}, {-25.5f, -9, 0}};

// Every jump of one character: boarding states end on their seat, leaving states on its spot.
void AddJumps(engine::Animator& anim, const CastMember& member, int who) {
  anim.AddState({.name = std::string(member.kind) + "Idle", .length = kIdleSeconds, .loop = true});
  for (bool far : {false, true})
    for (Seat seat : {Seat::Short, Seat::Long})
      for (Move move : {Move::Board, Move::Leave}) {
        const Vector3 end = move == Move::Board ? (seat == Seat::Long ? kLongSeat : kShortSeat)
                                                : (far ? kFarSpots[who] : kStartSpots[who]);
        anim.AddState({.name = PuzzleJump(member.kind, member.number, far, seat, move),
                       .length = kJumpSeconds,
                       .atEnd = {{.localPosition = end}}});
      }
}

void BuildCast(engine::Scene& scene, CharacterLevel1& level) {
  for (int who = 0; who < kPuzzleCast; ++who) {
    const CastMember& member = kPuzzleCastTable[who];
    auto& character = Object(scene, member.object, kStartSpots[who]);
    if (std::string(member.kind) == "Devil")
      character.AddComponent<ThisIsDevil>();
    else
      character.AddComponent<ThisIsPriest>();
    Box(character, {1.5f, 3}, false);
    Kinematic(character);
    auto& anim = character.AddComponent<engine::Animator>();
    AddJumps(anim, member, who);
    if (member.kind == std::string("Priest")) Hidden(Child(character, "effect"));
    const std::string handler = std::string(member.kind) + std::to_string(member.number);
    Tappable(character, level, handler);
    level.characters[who] = &character;
    level.anims[who] = &anim;
  }
}


Movement& BuildBoat(engine::Scene& scene) {
  auto& movement = BoatBetween<Movement>(scene, kBoatAtStart, kBoatAtFar, kBankCentre, kBankSize);
  auto& blocker = Hidden(Child(movement.gameObject(), "boatBlocker", {0, 1, -1}));
  Box(blocker, {6, 4}, false);
  Kinematic(blocker);
  movement.boatBlocker = &blocker;
  return movement;
}

}  // namespace

void BuildLevel1(engine::Scene& scene) {
  auto& zoom = Camera(scene, kZoomLevel1.in);

  auto& sweep = Hidden(Object(scene, "col", {0, -8, 1}));
  Box(sweep, {60, 14}, true);
  sweep.AddComponent<GameoverColl>();
  auto& side1 = BankSide<CheckSide1>(scene, "side1", kBankCentre, kBankSize);
  auto& side2 = BankSide<CheckSide2>(scene, "side2", {-kBankCentre.x, kBankCentre.y}, kBankSize);
  auto& movement = BuildBoat(scene);
  movement.side1 = &side1.gameObject();
  movement.side2 = &side2.gameObject();

  auto& canvas = scene.CreateObject("Canvas");
  auto& level = canvas.AddComponent<CharacterLevel1>();
  level.boat = &movement.gameObject();
  BuildCast(scene, level);
  Bind(canvas, "GoButton", movement, "Go");
  Bind(canvas, "ZoomInButton", zoom, "ZoomIn");
  Bind(canvas, "ZoomOutButton", zoom, "ZoomOut");
  Audio(scene, canvas);
  auto& wellDone = Panel(canvas, "wellDone", level);
  auto& gameOver = Panel(canvas, "gameOver", level);
  side1.gameOver = side2.gameOver = &gameOver;
  side1.col = side2.col = &sweep;
  side2.wellDone = &wellDone;
}

}  // namespace River
