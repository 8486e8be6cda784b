// The sliding puzzle's scene: the level list with its hints, locks and stars, one board per
// level under its `playButtons` entry, each with its completion panel, and the pause panel.
//   Canvas/LevelList/...        ST_LevelStar; Images0..4, Locks0..3, left, right, selectButton,
//                               star1Level1 ... star3Level5
//   Canvas/playButtons<i>/...   PuzzleDisplay (the board, tiles Tile_<column>_<row>) and
//                               levelComplete (starsText, stars0..2, movesText, Next, Home, Replay)
//   Canvas/...                  movesGameScreenText, pauseButton, PausePanel (Resume, Replay,
//                               Quit), QuitButton, Sound
#include <functional>
#include <string>
#include <utility>

#include "engine/core/run.hpp"
#include "engine/media/audio.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "pictures.hpp"
#include "sliding/scenes.hpp"
#include "sliding/sliding_audio.hpp"
#include "sliding/stars_manager.hpp"
#include "sliding/st_level_star.hpp"
#include "sliding/st_puzzle_display.hpp"
#include "sliding/st_puzzle_tile.hpp"
#include "sliding/st_ui_handler.hpp"

namespace PuzzleImage {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::SetsActiveOnPress;
using engine::parts::TextOn;

constexpr const char* kTileTemplate = "PuzzleTile";
constexpr float kCameraSize = 10, kCameraZ = -20;
constexpr float kTileSide = 10;  // a tile's quad before the board's scale, as the cell geometry spans
constexpr double kSlideSeconds = 0.3, kCompleteSeconds = 2, kMusicSeconds = 80;
// Slides of the mix of each grid side: within these three stars, within twice these two.
constexpr int kMixSlides3 = 36, kMixSlides4 = 40;
const engine::Vector3 kBoardTurn{-90, 0, 0};  // the board's cells face the camera

void BuildTile(GameObject& root) {
  root.AddComponent<engine::MeshRenderer>();
  // A flat quad in the tile's own x-z plane, as the cell geometry lays the tiles out.
  root.AddComponent<engine::BoxCollider>().SetSize({kTileSide, 0.1f, kTileSide});
  root.AddComponent<ST_PuzzleTile>();
}

engine::AudioSource& Source(GameObject& parent, const char* name) {
  return Child(parent, name).AddComponent<engine::AudioSource>();
}

SlidingAudio& AddAudio(engine::Scene& scene, GameObject& canvas) {
  auto& object = scene.CreateObject("SlidingAudio");
  auto& audio = object.AddComponent<SlidingAudio>();
  audio.slideClip = engine::MakeClip("slide", kSlideSeconds);
  audio.levelComplete = engine::MakeClip("levelComplete", kCompleteSeconds);
  audio.gameAudio = &Source(object, "gameAudio");
  auto& music = Source(object, "bgAudio");
  music.clip = engine::MakeClip("slidingMusic", kMusicSeconds);
  music.loop = true;
  music.Play();
  audio.bgAudio = &music;
  audio.uiAudio = &Source(object, "uiAudio");
  audio.soundOn = "soundOn";
  audio.soundOff = "soundOff";
  auto& button = ButtonOn(canvas, "Sound");
  button.Bind(&audio, "CheckAudio");
  audio.Sound = button.gameObject().GetComponent<engine::Image>();
  return audio;
}

// What a level's board and panel share with the rest of the scene.
struct SceneParts {
  ST_UIHandler& handler;
  ST_LevelStar& levelStars;
  GameObject& levelList;
  engine::Text& movesGameScreenText;
};

// Stores the level's stars first, then runs `step` and goes back to the list, whose stars are read
// again as it shows; without a step the level is played again.
std::function<void()> AfterFinish(const SceneParts& parts, int level, GameObject& entry, GameObject& panel,
                                  void (ST_UIHandler::*step)()) {
  return [stars = Ref<ST_LevelStar>(parts.levelStars), handler = Ref<ST_UIHandler>(parts.handler),
          list = Ref<GameObject>(parts.levelList), entry = Ref<GameObject>(entry), panel = Ref<GameObject>(panel), level,
          step] {
    if (stars) stars->Store(level);
    // The panel goes with the finished board: a level shown again starts without it.
    if (panel) panel->SetActive(false);
    if (handler && step) ((*handler).*step)();
    if (entry) entry->SetActive(false);
    if (!step) {
      if (handler) handler->LevelLoad();
      return;
    }
    if (list) {
      list->SetActive(false);
      list->SetActive(true);
    }
  };
}

GameObject& AddCompletionPanel(const SceneParts& parts, GameObject& entry, int level) {
  auto& panel = Child(entry, "levelComplete", false);
  panel.AddComponent<engine::Image>();
  // The panel rates the moves as it shows: the board is built under it so the rating comes first.
  auto& rating = panel.AddComponent<StarsManager>();
  const int slides = GridSideOf(level) == 3 ? kMixSlides3 : kMixSlides4;
  rating.starValues = {slides, 2 * slides};
  for (int k = 0; k < 3; ++k) rating.stars[static_cast<std::size_t>(k)] = &Child(panel, "stars" + std::to_string(k), false);
  rating.starsText = &TextOn(panel, "starsText");
  TextOn(panel, "movesText");
  ButtonOn(panel, "Next").AddListener(AfterFinish(parts, level, entry, panel, &ST_UIHandler::Next));
  ButtonOn(panel, "Home").AddListener(AfterFinish(parts, level, entry, panel, &ST_UIHandler::CompleteHome));
  // Playing the level again: its entry hides and shows, so a new board is built and mixed.
  ButtonOn(panel, "Replay").AddListener(AfterFinish(parts, level, entry, panel, nullptr));
  return panel;
}

void AddLevel(const SceneParts& parts, GameObject& canvas, std::string_view sceneName, int index) {
  const int level = index + 1;
  auto& entry = Child(canvas, "playButtons" + std::to_string(index), false);
  parts.handler.playButtons.push_back(&entry);
  auto& panel = AddCompletionPanel(parts, entry, level);
  auto& boardObject = Child(entry, "PuzzleDisplay");
  boardObject.transform().SetLocalEulerAngles(kBoardTurn);
  auto& board = boardObject.AddComponent<ST_PuzzleDisplay>();
  board.PuzzleImage = MakePicture(sceneName, level, kPictureSide);
  board.Width = board.Height = GridSideOf(level);
  board.Tile = kTileTemplate;
  board.PuzzleShader = engine::Shader{"Unlit/Texture", {std::string(engine::Material::kMainTex)}};
  board.levelComplete = &panel;
  board.movesText = panel.transform().Find("movesText")->gameObject().GetComponent<engine::Text>();
  board.movesGameScreenText = &parts.movesGameScreenText;
}

GameObject& AddLevelList(GameObject& canvas, ST_UIHandler& handler, int levels) {
  auto& list = Child(canvas, "LevelList");
  auto& stars = list.AddComponent<ST_LevelStar>();
  for (int i = 0; i < levels; ++i) handler.Images.push_back(&Child(list, "Images" + std::to_string(i), i == 0));
  for (int k = 0; k + 1 < levels; ++k) handler.Locks.push_back(&Child(list, "Locks" + std::to_string(k)));
  for (int level = 1; level <= ST_LevelStar::kLevels; ++level)
    for (int k = 1; k <= 3; ++k)
      stars.levelStars[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(k - 1)] =
          &Child(list, "star" + std::to_string(k) + "Level" + std::to_string(level), false);
  auto& left = ButtonOn(list, "left");
  left.Bind(&handler, "Left");
  left.Bind(&handler, "ImageHint");
  auto& right = ButtonOn(list, "right");
  right.Bind(&handler, "Right");
  right.Bind(&handler, "ImageHint");
  auto& select = ButtonOn(list, "selectButton");
  select.Bind(&handler, "LevelLoad");
  handler.left = &left;
  handler.right = &right;
  handler.selectButton = &select;
  return list;
}

void AddPause(GameObject& canvas, ST_UIHandler& handler, std::string_view exit) {
  auto& panel = Child(canvas, "PausePanel", false);
  auto& pause = ButtonOn(canvas, "pauseButton");
  pause.Bind(&handler, "Pause");
  SetsActiveOnPress(pause, panel, true);
  auto& resume = ButtonOn(panel, "Resume");
  SetsActiveOnPress(resume, panel, false);
  resume.Bind(&handler, "Resume");
  auto& replay = ButtonOn(panel, "Replay");
  SetsActiveOnPress(replay, panel, false);
  replay.Bind(&handler, "CurrentLevel");
  ButtonOn(panel, "Quit").Bind(&handler, std::string(exit));
}

}  // namespace

void BuildScene(engine::Scene& scene, std::string_view exit) {
  engine::run().RegisterTemplate(kTileTemplate, BuildTile);
  engine::parts::OrthographicCamera(scene, kCameraSize, kCameraZ);
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  AddAudio(scene, canvas);
  auto& handler = scene.CreateObject("UIHandler").AddComponent<ST_UIHandler>();
  auto& list = AddLevelList(canvas, handler, kLevels);
  auto& moves = TextOn(canvas, "movesGameScreenText", ST_PuzzleDisplay::MovesText(0));
  const SceneParts parts{handler, *list.GetComponent<ST_LevelStar>(), list, moves};
  for (int i = 0; i < kLevels; ++i) AddLevel(parts, canvas, scene.name(), i);
  AddPause(canvas, handler, exit);
  ButtonOn(canvas, "QuitButton").Bind(&handler, std::string(exit));
}

void AddScenes(engine::BuildList& build) {
  for (const auto name : {kStageScene2, kStageScene3}) {
    const std::string scene(name);
    const auto at = build.IndexOf(scene);
    if (at) build.Add(*at, scene, [](engine::Scene& s) { BuildScene(s, "QuitGame"); });
  }
  for (const auto& copy : kZoneCopies) {
    const std::string exit(copy.exit);
    build.AddBundled(std::string(copy.scene), [exit](engine::Scene& s) { BuildScene(s, exit); });
  }
}

}  // namespace PuzzleImage
