// Priests and devils in the room: level 1's river, a twentieth of its size, standing upright on
// the floor where the child touches, until then hidden with its buttons.
#include "activities/photos/activity_take_screenshot.hpp"
#include "activities/photos/photo_scene_parts.hpp"
#include "activities/placement/tap_to_drop.hpp"
#include "engine/physics2d/physics_space2d.hpp"
#include "engine/scene/camera.hpp"
#include "platform/ar_planes.hpp"
#include "puzzle_river.hpp"
#include "river/level1_ar.hpp"
#include "river/scenes.hpp"

namespace River {

namespace {

using engine::GameObject;
using namespace parts;

constexpr float kRiverScale = 0.05f;
// Lifts the river so that the bottom of its banks stands on the floor.
constexpr engine::Vector3 kRiverOnFloor{0, 0.65f, 0};

// The AR camera, the raycast service, the marker and the hint; the model is the caller's.
TapToDropActivity& AddPlacer(engine::Scene& scene) {
  auto& camera = scene.CreateObject("ARCamera");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<platform::ARCamera>();
  auto& placer = scene.CreateObject("TapToDropActivity").AddComponent<TapToDropActivity>();
  placer.rayCastMgr = &scene.CreateObject("rayCastMgr").AddComponent<platform::ARRaycastManager>();
  placer.placementIndicator = &Hidden(scene.CreateObject("placementIndicator"));
  placer.noScan = &scene.CreateObject("noScan");
  auto& scan = Hidden(scene.CreateObject("scan"));
  placer.scan = &scan;
  // The photo of the placed river, shared only past the parental gate.
  ProofOfConcept::AddPhotoControl<ProofOfConcept::ActivityTakeScreenshot>(scan);
  return placer;
}

// Each character's follower, in cast order.
void AddFollowers(const PuzzleCast& cast) {
  cast.characters[0]->AddComponent<ShipFollow>();
  cast.characters[1]->AddComponent<ShipFollow1>();
  cast.characters[2]->AddComponent<ShipFollow2>();
  cast.characters[3]->AddComponent<ShipFollow3>();
  cast.characters[4]->AddComponent<ShipFollow4>();
  cast.characters[5]->AddComponent<ShipFollow5>();
}

}  // namespace

void BuildLevel1AR(engine::Scene& scene) {
  auto& placer = AddPlacer(scene);
  auto& drop = Hidden(scene.CreateObject("dropObject"));
  placer.dropObject = &drop;
  auto& river = ChildAt(drop, "river", kRiverOnFloor);
  river.transform().SetLocalScale({kRiverScale, kRiverScale, kRiverScale});
  // Its banks, boat and characters meet in the river's own plane however the placement turns it.
  river.AddComponent<engine::PhysicsSpace2D>();

  const Site site{scene, &river};
  const auto banks = BuildPuzzleBanks(site);
  banks.movement.passengers = &CharacterHandler::boatPassengerCount;
  auto& boat = banks.movement.gameObject();
  SetSeatAnchors(&ChildAt(boat, "slot1", kPuzzleShortSeat), &ChildAt(boat, "slot2", kPuzzleLongSeat));

  auto& handler = OpenCanvas<CharacterHandler>(Site{scene, &drop}, banks.movement, nullptr);
  const auto cast = BuildPuzzleCast(site, handler, {.handlerSuffix = "Jump", .boardingLandsOnSeat = false});
  AddFollowers(cast);
  handler.anims = cast.anims;
  for (const auto& anim : cast.anims) anim->SetEnabled(false);  // each tap switches its own on
  auto& canvas = handler.gameObject();
  auto& wellDone = Panel(canvas, "wellDone");
  ConnectPanels(banks, wellDone, Panel(canvas, "gameOver"));
}

}  // namespace River
