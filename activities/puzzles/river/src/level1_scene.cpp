// The priests-and-devils river: start bank on the right, far bank on the left, the boat between.
#include <string>
#include <utility>

#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/ui.hpp"
#include "river/camers_handler.hpp"
#include "river/level1.hpp"
#include "river/river_audio.hpp"
#include "river/scenes.hpp"
#include "river/tags.hpp"

namespace River {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr double kJumpSeconds = 0.6, kIdleSeconds = 1.0;
constexpr Vector3 kBoatAtStart{6, -10, 0}, kBoatAtFar{-6, -10, 0};
// Seat anchors in the boat's own frame; its turn carries them to the other side.
constexpr Vector3 kShortSeat{1.2f, 1, 0}, kLongSeat{-1.2f, 1, 0};
constexpr Vector2 kBankCentre{17, -8}, kBankSize{26, 10};
// Each character's spot on the start bank and on the far bank, in cast order.
constexpr Vector3 kStartSpots[kPuzzleCast] = {
    {12.62f, -9.01f, 0}, {14.5f, -9, 0}, {16.5f, -9, 0}, {21.63f, -9.7f, 0}, {23.5f, -9, 0}, {25.5f, -9, 0}};
constexpr Vector3 kFarSpots[kPuzzleCast] = {
    {-14.33f, -9.01f, 0}, {-16.5f, -9, 0}, {-18.5f, -9, 0}, {-21.6f, -9, 0}, {-23.5f, -9, 0}, {-25.5f, -9, 0}};

GameObject& Child(GameObject& parent, std::string name, Vector3 at = {}) {
  auto& child = parent.scene().CreateObject(std::move(name), parent);
  child.transform().SetLocalPosition(at);
  return child;
}

GameObject& Object(engine::Scene& scene, std::string name, Vector3 at = {}) {
  auto& object = scene.CreateObject(std::move(name));
  object.transform().SetLocalPosition(at);
  return object;
}

GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

engine::BoxCollider2D& Box(GameObject& object, Vector2 size, bool trigger) {
  auto& box = object.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return box;
}

void Kinematic(GameObject& object) {
  object.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
}

void Bind(GameObject& parent, std::string name, engine::Behaviour& target, const char* method) {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>().Bind(&target, method);
}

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
    character.AddComponent<engine::EventTrigger>().On(engine::EventTriggerType::PointerClick).Bind(&level, handler);
    level.characters[who] = &character;
    level.anims[who] = &anim;
  }
}

// The panels, the regions that show them and the sweeper of a loss.
template <class Region>
Region& BankSide(engine::Scene& scene, const char* name, float x) {
  auto& side = Hidden(Object(scene, name, {x, kBankCentre.y, 1}));
  Box(side, kBankSize, true);
  return side.AddComponent<Region>();
}

GameObject& Panel(GameObject& canvas, const char* name, CharacterLevel1& level) {
  auto& panel = Hidden(Child(canvas, name));
  panel.AddComponent<engine::Image>();
  Bind(panel, "HomeButton", level, "Home");
  Bind(panel, "RetryButton", level, "Retry");
  return panel;
}

Movement& BuildBoat(engine::Scene& scene) {
  auto& boat = Object(scene, "boat", kBoatAtStart);
  auto& movement = boat.AddComponent<Movement>();
  movement.speed = 8;
  movement.startPoint = kBoatAtStart;
  movement.target = kBoatAtFar;
  auto& blocker = Hidden(Child(boat, "boatBlocker", {0, 1, -1}));
  Box(blocker, {6, 4}, false);
  Kinematic(blocker);
  movement.boatBlocker = &blocker;
  for (auto [name, x] : {std::pair{"blocker1", kBankCentre.x}, std::pair{"blocker2", -kBankCentre.x}}) {
    auto& cover = Hidden(Object(scene, name, {x, kBankCentre.y, -1}));
    Box(cover, kBankSize, false);
    (name == std::string("blocker1") ? movement.blocker1 : movement.blocker2) = &cover;
  }
  return movement;
}

void BuildAudio(engine::Scene& scene, GameObject& canvas) {
  auto& object = scene.CreateObject("RiverAudio");
  auto& audio = object.AddComponent<RiverAudio>();
  auto& music = Child(object, "audSource1").AddComponent<engine::AudioSource>();
  music.clip = engine::MakeClip("riverMusic", 60);
  music.loop = true;
  audio.audSource1 = &music;
  audio.audSource2 = &Child(object, "audSource2").AddComponent<engine::AudioSource>();
  audio.soundOn = "soundOn";
  audio.soundOff = "soundOff";
  Bind(canvas, "soundButton", audio, "buttonPushed");
  audio.soundButton = canvas.transform().GetChild(canvas.transform().childCount() - 1).gameObject().GetComponent<engine::Image>();
  audio.soundButton->sprite = "soundOn";
}

}  // namespace

void BuildLevel1(engine::Scene& scene) {
  auto& cameraObject = Object(scene, "Main Camera", {0, 0, -10});
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = kZoomLevel1.in;
  auto& zoom = cameraObject.AddComponent<CamersHandler>();

  auto& sweep = Hidden(Object(scene, "col", {0, -8, 1}));
  Box(sweep, {60, 14}, true);
  sweep.AddComponent<GameoverColl>();
  auto& side1 = BankSide<CheckSide1>(scene, "side1", kBankCentre.x);
  auto& side2 = BankSide<CheckSide2>(scene, "side2", -kBankCentre.x);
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
  BuildAudio(scene, canvas);
  auto& wellDone = Panel(canvas, "wellDone", level);
  auto& gameOver = Panel(canvas, "gameOver", level);
  side1.gameOver = side2.gameOver = &gameOver;
  side1.col = side2.col = &sweep;
  side2.wellDone = &wellDone;
}

}  // namespace River
