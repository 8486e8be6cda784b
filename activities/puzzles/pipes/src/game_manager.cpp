/*
 * Turns taps on pipe tiles into a solved level and carries the puzzle's menu and dialog actions.
 * One object outlives its scenes: LoadLevel rebuilds the graph, camera and dialogs for the level
 * just opened, and UpdateLevel then handles the taps. A tap puts the board in ROTATE; once no tile
 * is turning, FinishMove clears the flow, spreads it again from the start node and checks the
 * goals. A solve saves progress at once and shows the completion dialog after a wait.
 */
#include "pipes/game_manager.hpp"

#include <deque>

#include "engine/core/run.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"
#include "pipes/board.hpp"
#include "pipes/generic_dialog.hpp"
#include "pipes/sound.hpp"
#include "pipes/tile.hpp"
#include "platform/sharing.hpp"
#include "platform/url_opener.hpp"
#include "settings/app_settings.hpp"
#include "shell/activity_exit.hpp"
#include "shell/parent_lock.hpp"

namespace pipes {

namespace {

constexpr const char* kTileTag = "Tile";
constexpr const char* kGameOverScene = "Level10";
constexpr const char* kShareSubject = "New Android Game";
constexpr const char* kShareText = "I play this new cool puzzle game - ";

void Stretch(engine::GameObject& object) {
  if (auto* shape = object.GetComponent<engine::RectShape>()) {
    shape->SetOffsetMin({});
    shape->SetOffsetMax({});
  }
}

}  // namespace

void GameManager::Describe(engine::ClassBuilder<GameManager>& c) {
  c.Name("GameManager")
      .Method("LoadHomeScene", &GameManager::LoadHomeScene)
      .Method("LoadSelectLevelScene", &GameManager::LoadSelectLevelScene)
      .Method("LoadStandartModePacks", &GameManager::LoadStandartModePacks)
      .Method("LoadSelectLevelPackScene", &GameManager::LoadSelectLevelPackScene)
      .Method("RestartLevelW", &GameManager::RestartLevelW)
      .Method("RestartLevel", &GameManager::RestartLevel)
      .Method("PlayNextLevelW", &GameManager::PlayNextLevelW)
      .Method("PlayNextLevel", &GameManager::PlayNextLevel)
      .Method("ShowExitDialog", &GameManager::ShowExitDialog)
      .Method("ExitDialog", &GameManager::ExitDialog)
      .Method("CancelDialog", &GameManager::CancelDialog)
      .Method("Exit", &GameManager::Exit)
      .Method("RateUs", &GameManager::RateUs)
      .Method("ShareIt", &GameManager::ShareIt)
      .Method("ShareLink", &GameManager::ShareLink)
      .Method("Pause", &GameManager::Pause)
      .Method("Resume", &GameManager::Resume)
      .Method("LoadLevel", &GameManager::LoadLevel)
      .Method("FinishMove", &GameManager::FinishMove)
      .Method("CheckPathCompleted", &GameManager::CheckPathCompleted)
      .Method("FinishLevel", &GameManager::FinishLevel);
}

// ---- the persistent object

void GameManager::Awake() {
  // The object that claims `instance` first stays; a later one destroys itself and must return
  // here, before it is made persistent too.
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(gameObject());
    return;
  }
  engine::run().DontDestroyOnLoad(gameObject());
  packageName = AppSettings::Current().packageName;
}

void GameManager::Start() {
  engine::run().screen().orientation = engine::ScreenOrientation::Portrait;
  levelMode = std::string(kStandardMode);
  currentMode_maxPacks = kStandardMaxPacks;
  currentMode_maxLevels = kStandardMaxLevels;
  auto& prefs = engine::prefs();
  // A stored value other than 1 or 0 leaves soundEnabled as it was; with no key, sound is on and
  // that is written.
  if (prefs.HasKey(kSoundSettingsKey)) {
    const int stored = prefs.GetInt(kSoundSettingsKey);
    if (stored == 1) soundEnabled = true;
    else if (stored == 0) soundEnabled = false;
  } else {
    prefs.SetInt(kSoundSettingsKey, 1);
    soundEnabled = true;
  }
  if (auto* sounds = SoundManager::instance->Get()) SoundManager::PlaySound(sounds->music);
}

void GameManager::Update() {
  const auto* scene = engine::run().activeScene();
  if (scene && scene->name() == "HomeScene" && engine::run().input().GetKeyDown(engine::KeyCode::Escape)) ExitDialog();
}

void GameManager::OnApplicationQuit() { instance = engine::Ref<GameManager>(); }

// ---- the level

void GameManager::SetLevelCompleted(bool value) {
  levelCompleted_ = value;
  if (!value) return;
  if (auto* sounds = SoundManager::instance->Get()) SoundManager::PlaySound(sounds->hintSound);
  // Progress is written before the dialog's wait, so leaving during the wait does not lose the
  // solve.
  FinishLevel();
  completedDialog_ = StartCoroutine(ShowLevelCompletedDialog(0));
}

void GameManager::LoadLevel() {
  // UpdateLevel takes no press while this is true, so a solve carried over from the last level
  // would leave the new board dead to taps.
  levelCompleted_ = false;
  // This object outlives the level: the dialog of a level solved just before must not show on this one.
  if (completedDialog_.Running()) StopCoroutine(completedDialog_);
  camera = engine::Camera::main();
  // The level's own scene says where it stands, however the child came to it: a solve records
  // the next level of the right pack and the title names the right number.
  if (const auto* scene = engine::run().activeScene()) {
    // "LP2_level-5" gives pack 2, level 5; a name that PlaceOf does not know leaves the pack and
    // level as they were.
    if (const auto place = PlaceOf(scene->name())) {
      currentPack = place->pack;
      currentLevel = place->level;
    }
  }
  if (auto* title = engine::run().Find("LevelText")) {
    if (auto* text = title->GetComponent<engine::Text>()) text->text = "Level " + std::to_string(*currentLevel);
  }
  BuildGraph();
  if (auto* brush = engine::run().Find("Brush")) engine::run().DestroyImmediate(*brush);
  // A level left in mid-turn leaves ROTATE behind, and UpdateLevel could then run FinishMove on
  // the new board without a tap.
  boardState = NO_MOVE;
  if (auto* canvas = engine::run().Find("Canvas")) CreateDialogs(*canvas);
}

// Files the Node of each active tile under graph[column][row], the indexing getNextNode relies on.
// The lists are emptied first because this object still holds the last level's entries. A cell
// without a tile stays null; of two tiles in one cell, the later one found is kept.
void GameManager::BuildGraph() {
  tiles.clear();
  goalNodes.clear();
  startNode.Reset();
  for (auto* object : engine::run().AllObjects())
    if (object->CompareTag(kTileTag) && object->activeInHierarchy()) tiles.emplace_back(object);
  auto* holder = engine::run().Find("Tiles");
  auto* board = holder ? holder->GetComponent<Board>() : nullptr;
  const engine::Vector2 size = board ? board->mapSize : engine::Vector2{4, 4};
  const int columns = static_cast<int>(size.x), rows = static_cast<int>(size.y);
  graph.assign(static_cast<std::size_t>(columns), std::vector<engine::Ref<Node>>(static_cast<std::size_t>(rows)));
  for (const auto& object : tiles) {
    auto* node = object->GetComponent<Node>();
    if (!node) continue;
    // Keeps the indexing below in range: on a 4 x 4 board column 3 is the last, so a tile at
    // column 4 is skipped. It stays in `tiles`, so AnyTileTurning still sees it.
    if (node->column < 0 || node->column >= columns || node->row < 0 || node->row >= rows) {
      engine::LogError("Pipe tile " + object->name + " at (" + std::to_string(node->column) + ", " +
                       std::to_string(node->row) + ") lies outside the board; left out");
      continue;
    }
    graph[static_cast<std::size_t>(node->column)][static_cast<std::size_t>(node->row)] = node;
    if (node->isStartNode) {
      startNode = node;
      // ResetFlow leaves the start alone, so this holds for the whole level and keeps the flow
      // from running back into it.
      node->connected = true;
    }
    if (node->isGoalNode) goalNodes.emplace_back(node);
  }
  if (board) tileSize = board->tileSize.x / static_cast<float>(board->pixelsToUnits);
  if (holder) {
    boardInitX = holder->transform().position().x;
    boardInitY = holder->transform().position().y;
  }
}

void GameManager::CreateDialogs(engine::GameObject& canvas) {
  const auto* scene = engine::run().activeScene();
  const bool gameOver = scene && scene->name() == kGameOverScene;
  const std::string& completion = gameOver ? levelCompletedGameOver : levelCompletedDialogTemplate;
  if (!completion.empty()) {
    auto& dialog = engine::run().Instantiate(completion, &canvas.transform());
    dialog.SetActive(false);
    levelCompletedDialog = &dialog;
  }
  // The new frame is not stored here: GenericDialog::Start enters itself in genericDialog. A frame
  // already there is not made twice.
  if (!genericDialog && !genericDialogTemplate.empty())
    engine::run().Instantiate(genericDialogTemplate, &canvas.transform());
}

// Null without a camera, with no collider under the pointer, or when the one found is not tagged
// as a tile.
engine::GameObject* GameManager::TileUnderPointer() const {
  if (!camera) return nullptr;
  const auto pointer = engine::run().input().mousePosition();
  const auto world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  auto* hit = engine::run().physics2d().OverlapPoint({world.x, world.y});
  if (!hit || !hit->gameObject().CompareTag(kTileTag)) return nullptr;
  return &hit->gameObject();
}

// A tap counts when press and release meet the same tile; a release elsewhere changes nothing. No
// press is taken while a turn is running or after a solve.
void GameManager::UpdateLevel() {
  auto& input = engine::run().input();
  if (input.GetMouseButtonDown(0) && boardState == NO_MOVE && !levelCompleted_) targetTile = TileUnderPointer();
  if (input.GetMouseButtonUp(0) && targetTile && boardState == NO_MOVE) {
    if (TileUnderPointer() == targetTile.Get()) {
      auto* tile = targetTile->GetComponent<Tile>();
      if (tile && !tile->rotating && !tile->isFixed) tile->BeginRotation();
      boardState = ROTATE;
    }
  }
  if (boardState == ROTATE && !AnyTileTurning()) FinishMove();
}

bool GameManager::AnyTileTurning() const {
  for (const auto& object : tiles)
    if (auto* tile = object ? object->GetComponent<Tile>() : nullptr; tile && tile->rotating) return true;
  return false;
}

// Must run before the flow is traced again: CheckNextNodeConnected turns away nodes already
// connected, so old marks would block the new path.
void GameManager::ResetFlow() {
  for (auto& column : graph) {
    for (auto& cell : column) {
      Node* node = cell.Get();
      if (!node || node == startNode.Get()) continue;
      node->connected = false;
      if (auto* tile = node->gameObject().GetComponent<Tile>()) tile->SetConnected(false);
      node->parentPoint = kNoParent;
    }
  }
}

void GameManager::FinishMove() {
  boardState = NO_MOVE;
  targetTile.Reset();
  if (auto* sounds = SoundManager::instance->Get()) SoundManager::PlaySound(sounds->moveTileSound);
  ResetFlow();
  CheckPathCompleted();
  bool allReached = true;
  for (const auto& goal : goalNodes)
    if (goal && !goal->connected) allReached = false;
  SetLevelCompleted(allReached);
}

void GameManager::CheckPathCompleted() {
  if (!startNode || startNode->connections.empty()) return;
  // Only the start's first open side feeds the flow.
  const int side = startNode->connections.front();
  Node* next = getNextNode(*startNode, side);
  if (next && CheckNextNodeConnected(*next, side)) {
    // parentPoint holds the direction of travel, not the side entered. From a start at (0, 0) with
    // side 0, the flow reaches (1, 0) if that tile has side 2 open; it stores 0, and CheckNext
    // finds the way back as Opposite(0) = 2.
    next->parentPoint = side;
    CheckNext(*next);
  }
}

// Null both past the edge and for an empty cell, so callers need one test. Direction 1 from (2, 3)
// on a 4 x 4 board gives row 4, hence null.
Node* GameManager::getNextNode(Node& node, int direction) const {
  const int columns = static_cast<int>(graph.size());
  const int rows = columns ? static_cast<int>(graph.front().size()) : 0;
  int column = node.column, row = node.row;
  switch (direction) {
    case 0: ++column; break;
    case 1: ++row; break;
    case 2: --column; break;
    case 3: --row; break;
    default: return nullptr;
  }
  if (column < 0 || column >= columns || row < 0 || row >= rows) return nullptr;
  return graph[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].Get();
}

// Lets the flow into `node` if one of its open sides faces the side it comes from: travelling in
// direction 1 needs side 3. A node already connected answers false, so none is entered twice in
// one trace.
bool GameManager::CheckNextNodeConnected(Node& node, int direction) {
  if (node.connected) return false;
  for (int side : node.connections) {
    if (side != Opposite(direction)) continue;
    node.connected = true;
    if (auto* tile = node.gameObject().GetComponent<Tile>()) tile->SetConnected(true);
    return true;
  }
  return false;
}

// Breadth-first, so the flow splits at branches. A node is marked connected before it is queued
// and so is queued at most once; a closed ring of pipes still ends the loop.
void GameManager::CheckNext(Node& first) {
  std::deque<Node*> queue{&first};
  while (!queue.empty()) {
    Node* node = queue.front();
    queue.pop_front();
    for (int side : node->connections) {
      if (side == Opposite(node->parentPoint)) continue;  // the way the flow came in
      Node* next = getNextNode(*node, side);
      if (next && CheckNextNodeConnected(*next, side)) {
        next->parentPoint = side;
        queue.push_back(next);
      }
    }
  }
}

// In mode "LP", solving pack 1, level 1 sets "LP1_level-2" to 1, which opens that level. Keys that
// KeysOfSolve leaves empty are skipped, and solving again writes the same values.
void GameManager::FinishLevel() {
  const auto keys = KeysOfSolve(*levelMode, *currentPack, *currentLevel, *currentMode_maxLevels, *currentMode_maxPacks);
  auto& prefs = engine::prefs();
  for (const auto* key : {&keys.levelKey, &keys.completedKey, &keys.nextPackKey})
    if (*key) prefs.SetInt(**key, 1);
  prefs.Save();
}

engine::Routine GameManager::ShowLevelCompletedDialog(int /*stars*/) {
  co_await engine::WaitSeconds{kCompletedDialogSeconds};
  if (auto* sounds = SoundManager::instance->Get()) SoundManager::PlaySound(sounds->pathCompletedSound);
  if (levelCompletedDialog && !levelCompletedDialog->activeSelf()) {
    Stretch(*levelCompletedDialog);
    levelCompletedDialog->SetActive(true);
  }
}

// ---- menus and dialogs

void GameManager::LeaveTo(std::string scene) {
  // A paused level stopped game time; the next screen must not inherit that.
  activity_exit::RestoreTimeScale();
  engine::run().LoadScene(scene);
}

void GameManager::LoadHomeScene() {
  activity_exit::RestoreTimeScale();
  engine::run().LoadSceneAsync("HomeScene");
}

void GameManager::LoadSelectLevelScene() { LeaveTo("SelectLevel"); }

void GameManager::LoadStandartModePacks() {
  levelMode = std::string(kStandardMode);
  currentMode_maxPacks = kStandardMaxPacks;
  currentMode_maxLevels = kStandardMaxLevels;
  LeaveTo("SelectPackScene");
}

void GameManager::LoadSelectLevelPackScene() { LeaveTo("SelectPackScene"); }

void GameManager::RestartLevel() {
  if (const auto* scene = engine::run().activeScene()) LeaveTo(scene->name());
}

void GameManager::ShowExitDialog() {
  if (auto* manager = instance->Get()) manager->ExitDialog();
}

void GameManager::ExitDialog() {
  if (!genericDialog) return;
  // The dialog is chosen while the frame is still hidden, so the frame appears with the right one.
  genericDialog->SetActiveDialog("ExitDialog");
  genericDialog->gameObject().SetActive(true);
}

void GameManager::CancelDialog() {
  if (genericDialog) genericDialog->gameObject().SetActive(false);
}

void GameManager::Exit() {
  activity_exit::ToMainMenu(kOwnStageNo, "pipe puzzle");
  // The next visit starts fresh.
  if (auto* sounds = SoundManager::instance->Get()) engine::run().Destroy(sounds->gameObject());
  // This object persists across scene loads, so going to the menu would not remove it.
  engine::run().Destroy(gameObject());
}

void GameManager::RateUs() {
  // The lambda captures nothing, so it does not depend on this object still existing when it runs.
  ParentLock::Ask([] { platform::UrlOpener::Open(AppSettings::Current().storePage); });
}

void GameManager::ShareLink() {
  ParentLock::Ask([] {
    platform::SendIntent::Send({.type = "text/plain",
                                .subject = kShareSubject,
                                .text = kShareText + AppSettings::Current().storePage,
                                .file = {}});
  });
}

// Game time is shared by all scenes, which is why LeaveTo and LoadHomeScene restore it on the way
// out.
void GameManager::Pause() { engine::time().timeScale = 0; }

void GameManager::Resume() { engine::time().timeScale = 1; }

}  // namespace pipes
