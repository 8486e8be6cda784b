// The family against the clock: start bank on the right, far bank on the left. The boat's own
// region takes in both seats; the far bank's region stops short of the moored boat.
#include <string>

#include "engine/media/animator.hpp"
#include "engine/ui/ui.hpp"
#include "river/camers_handler.hpp"
#include "river/level3.hpp"
#include "river/scenes.hpp"
#include "scene_parts.hpp"

namespace River {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace parts;

constexpr Vector3 kBoatAtStart{3, -4, 0}, kBoatAtFar{-3, -4, 0};
constexpr Vector3 kShortSeat{0.7f, 0.6f, 0}, kLongSeat{-0.7f, 0.6f, 0};
constexpr Vector2 kBankCentre{8.5f, -3.5f}, kBankSize{7, 4};
constexpr float kFirstSpot = 6, kSpotStep = 1.2f;

// Person 2 stands at 6 + 1.2 * 2 = 8.4, or at -8.4 on the far bank.
Vector3 Spot(int who, bool far) {
  const float x = kFirstSpot + kSpotStep * static_cast<float>(who);
  return {far ? -x : x, -3.5f, 0};
}

// Adds a looping idle and eight jumps, one for each bank, seat and move. The names carry no kind
// because each person has an Animator of their own. The seat picks the name of a leaving jump but
// not its end, which is the person's spot.
void AddJumps(engine::Animator& anim, int who) {
  anim.AddState({.name = "Idle", .length = kIdleSeconds, .loop = true});
  for (bool far : {false, true})
    for (Seat seat : {Seat::Short, Seat::Long})
      for (Move move : {Move::Board, Move::Leave}) {
        const Vector3 end = move == Move::Board ? (seat == Seat::Long ? kLongSeat : kShortSeat) : Spot(who, far);
        anim.AddState({.name = FamilyJump(far, seat, move), .length = kJumpSeconds, .atEnd = {{.localPosition = end}}});
      }
}

// Same order as kCrossers: one index picks both the object's name and its tap operation.
constexpr const char* kHandlers[5] = {"Girl", "Boy", "Mother", "Father", "Fisher"};

void BuildFamily(engine::Scene& scene, CharacterLevel3& level) {
  for (int who = 0; who < 5; ++who) {
    // CrosserIndex recognises a person by this name, both aboard and on the far bank.
    auto& person = ObjectAt(scene, kCrossers[who].name, Spot(who, false));
    Box(person, {0.8f, 1.5f}, false);
    Kinematic(person);
    auto& anim = person.AddComponent<engine::Animator>();
    AddJumps(anim, who);
    Tappable(person, level, kHandlers[who]);
    level.people[who] = &person;
    level.anims[who] = &anim;
  }
}

BoatMovement3& BuildBoat(engine::Scene& scene) {
  auto& movement = BoatBetween<BoatMovement3>(scene, kBoatAtStart, kBoatAtFar, kBankCentre, kBankSize);
  auto& boat = movement.gameObject();
  movement.timer = kLevel3Timer;
  auto& region = Box(boat, {3, 1.5f}, true);
  region.SetOffset({0, 0.6f});
  Kinematic(boat);
  auto& blocker = Hidden(ChildAt(boat, "blockerBoat", {0, 0.6f, -1}));
  Box(blocker, {3, 2}, false);
  movement.blockerBoat = &blocker;
  // Off until Go turns it on around the charge.
  auto& logic = Hidden(scene.CreateObject("logic"));
  logic.AddComponent<LogicHandler>();
  movement.logic = &logic;
  return movement;
}

}  // namespace

void BuildLevel3(engine::Scene& scene) {
  auto& zoom = Camera(scene, kZoomLevel3.out);
  auto& movement = BuildBoat(scene);
  auto& far = ObjectAt(scene, "SideCheck", {-kBankCentre.x, kBankCentre.y, 1});
  Box(far, kBankSize, true);
  auto& side = far.AddComponent<SideCheck>();

  const ZoomButtons zoomButtons{zoom, "ZoomInLevel3", "ZoomOutLevel3"};
  auto& level = OpenCanvas<CharacterLevel3>(scene, movement, &zoomButtons);
  BuildFamily(scene, level);
  auto& canvas = level.gameObject();
  auto& text = Child(canvas, "timerText").AddComponent<engine::Text>();
  // Go rewrites the text only when it charges, so the opening value is set here.
  text.text = std::to_string(kLevel3Timer);
  movement.timerText = &text;
  side.wellDone = &Panel(canvas, "wellDone", level);
  movement.gameover = &Panel(canvas, "gameover", level);
}

}  // namespace River
