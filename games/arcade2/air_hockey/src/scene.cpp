/*
 * Builds the table, paddles, puck, sounds and menu pages in code and wires them together.
 * BuildScene calls the builders in an order that matters, since later ones take references to what
 * earlier ones made. The geometry follows from the few sizes at the top, so boundaries and walls
 * move together when one changes. Buttons reach their targets by method name, and goals are told
 * apart by tag.
 */
#include "air_hockey/scene.hpp"

#include <string>
#include <utility>
#include <vector>

#include "air_hockey/ai.hpp"
#include "air_hockey/audio_manager.hpp"
#include "air_hockey/menu_controller.hpp"
#include "air_hockey/menu_manager.hpp"
#include "air_hockey/player_controller.hpp"
#include "air_hockey/players_controller.hpp"
#include "air_hockey/puck_script.hpp"
#include "air_hockey/score_manager.hpp"
#include "air_hockey/turn_off.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui.hpp"

namespace AirHockey {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::ChildAt;
using engine::parts::TextOn;

// The playing surface is x in [-4, 4], y in [-7, 7]; each goal mouth is 3 wide, with a shallow
// pocket behind it that stays inside the off-the-table box.
constexpr float kHalfWidth = 4, kHalfLength = 7;
constexpr float kWall = 0.4f;
constexpr float kMouth = 1.5f;  // half the goal mouth
constexpr float kPuckRadius = 0.3f, kPaddleRadius = 0.5f;
// Lies between 0.5 and 6.5, the range the boundaries leave to a paddle's centre, so both paddles
// start within their limits.
constexpr float kPaddleHome = 5.5f;
constexpr float kAiTopSpeed = 5;
constexpr float kPuckTopSpeed = 20;

// On the table's plane.
engine::Vector3 At(Vector2 at) { return {at.x, at.y, 0}; }

// The place is the wall's centre and the size its full width and height.
void Wall(GameObject& table, std::string name, Vector2 at, Vector2 size) {
  ChildAt(table, std::move(name), At(at)).AddComponent<engine::BoxCollider2D>().SetSize(size);
}

// Builds one end of the table; side is 1 for the top and -1 for the bottom and mirrors every y. At
// the top the mouth is centred on 7.2 and covers y from 7 to 7.4.
void Goal(GameObject& table, const char* tag, float side) {
  const float mouthY = side * (kHalfLength + kWall / 2);
  auto& goal = ChildAt(table, tag, {0, mouthY, 0});
  // PuckScript compares this tag to decide who scored, so the texts must match there.
  goal.tag = tag;
  auto& mouth = goal.AddComponent<engine::BoxCollider2D>();
  mouth.SetSize({2 * kMouth, kWall});
  // A trigger reports the puck without stopping it, so the puck runs on into the pocket.
  mouth.SetTrigger(true);
  // Fills the end from the mouth to the outer edge of the side wall: 4 + 0.4 - 1.5 = 2.9. The left
  // piece is centred on -2.95 and spans -4.4 to -1.5.
  const float sideWidth = kHalfWidth + kWall - kMouth;
  Wall(table, std::string(tag) + "WallLeft", {-(kMouth + sideWidth / 2), mouthY}, {sideWidth, kWall});
  Wall(table, std::string(tag) + "WallRight", {kMouth + sideWidth / 2, mouthY}, {sideWidth, kWall});
  // The back starts where the mouth ends: centred on 7.45 and 0.1 thick, it covers 7.4 to 7.5.
  Wall(table, std::string(tag) + "Back", {0, side * (kHalfLength + kWall + 0.05f)}, {2 * kMouth, 0.1f});
}

// Four markers in the order a Boundary reads them: Up, Down, Left, Right.
GameObject& BoundaryHolder(GameObject& parent, std::string name, float up, float down, float left, float right) {
  auto& holder = Child(parent, std::move(name));
  ChildAt(holder, "Up", {0, up, 0});
  ChildAt(holder, "Down", {0, down, 0});
  ChildAt(holder, "Left", {left, 0, 0});
  ChildAt(holder, "Right", {right, 0, 0});
  return holder;
}

// A score painted on the table itself, beside the one of the match page.
engine::Text& TableScore(GameObject& table, std::string name, Vector2 at) {
  auto& label = ChildAt(table, std::move(name), At(at)).AddComponent<engine::Text>();
  label.text = "0";
  return label;
}

// Plain pointers to objects created in the scene, gathered so that BuildScene can hand them to the
// paddles and the computer.
struct Table {
  GameObject* root;
  GameObject* playerBoundary;  // where the lower paddle may go
  GameObject* aiBoundary;      // where the upper paddle may go
  GameObject* puckBoundary;    // the upper half, for the computer
};

Table BuildTable(engine::Scene& scene) {
  auto& table = scene.CreateObject("Table");
  // The centre at -4.2 puts the inner face exactly on x = -4. The height of 14.8 reaches past both
  // ends, so the corners are closed.
  Wall(table, "WallLeft", {-(kHalfWidth + kWall / 2), 0}, {kWall, 2 * (kHalfLength + kWall)});
  Wall(table, "WallRight", {kHalfWidth + kWall / 2, 0}, {kWall, 2 * (kHalfLength + kWall)});
  Goal(table, "AiGoal", 1);
  Goal(table, "PlayerGoal", -1);
  // Boundaries limit a paddle's centre, so its radius is taken off: 4 - 0.5 = 3.5 lets the rim
  // just touch the wall.
  const float reach = kHalfWidth - kPaddleRadius;
  auto& playerSide = Child(table, "PlayerSide");
  auto& aiSide = Child(table, "AiSide");
  // The lower centre may go from y = -6.5 to -0.5, so the rim stops at the middle line and the
  // paddle stays in its own half.
  auto& player = BoundaryHolder(playerSide, "boundaryHolder", -kPaddleRadius, -(kHalfLength - kPaddleRadius), -reach,
                                reach);
  auto& ai = BoundaryHolder(aiSide, "boundaryHolder", kHalfLength - kPaddleRadius, kPaddleRadius, -reach, reach);
  // Down is 0, the middle line: AI heads home while the puck is below it and goes for the puck
  // otherwise. The puck's radius is not taken off here.
  auto& puck = BoundaryHolder(aiSide, "puckBoundaryHolder", kHalfLength, 0, -kHalfWidth, kHalfWidth);
  return {&table, &player, &ai, &puck};
}

engine::Rigidbody2D& BuildPuck(engine::Scene& scene) {
  auto& puck = scene.CreateObject("Puck");
  auto& sprite = puck.AddComponent<engine::Image>();
  sprite.sprite = "Puck";
  sprite.color = {0.9f, 0.1f, 0.1f, 1};
  puck.AddComponent<engine::CircleCollider2D>().SetRadius(kPuckRadius);
  auto& body = puck.AddComponent<engine::Rigidbody2D>();
  // The table is seen from above, so gravity must not pull the puck toward the lower goal.
  body.SetGravityScale(0);
  body.SetFreezeRotation(true);
  body.SetMaterial({0, 0.9f});
  // The cap used by FixedUpdate, in units per second.
  puck.AddComponent<PuckScript>().maxSpeed = kPuckTopSpeed;
  return body;
}

// Both paddles are built alike with a finger controller; the upper one gets its AI afterwards in
// BuildScene.
PlayerController& Paddle(engine::Scene& scene, const char* name, float y, GameObject& boundary,
                         PlayersController& players) {
  auto& paddle = engine::parts::ObjectAt(scene, name, {0, y, 0});
  paddle.AddComponent<engine::Image>().sprite = "Paddle";
  paddle.AddComponent<engine::CircleCollider2D>().SetRadius(kPaddleRadius);
  auto& body = paddle.AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not pushed by the puck's hits, so the paddle goes just where it is moved.
  body.SetBodyType(engine::BodyType2D::Kinematic);
  auto& finger = paddle.AddComponent<PlayerController>();
  finger.boundaryHolder = &boundary;
  finger.Controller = &players;
  return finger;
}

AudioManager& BuildAudio(engine::Scene& scene) {
  auto& object = scene.CreateObject("AudioManager");
  auto& audio = object.AddComponent<AudioManager>();
  audio.puckCollision = engine::MakeClip("puckCollision", 0.2);
  audio.goal = engine::MakeClip("goal", 1.5);
  audio.startGame = engine::MakeClip("startGame", 1);
  audio.gameAudio = &Child(object, "gameAudio").AddComponent<engine::AudioSource>();
  // Music has its own source, apart from the one that plays the one-shot sounds.
  auto& music = Child(object, "bgAudio").AddComponent<engine::AudioSource>();
  music.clip = engine::MakeClip("bgMusic", 60);
  music.loop = true;
  audio.bgAudio = &music;
  audio.uiAudio = &Child(object, "uiAudio").AddComponent<engine::AudioSource>();
  audio.soundOn = "soundOn";
  audio.soundOff = "soundOff";
  return audio;
}

// The method is found by its text, so it has to be a name the target registers in Describe;
// renaming one means changing it here too.
void Bind(engine::Button& button, engine::Behaviour& target, const char* method) { button.Bind(&target, method); }

// The first page (title, play, quit, sound) and the players page.
void BuildMainUI(GameObject& canvas, MenuManager& menus, MenuController& pages, AudioManager& audio) {
  auto& mainUI = Child(canvas, "mainUI");
  menus.mainUI = &mainUI;
  // The first page has no panel of its own. Its items are listed one by one so that PlayersMenu
  // can hide them while mainUI, which also holds the second page, stays shown.
  pages.firstMenu.emplace_back(&TextOn(mainUI, "Title", "AIR HOCKEY").gameObject());
  auto& play = ButtonOn(mainUI, "PlayButton");
  Bind(play, pages, "PlayersMenu");
  pages.firstMenu.emplace_back(&play.gameObject());
  auto& quit = ButtonOn(mainUI, "QuitButton");
  Bind(quit, pages, "Quit");
  pages.firstMenu.emplace_back(&quit.gameObject());
  auto& sound = ButtonOn(mainUI, "Sound");
  Bind(sound, audio, "CheckAudio");
  // CheckAudio swaps the picture on this image between soundOn and soundOff.
  audio.Sound = sound.gameObject().GetComponent<engine::Image>();
  pages.firstMenu.emplace_back(&sound.gameObject());

  // Being a child of mainUI, this page disappears with it when a match starts.
  auto& second = Child(mainUI, "secondMenu", false);
  pages.secondMenu = &second;
  Bind(ButtonOn(second, "OnePlayerButton"), menus, "OnePlayer");
  Bind(ButtonOn(second, "TwoPlayerButton"), menus, "TwoPlayer");
  Bind(ButtonOn(second, "BackButton"), pages, "MainMenu");
}

// Retry and Home serve the puck again from the paddles' own places; Home also brings back the
// first page over a still table.
void BindRestarts(GameObject& panel, MenuManager& menus, std::vector<PlayerController*> paddles, bool resumes) {
  auto& retry = ButtonOn(panel, "RetryButton");
  Bind(retry, menus, "Retry");
  // Retry does not hide the pause page, so there a second binding does. The game over page needs
  // none, as ResetMatch hides it.
  if (resumes) Bind(retry, menus, "ResumeGame");
  auto& home = ButtonOn(panel, "HomeButton");
  Bind(home, menus, "Home");
  // The listener outlives this function, so it holds a Ref that can be tested in place of a plain
  // reference to the manager.
  home.AddListener([menus = engine::Ref<MenuManager>(menus)] {
    if (!menus) return;
    // The game over page is missing from this list because Home has it hidden through ResetMatch.
    for (const auto& panel : {menus->gameMenu, menus->pauseMenu})
      if (panel) panel->SetActive(false);
    if (menus->mainUI) menus->mainUI->SetActive(true);
  });
  // MenuManager knows no paddles, so their return to the starting places is bound to the buttons
  // directly.
  for (auto* paddle : paddles) {
    Bind(retry, *paddle, "ResetPosition");
    Bind(home, *paddle, "ResetPosition");
  }
}

void BuildMatchUI(GameObject& canvas, MenuManager& menus, ScoreManager& scores,
                  const std::vector<PlayerController*>& paddles) {
  auto& game = Child(canvas, "gameMenu", false);
  menus.gameMenu = &game;
  Bind(ButtonOn(game, "PauseButton"), menus, "PauseGame");
  // These two labels belong to the match page; the pair on the table is set in BuildScene.
  scores.aiText = &TextOn(game, "aiText", "0");
  scores.playerTxt = &TextOn(game, "playerTxt", "0");

  auto& pause = Child(canvas, "pauseMenu", false);
  menus.pauseMenu = &pause;
  Bind(ButtonOn(pause, "ResumeButton"), menus, "ResumeGame");
  BindRestarts(pause, menus, paddles, true);

  auto& over = Child(canvas, "gameOverMenu", false);
  menus.gameOverMenu = &over;
  // Pairs each field of the manager with the name that serves as both child name and sprite, so
  // one loop creates the images and fills the fields.
  const std::pair<engine::Ref<GameObject>*, const char*> images[] = {
      {&menus.p1, "p1"}, {&menus.p1Win, "p1Win"}, {&menus.p2, "p2"}, {&menus.p2Win, "p2Win"}};
  for (auto [field, name] : images) {
    auto& image = Child(over, name);
    image.AddComponent<engine::Image>().sprite = name;
    *field = &image;
  }
  menus.player1Score = &TextOn(over, "player1Score", "0");
  menus.player2Score = &TextOn(over, "player2Score", "0");
  menus.gameOverText = &TextOn(over, "gameOverText", "");
  BindRestarts(over, menus, paddles, false);

  // The goal banner; a tap dismisses it.
  auto& banner = Child(canvas, "scored", false);
  menus.scored = &banner;
  TextOn(banner, "Text", "GOAL !!!");
  auto& dismiss = banner.AddComponent<engine::Button>();
  // OffButton hides the object its script sits on, so the script must be on the banner itself.
  dismiss.Bind(&banner.AddComponent<TurnOff>(), "OffButton");
}

}  // namespace

void BuildScene(engine::Scene& scene) {
  engine::parts::OrthographicCamera(scene, kCameraSize);
  const Table table = BuildTable(scene);
  auto& scores = scene.CreateObject("ScoreManager").AddComponent<ScoreManager>();
  // Placed just above and below the middle line, each score on its own side's half.
  scores.aiTxt = &TableScore(*table.root, "aiTxt", {-3, 1});
  scores.plyrTxt = &TableScore(*table.root, "plyrTxt", {-3, -1});

  auto& puck = BuildPuck(scene);
  auto& players = scene.CreateObject("PlayersController").AddComponent<PlayersController>();
  auto& lower = Paddle(scene, "Player", -kPaddleHome, *table.playerBoundary, players);
  auto& upper = Paddle(scene, "AiPlayer", kPaddleHome, *table.aiBoundary, players);
  // MultiPlayerClicked looks for both PlayerController and AI on this object, so both must sit on
  // it.
  players.AiPlayer = &upper.gameObject();
  auto& ai = upper.gameObject().AddComponent<AI>();
  ai.MaxMovementSpeed = kAiTopSpeed;
  ai.puck = &puck;
  // The same holder limits the upper paddle's finger controller, so a computer and a second person
  // get the same room.
  ai.playerBoundaryHolder = table.aiBoundary;
  ai.puckBoundaryHolder = table.puckBoundary;

  auto& audio = BuildAudio(scene);
  auto& canvas = scene.CreateObject("Canvas");
  auto& menus = scene.CreateObject("MenuManager").AddComponent<MenuManager>();
  auto& pages = scene.CreateObject("MenuController").AddComponent<MenuController>();
  BuildMainUI(canvas, menus, pages, audio);
  // Both paddles are passed on so that either restart button resets them together.
  BuildMatchUI(canvas, menus, scores, {&lower, &upper});
}

}  // namespace AirHockey
