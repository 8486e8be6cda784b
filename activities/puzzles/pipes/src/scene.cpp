// The pipe puzzle's scenes.
//   HomeScene        Canvas/PlayButton, PacksButton, SoundButton, RateButton, ShareButton,
//                    ExitButton, GenericDialog/ExitDialog (YesButton, NoButton); ParentLock
//   Level scenes     Tiles/Tile_<column>_<row>, Brush, Canvas/LevelText, HomeButton, RestartButton,
//                    PauseButton, PausePanel/ResumeButton; the dialogs LevelCompletedDialog (or
//                    LevelCompletedGameOver in "Level10") and GenericDialog under Canvas
//   SelectPackScene  Canvas/ButtonsPanel/PackButton<p> (Locked, PackCompleted, PackName), BackButton
//   SelectLevel      Canvas/Buttons-Panel/LevelButton<n> (LockImage, Text), BackButton
#include <functional>
#include <string>
#include <utility>

#include "engine/core/run.hpp"
#include "engine/media/audio.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "pipes/board.hpp"
#include "pipes/game_manager.hpp"
#include "pipes/generic_dialog.hpp"
#include "pipes/layouts.hpp"
#include "pipes/level_loader.hpp"
#include "pipes/level_manager.hpp"
#include "pipes/scenes.hpp"
#include "pipes/select_lists.hpp"
#include "pipes/sound.hpp"
#include "pipes/tile.hpp"
#include "shell/parent_lock_panel.hpp"

namespace pipes {

namespace {

using engine::GameObject;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::SetsActiveOnPress;
using engine::parts::TextOn;

constexpr float kCameraSize = 7;
constexpr const char* kCompletedTemplate = "LevelCompletedDialog";
constexpr const char* kGameOverTemplate = "LevelCompletedGameOver";
constexpr const char* kGenericTemplate = "GenericDialog";
constexpr const char* kPackButtonTemplate = "PackButton";
constexpr const char* kLevelButtonTemplate = "LevelButton";
// Used both as the picture's side in pixels and as its pixels per unit, so a pipe covers one world
// unit, the same as its collider and the grid step.
constexpr int kSpritePixels = 100;
const engine::Color kCameraColor{0.09f, 0.14f, 0.22f, 1};

// The persistent GameManager of the moment, found as the control is pressed: a scene's own copy
// gives way to the one that came before it.
void OnManager(engine::Button& button, void (GameManager::*operation)()) {
  // With no manager alive at the press, the button does nothing.
  button.AddListener([operation] {
    if (auto* manager = GameManager::instance->Get()) (manager->*operation)();
  });
}

GameObject& Panel(GameObject& parent, std::string name, bool active = true) {
  auto& panel = Child(parent, std::move(name), active);
  auto& shape = panel.AddComponent<engine::RectShape>();
  // Anchors at opposite corners stretch the panel over its whole parent.
  shape.anchorMin = {0, 0};
  shape.anchorMax = {1, 1};
  panel.AddComponent<engine::Image>();
  return panel;
}

// ---- templates

void BuildGenericDialog(GameObject& root) {
  // The root comes from the caller: either a fresh object made from the template, or the child
  // that the home scene adds to its own canvas. Everything the dialog needs is therefore added
  // here.
  root.AddComponent<engine::RectShape>();
  root.AddComponent<GenericDialog>();
  auto& exit = Panel(root, "ExitDialog");
  exit.tag = kDialogTag;
  TextOn(exit, "Message", "Do you want to leave the game?");
  OnManager(ButtonOn(exit, "YesButton"), &GameManager::Exit);
  OnManager(ButtonOn(exit, "NoButton"), &GameManager::CancelDialog);
}

// The chain is looked up when the button is pressed, so the scene showing the button must hold a
// LevelManager. Without one the press has no effect.
void NextOfChain() {
  if (auto* chain = engine::run().FindObjectOfType<LevelManager>()) chain->LoadLevel();
}

void BuildCompletedDialog(GameObject& root, bool gameOver) {
  root.AddComponent<engine::RectShape>();
  root.AddComponent<engine::Image>();
  TextOn(root, "Title", gameOver ? "You finished every level!" : "Level Completed!");
  // The game-over form follows the last level of the chain, where there is no next level to offer,
  // so it gets no NextButton.
  if (!gameOver) ButtonOn(root, "NextButton").AddListener(NextOfChain);
  OnManager(ButtonOn(root, "RestartButton"), &GameManager::RestartLevelW);
  OnManager(ButtonOn(root, "LevelsButton"), &GameManager::LoadSelectLevelScene);
  OnManager(ButtonOn(root, "HomeButton"), &GameManager::LoadHomeScene);
}

// The button starts out locked and without its completed mark. SelectLevelPack finds these
// children by name and corrects them from the stored progress, so the names must match in both
// places.
void BuildPackButton(GameObject& root) {
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();
  Child(root, "Locked");
  Child(root, "PackCompleted", false);
  TextOn(root, "PackName");
}

void BuildLevelButton(GameObject& root) {
  root.AddComponent<engine::Image>().sprite = "levelLocked";
  root.AddComponent<engine::Button>();
  // The image starts with the locked picture, and the script only carries the name of the unlocked
  // one. SelectLevel copies that name to the image when the level is open.
  root.AddComponent<LevelButtonScript>().levelUnlocked = "levelUnlocked";
  Child(root, "LockImage");
  TextOn(root, "Text");
}

// Runs again for each scene that is built, through AddCommon. The manager and the selection lists
// refer to templates by these same constants, so a new template needs its name both here and at
// its user.
void RegisterTemplates() {
  auto& run = engine::run();
  run.RegisterTemplate(kGenericTemplate, BuildGenericDialog);
  run.RegisterTemplate(kCompletedTemplate, [](GameObject& root) { BuildCompletedDialog(root, false); });
  run.RegisterTemplate(kGameOverTemplate, [](GameObject& root) { BuildCompletedDialog(root, true); });
  run.RegisterTemplate(kPackButtonTemplate, BuildPackButton);
  run.RegisterTemplate(kLevelButtonTemplate, BuildLevelButton);
}

// ---- what every scene of the puzzle holds

engine::Ref<engine::AudioSource> Source(GameObject& parent, const char* name, const char* clip, double seconds) {
  // Each clip has a source on its own child object, so stopping the music does not cut off an
  // effect.
  auto& source = Child(parent, name).AddComponent<engine::AudioSource>();
  source.clip = engine::MakeClip(clip, seconds);
  return &source;
}

// Each scene brings a sound manager, so any of them can be the first to run. SoundManager::Awake
// keeps the first and destroys later copies, which lets the music carry on across scene changes.
void AddSoundManager(engine::Scene& scene) {
  auto& object = scene.CreateObject("SoundManager");
  auto& sounds = object.AddComponent<SoundManager>();
  sounds.moveTileSound = Source(object, "moveTileSound", "moveTile", 0.2);
  sounds.pathCompletedSound = Source(object, "pathCompletedSound", "pathCompleted", 1.2);
  sounds.hintSound = Source(object, "hintSound", "hint", 0.6);
  sounds.goalSound = Source(object, "goalSound", "goal", 0.6);
  sounds.music = Source(object, "music", "pipesMusic", 120);
  sounds.music->loop = true;
}

void AddGameManager(engine::Scene& scene) {
  auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
  // The manager receives template names and not objects, so these must be names that
  // RegisterTemplates has registered.
  manager.levelCompletedDialogTemplate = kCompletedTemplate;
  manager.levelCompletedGameOver = kGameOverTemplate;
  manager.genericDialogTemplate = kGenericTemplate;
}

// The shared base of every scene here. Templates are registered before the manager that names them
// is added, and the canvas is returned so that the caller can add its own controls.
GameObject& AddCommon(engine::Scene& scene) {
  RegisterTemplates();
  engine::parts::OrthographicCamera(scene, kCameraSize);
  AddGameManager(scene);
  AddSoundManager(scene);
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}

// ---- tiles

struct PipeSprites {
  engine::SpriteRef normal, lit;
};

// The picture of a pipe by its open sides, however it is turned.
std::string ShapeOf(const TileLayout& tile) {
  // Start and goal are tested before the sides are counted, so a start tile with one open side is
  // "pipe_start" and not "pipe_end".
  if (tile.start) return "pipe_start";
  if (tile.goal) return "pipe_goal";
  const auto& sides = tile.connections;
  switch (sides.size()) {
    case 1: return "pipe_end";
    // Sides are numbered in order around the tile, so opposite sides differ by 2 and have an even
    // sum: 1 + 3 = 4 is straight, while 0 + 1 = 1 is a corner.
    case 2: return (sides[0] + sides[1]) % 2 == 0 ? "pipe_straight" : "pipe_corner";
    case 3: return "pipe_tee";
    default: return "pipe_cross";
  }
}

PipeSprites SpritesOf(const engine::TextureRef& sheet, const std::string& shape) {
  // Both sprites cut the same rectangle from the sheet, so the name is what tells them apart, as
  // in "pipe_tee" and "pipe_tee_lit".
  const engine::Rect rect{0, 0, kSpritePixels, kSpritePixels};
  auto normal = engine::Sprite::Create(sheet, rect, {0.5f, 0.5f}, kSpritePixels);
  auto lit = engine::Sprite::Create(sheet, rect, {0.5f, 0.5f}, kSpritePixels);
  normal->name = shape;
  lit->name = shape + "_lit";
  return {normal, lit};
}

// The order of the components matters. Tile::Awake reads the renderer's sprite, the body and the
// node's start and goal flags, so all of these are added and filled in before the Tile itself.
void AddTile(GameObject& holder, const TileLayout& layout, const engine::TextureRef& sheet) {
  auto& object = Child(holder, "Tile_" + std::to_string(layout.column) + "_" + std::to_string(layout.row));
  object.tag = "Tile";
  object.transform().SetLocalPosition({static_cast<float>(layout.column), static_cast<float>(layout.row), 0});
  // The angle is negative to match Tile, which takes 90 degrees off z for each turn. A layout with
  // 2 quarter turns starts at -180.
  object.transform().SetLocalEulerAngles({0, 0, -90.f * static_cast<float>(layout.quarterTurns)});
  const auto sprites = SpritesOf(sheet, ShapeOf(layout));
  object.AddComponent<engine::SpriteRenderer>().SetSprite(sprites.normal);
  object.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
  // A kinematic body stays in its grid place. Tile::Fall makes it dynamic once the level is
  // solved.
  object.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
  auto& node = object.AddComponent<Node>();
  node.AddConnections(layout.connections);
  node.column = layout.column;
  node.row = layout.row;
  node.isStartNode = layout.start;
  node.isGoalNode = layout.goal;
  auto& tile = object.AddComponent<Tile>();
  tile.isFixed = layout.fixed;
  tile.normalSprite = sprites.normal;
  tile.highlitedSprite = sprites.lit;
  tile.column = layout.column;
  tile.row = layout.row;
  tile.type = ShapeOf(layout);
}

void AddBoard(engine::Scene& scene, const LevelLayout& layout) {
  // Tiles use their column and row as local positions, so moving this holder centres them all.
  // With 5 columns it moves to x = -2, and columns 0 to 4 then stand at -2 to 2.
  auto& holder = scene.CreateObject("Tiles");
  // The grid's centre at the view's centre.
  holder.transform().SetLocalPosition({-static_cast<float>(layout.columns - 1) / 2, -static_cast<float>(layout.rows - 1) / 2, 0});
  auto& board = holder.AddComponent<Board>();
  board.mapSize = {static_cast<float>(layout.columns), static_cast<float>(layout.rows)};
  // All tiles of the board share this one texture, and each cuts its own pair of sprites from it.
  auto sheet = std::make_shared<engine::Texture2D>(kSpritePixels, kSpritePixels);
  sheet->name = "pipes";
  for (const auto& tile : layout.tiles) AddTile(holder, tile, sheet);
  scene.CreateObject("Brush").AddComponent<TileBrush>();
}

void AddLevelControls(GameObject& canvas) {
  TextOn(canvas, "LevelText");
  OnManager(ButtonOn(canvas, "HomeButton"), &GameManager::LoadHomeScene);
  OnManager(ButtonOn(canvas, "RestartButton"), &GameManager::RestartLevel);
  // The panel starts hidden and is made before the buttons because both of them need a reference
  // to it.
  auto& panel = Panel(canvas, "PausePanel", false);
  auto& pause = ButtonOn(canvas, "PauseButton");
  // Each of these two buttons does two things: the manager pauses or resumes the game, and the
  // panel is shown or hidden. Both actions must stay paired, or the panel and the game's state
  // would disagree.
  OnManager(pause, &GameManager::Pause);
  SetsActiveOnPress(pause, panel, true);
  auto& resume = ButtonOn(panel, "ResumeButton");
  OnManager(resume, &GameManager::Resume);
  SetsActiveOnPress(resume, panel, false);
}

}  // namespace

void BuildLevel(engine::Scene& scene, const LevelLayout& layout) {
  auto& canvas = AddCommon(scene);
  // The loader has the GameManager set up and update the level. The LevelManager below does
  // nothing by itself: it waits for the NextButton of the completion dialog.
  scene.CreateObject("LevelLoader").AddComponent<LevelLoader>().cameraColor = kCameraColor;
  scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  AddBoard(scene, layout);
  AddLevelControls(canvas);
}

// The layout depends on the pack and level passed in, so a chain level and the same level of pack
// 1 are built from the same call.
void BuildLevelScene(engine::Scene& scene, int pack, int level) { BuildLevel(scene, GenerateLayout(pack, level)); }

void BuildHomeScene(engine::Scene& scene) {
  auto& canvas = AddCommon(scene);
  // PlayButton needs this object: from the home scene's name it finds the first level of the
  // chain.
  scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  ButtonOn(canvas, "PlayButton").AddListener(NextOfChain);
  OnManager(ButtonOn(canvas, "PacksButton"), &GameManager::LoadStandartModePacks);
  auto& sound = ButtonOn(canvas, "SoundButton");
  auto& toggle = sound.gameObject().AddComponent<SoundButton>();
  toggle.soundButtonEnabled = "soundOn";
  toggle.soundButtonDisabled = "soundOff";
  toggle.image = sound.gameObject().GetComponent<engine::Image>();
  // The method is bound by its name as text, so renaming it means changing this string too.
  sound.Bind(&toggle, "ToggleSoundButton");
  OnManager(ButtonOn(canvas, "RateButton"), &GameManager::RateUs);
  OnManager(ButtonOn(canvas, "ShareButton"), &GameManager::ShareIt);
  OnManager(ButtonOn(canvas, "ExitButton"), &GameManager::ShowExitDialog);
  auto& dialog = Child(canvas, kGenericTemplate);
  BuildGenericDialog(dialog);
  AddParentLockPanel(scene);
}

void BuildSelectPackScene(engine::Scene& scene) {
  auto& canvas = AddCommon(scene);
  // Left empty here. SelectLevelPack finds the panel by this name when it starts and adds one
  // button per pack.
  Child(canvas, "ButtonsPanel");
  scene.CreateObject("SelectLevelPack").AddComponent<SelectLevelPack>().buttonTemplate = kPackButtonTemplate;
  OnManager(ButtonOn(canvas, "BackButton"), &GameManager::LoadHomeScene);
}

void BuildSelectLevelScene(engine::Scene& scene) {
  auto& canvas = AddCommon(scene);
  // The hyphen is part of the name that SelectLevel searches for, unlike the "ButtonsPanel" of the
  // pack scene. With another name the list would stay empty.
  Child(canvas, "Buttons-Panel");
  scene.CreateObject("SelectLevel").AddComponent<SelectLevel>().buttonTemplate = kLevelButtonTemplate;
  OnManager(ButtonOn(canvas, "BackButton"), &GameManager::LoadSelectLevelPackScene);
}

void AddScenes(engine::BuildList& build) {
  // Chain levels take consecutive indices from kFirstChainIndex, with level 1 first.
  // LevelManager::NextInChain counts on this order when it turns a level into the index of its
  // successor.
  for (int level = 1; level <= kChainLevels; ++level)
    build.Add(kFirstChainIndex + level - 1, ChainSceneName(level),
              [level](engine::Scene& scene) { BuildLevelScene(scene, 1, level); });
  build.Add(kSelectPackIndex, kSelectPackScene, BuildSelectPackScene);
  build.Add(kSelectLevelIndex, kSelectLevelScene, BuildSelectLevelScene);
  // Each pack level is registered under its progress key, which lets SelectLevel load it by that
  // key. The builders capture pack and level by value because they run after these loops have
  // moved on.
  for (int pack = 1; pack <= kStandardMaxPacks; ++pack)
    for (int level = 1; level <= kStandardMaxLevels; ++level)
      build.Add(PackLevelIndex(pack, level), LevelKey(kStandardMode, pack, level),
                [pack, level](engine::Scene& scene) { BuildLevelScene(scene, pack, level); });
}

}  // namespace pipes
