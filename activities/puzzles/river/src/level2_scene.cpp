// Tiger, goat and carrot: start bank on the right, far bank on the left. The bank regions stop
// short of the moored boat, so a passenger is on neither bank.
#include <string>

#include "engine/media/animator.hpp"
#include "river/camers_handler.hpp"
#include "river/level2.hpp"
#include "river/scenes.hpp"
#include "river/tags.hpp"
#include "scene_parts.hpp"

namespace River {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace parts;

constexpr Vector3 kBoatAtStart{2.5f, -3, 0}, kBoatAtFar{-2.5f, -3, 0};
constexpr Vector3 kSeat{0, 0.5f, 0};  // in the boat's own frame
// The start region spans x 4 to 10: it holds the spots at 5, 6.5 and 8 and misses the boat at 2.5.
// Moving one of these numbers means checking the others.
constexpr Vector2 kBankCentre{7, -2.5f}, kBankSize{6, 4};
constexpr Vector3 kStartSpots[3] = {{5, -2.5f, 0}, {6.5f, -2.5f, 0}, {8, -2.5f, 0}};
constexpr Vector3 kFarSpots[3] = {{-5, -2.5f, 0}, {-6.5f, -2.5f, 0}, {-8, -2.5f, 0}};

// Gives one animal its looping idle and four jumps, one for each pair of bank and move. A boarding
// jump ends in the boat's frame because Ride has made the animal the boat's child; a leaving one
// ends on a bank spot because that parent is gone. The goat, who 1, leaving at the far bank ends
// at x -6.5.
void AddJumps(engine::Animator& anim, const std::string& kind, int who) {
  anim.AddState({.name = kind + "Idle", .length = kIdleSeconds, .loop = true});
  for (bool far : {false, true})
    for (Move move : {Move::Board, Move::Leave}) {
      const Vector3 end = move == Move::Board ? kSeat : (far ? kFarSpots[who] : kStartSpots[who]);
      anim.AddState({.name = AnimalJump(kind, far, move), .length = kJumpSeconds, .atEnd = {{.localPosition = end}}});
    }
}

// The index follows kAnimalCast, as do the spots and the level's arrays, so a new order must be
// made in all of them.
void AddTag(GameObject& character, int who) {
  if (who == 0) character.AddComponent<ThisIsCarrot>();
  if (who == 1) character.AddComponent<ThisIsGoat>();
  if (who == 2) character.AddComponent<ThisisTiger>();
}

void BuildCast(engine::Scene& scene, CharacterLevel2& level) {
  for (int who = 0; who < 3; ++who) {
    const std::string kind = kAnimalCast[who];
    std::string name = kind;
    name[0] = static_cast<char>(name[0] - 'A' + 'a');  // carrot, goat, tiger
    auto& character = ObjectAt(scene, name, kStartSpots[who]);
    AddTag(character, who);
    Box(character, {1, 1.5f}, false);
    Kinematic(character);
    auto& anim = character.AddComponent<engine::Animator>();
    AddJumps(anim, kind, who);
    // The kind doubles as the name of the tap operation on the controller.
    Tappable(character, level, kind);
    level.characters[who] = &character;
    level.anims[who] = &anim;
  }
}


}  // namespace

void BuildLevel2(engine::Scene& scene) {
  auto& zoom = Camera(scene, kZoomLevel2.out);
  // The boat comes first because OpenCanvas needs it, and the panels come after the canvas that
  // holds them.
  auto& movement = BoatBetween<BoatMovementLevel2>(scene, kBoatAtStart, kBoatAtFar, kBankCentre, kBankSize);
  auto& boat = movement.gameObject();
  // A child of the boat, so it travels along; Go shows it and Arrived hides it.
  auto& blocker = Hidden(ChildAt(boat, "blockerBoat", {0, 0.5f, -1}));
  Box(blocker, {2, 2}, false);
  movement.blockerBoat = &blocker;
  auto& side1 = BankSide<Side1Level2>(scene, "side1", kBankCentre, kBankSize);
  auto& side2 = BankSide<Side2Level2>(scene, "side2", {-kBankCentre.x, kBankCentre.y}, kBankSize);
  movement.side1 = &side1.gameObject();
  movement.side2 = &side2.gameObject();
  auto& smokeCarrot = Hidden(scene.CreateObject("smokeCarrot"));
  auto& smokeGoat = Hidden(scene.CreateObject("smokeGoat"));

  const ZoomButtons zoomButtons{zoom, "ZoomInLevel2", "ZoomOutLevel2"};
  auto& level = OpenCanvas<CharacterLevel2>(scene, movement, &zoomButtons);
  BuildCast(scene, level);
  auto& canvas = level.gameObject();
  auto& wellDone = Panel(canvas, "wellDone", level);
  auto& gameover = Panel(canvas, "gameover", level);
  side1.smokeCarrot = &smokeCarrot;
  side1.smokeGoat = &smokeGoat;
  side1.gameover = &gameover;
  side2.smokeCarrot = &smokeCarrot;
  side2.smokeGoat = &smokeGoat;
  side2.gameover = &gameover;
  // Only the far bank gets the win panel, since Side2Level2 alone reacts to a win.
  side2.wellDone = &wellDone;
}

}  // namespace River
