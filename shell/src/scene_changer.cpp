/*
 * Moves the player between scenes and keeps activity timing and shared state in step with each
 * move. Two constant tables drive most of it: every row becomes a bindable operation through a
 * template instance that passes its row number to ExitToZone or LaunchGame. An exit ends the
 * running timing and loads a zone menu, while a launch reports the entry, closes the old timing,
 * starts a new one and loads a game asynchronously. Tracking, attribution and stage number come
 * from shared instances, and a missing one is tolerated. Leaving Ludo additionally tears down its
 * session before the menu loads.
 */
#include "shell/scene_changer.hpp"

#include <iterator>
#include <optional>
#include <string_view>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/entry_objects.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"

namespace {

constexpr int kFirstSceneIndex = 0;
constexpr int kMainMenuIndex = 1;
constexpr double kFirstSceneSeconds = 3;
// Equals the duration id in the GoToBrakkoMenu row, so both branches of OpenSceneReg_NonReg close
// the stage under the same id.
constexpr int kBrakkoStageCloseEid = 33;

// An exit that does not turn portrait first loads at once and records afterwards: the load only
// takes effect at the end of the frame, and the orientation stays as the stage scene left it.
struct ZoneExit {
  std::string_view operation;
  int buildIndex;
  bool portraitFirst;
  std::optional<int> durationEid;  // empty: the end time is recorded, no duration record sent
};

// A row's position serves only as template argument and array index, so rows may be reordered. The
// operation names must stay unique and must match what buttons bind to.
constexpr ZoneExit kZoneExits[] = {
    {"GoToMenu", 3, false, 16},
    {"GoToBrakkoMenu", 18, false, 33},
    {"GoToKestovarMenu", 24, true, 51},
    {"GoToUniverseMenu", 29, true, 96},
    {"GoToJurassicMenu", 30, true, 83},
    {"GoToCommunityMenu", 33, true, 51},
    {"GoToAirdefenceMenu", 34, true, 51},
    {"GoToWaterDefenceMenu", 35, true, 51},
    {"GoToLandDefenceMenu", 36, true, 51},
    {"GoToMonumentV1Menu", 37, true, std::nullopt},
    {"GoToMonumentV2Menu", 38, true, std::nullopt},
    {"GoToWorldMonumentV1Menu", 39, true, std::nullopt},
    {"GoToWorldMonumentV2Menu", 40, true, std::nullopt},
    {"GoToBirdsMenu", 41, true, std::nullopt},
    {"GoToWaterAnimalsMenu", 42, true, std::nullopt},
    {"GoToWildAnimals1Menu", 43, true, std::nullopt},
    {"GoToWildAnimals2Menu", 44, true, std::nullopt},
    {"GoToCommonAnimalsMenu", 45, true, std::nullopt},
};

// Returns the table size when no row matches, which the static_assert below turns into a compile
// error if the looked-up operation is renamed or removed.
constexpr std::size_t ZoneExitRowOf(std::string_view operation) {
  for (std::size_t i = 0; i < std::size(kZoneExits); ++i)
    if (kZoneExits[i].operation == operation) return i;
  return std::size(kZoneExits);
}
constexpr std::size_t kGoToBrakkoMenu = ZoneExitRowOf("GoToBrakkoMenu");
static_assert(kGoToBrakkoMenu < std::size(kZoneExits));

enum class GameZone { Animal, Brakko, Kestovar };  // picks GameEvent, GameEventBK or GameEventKV
// RowNumber sends the row's own n, while StageNo sends whatever stage number the stage manager
// holds at launch.
enum class EntryAid { RowNumber, StageNo };        // the activity id of the entry event

// Exactly one of the two fields is meaningful. An index of -1 is never loaded, because LaunchGame
// looks at the index only when the name is empty.
struct GameScene {
  std::string_view name;  // empty: load by build index
  int buildIndex = -1;
};
constexpr GameScene Named(std::string_view name) { return {name, -1}; }
constexpr GameScene Index(int buildIndex) { return {{}, buildIndex}; }

// One launch operation. The attribution event always gets n, but the entry event gets it only
// under RowNumber; closeEid labels the duration that ends when the game opens.
struct GameLauncher {
  std::string_view operation;
  int n;
  GameZone zone;
  EntryAid entryAid;
  int entryEid;
  int closeEid;
  GameScene scene;
};

using enum GameZone;
using enum EntryAid;

// Different operations may open the same scene: OpenConnectGame, OpenLionGame and OpenTurtleGame
// all load index 7 and differ only in the n they report.
constexpr GameLauncher kGameLaunchers[] = {
    // The animal stages: n is the stage number of the animal the game belongs to.
    {"OpenConnectGame", 1, Animal, RowNumber, 13, 16, Index(7)},
    {"OpenTapTapGame", 2, Animal, RowNumber, 13, 16, Named("sceneplay")},
    {"OpenSpaceGame", 3, Animal, RowNumber, 13, 16, Named("PandaGame")},
    {"OpenGameHog", 4, Animal, RowNumber, 13, 16, Named("PenguinScene")},
    {"OpenMonkeyGame", 5, Animal, RowNumber, 13, 16, Named("MonkeyHomeScene")},
    {"OpenBearGame", 6, Animal, RowNumber, 13, 16, Named("BearMenu")},
    {"OpenMountain", 7, Animal, RowNumber, 13, 16, Named("VultureGame")},
    {"OpenSnakeGame", 8, Animal, RowNumber, 13, 16, Named("SnakeGame")},
    {"OpenLionGame", 9, Animal, RowNumber, 13, 16, Index(7)},
    {"OpenDesert", 10, Animal, RowNumber, 13, 16, Named("GameSceneReskin")},
    {"OpenCity", 11, Animal, RowNumber, 13, 16, Named("DeerGame")},
    {"OpenAncient", 12, Animal, RowNumber, 13, 16, Named("Ancient")},
    {"OpenRuins", 13, Animal, RowNumber, 13, 16, Named("WolfGame")},
    {"OpenBeach", 14, Animal, RowNumber, 13, 16, Named("SharkGame")},
    {"OpenTurtleGame", 15, Animal, RowNumber, 13, 16, Index(7)},
    {"OpenMars", 16, Animal, RowNumber, 13, 16, Named("ZebraGame")},
    {"OpenJungle", 17, Animal, RowNumber, 13, 16, Named("GiraffeGame")},
    {"OpenCrocGame", 18, Animal, RowNumber, 13, 16, Named("sceneplay")},
    {"OpenFarm", 19, Animal, RowNumber, 13, 16, Named("SnakeGame")},
    // The hero-monument stages.
    {"OpenSlidePuzzleGame", 1, Brakko, StageNo, 31, 33, Named("BrakkoGame1_Splash1")},
    {"OpenSlidePuzzleGameDirect", 1, Brakko, StageNo, 31, 33, Index(7)},
    {"OpenGatewayGame", 2, Brakko, StageNo, 31, 33, Named("SlidingTilePuzzle2")},
    {"OpenLotusGame", 3, Brakko, StageNo, 31, 33, Named("MenuUI")},
    {"OpenCharGame", 4, Brakko, StageNo, 31, 33, Named("GameScene2")},
    {"OpenHawaGame", 5, Brakko, StageNo, 31, 33, Named("HawaBearMenu2")},
    {"OpenHawaGameNonAR", 5, Brakko, StageNo, 31, 33, Named("HawaNonARBearMenu2")},
    {"OpenBrakkoMonkey", 6, Brakko, StageNo, 31, 33, Named("SampleScene2")},
    {"OpenBrakkoHog", 7, Brakko, StageNo, 31, 33, Named("SampleScene3")},
    {"OpenBrakkoAlien", 8, Brakko, StageNo, 31, 33, Named("OradhinGame")},
    {"OpenBrakkoTap", 9, Brakko, StageNo, 31, 33, Named("JatayuGame")},
    {"OpenBrakkoConnect", 10, Brakko, StageNo, 31, 33, Index(7)},
    {"OpenBrakkoMonumentPuzzle", 11, Brakko, StageNo, 31, 33, Named("SlidingTilePuzzle2")},
    {"OpenBrakkoRiver", 12, Brakko, StageNo, 31, 33, Named("MenuUI2")},
    {"OpenBrakkoOpera", 13, Brakko, StageNo, 31, 33, Named("OperaGame")},
    {"OpenBrakkoRushmore", 14, Brakko, StageNo, 31, 33, Named("SlidingTilePuzzle3")},
    {"OpenBrakkoPagoda", 15, Brakko, StageNo, 31, 33, Named("SampleScene2")},
    {"OpenBrakkoTrevi", 16, Brakko, StageNo, 31, 33, Named("TreviGame")},
    {"OpenBrakkoLiberty", 17, Brakko, StageNo, 31, 33, Named("MainScene2")},
    {"OpenBrakkoPisa", 18, Brakko, StageNo, 31, 33, Named("PisaGame")},
    {"OpenBrakkoCathedral", 19, Brakko, StageNo, 31, 33, Named("sceneplay2")},
    // The Kestovar vehicle stages.
    {"OpenBoatGame", 4, Kestovar, RowNumber, 49, 52, Named("KidsRace")},
    {"OpenFighterJetGame", 2, Kestovar, RowNumber, 49, 52, Named("RocketRunFJ")},
    {"OpenRoadGunnerGame", 3, Kestovar, RowNumber, 49, 52, Named("RoadGunnerMT")},
    {"OpenHelicopterGame", 4, Kestovar, RowNumber, 49, 52, Named("PoliceGameHeli")},
    {"OpenHumveeGame", 5, Kestovar, RowNumber, 49, 52, Named("HumveeSubmarineGame")},
    {"OpenPolicemanGame", 6, Kestovar, RowNumber, 49, 52, Named("Prmenu")},
    {"OpenSubmarineZombieGames", 7, Kestovar, RowNumber, 49, 52, Named("SubmarineMenu")},
};

// Falls back to 0 when no stage manager exists, so a report sent then carries activity 0.
int CurrentStageNo() { return *StageManager::instance ? (*StageManager::instance)->stageNo : 0; }

DataTracking* Tracking() { return DataTracking::instance->Get(); }

void SendAttribution(GameZone zone, int n) {
  auto* events = BranchEvents::instance->Get();
  if (!events) return;
  // There is no default case, so a compiler with switch warnings can point here when a zone is
  // added.
  switch (zone) {
    case GameZone::Animal: events->GameEvent(n); break;
    case GameZone::Brakko: events->GameEventBK(n); break;
    case GameZone::Kestovar: events->GameEventKV(n); break;
  }
}

// Closes the timing of what the child leaves; without an eid only the end time is kept.
void RecordEnd(std::optional<int> eid) {
  auto* tracking = Tracking();
  if (!tracking) return;
  // The end time has to be set before the duration is sent, otherwise the record would go out
  // ahead of the moment it is meant to close.
  tracking->setEndTime();
  if (eid) tracking->SendTimeData(CurrentStageNo(), *eid);
}

void TurnPortrait() { engine::run().screen().orientation = engine::ScreenOrientation::Portrait; }

}  // namespace

// A bound operation such as GoToMenu takes no argument, so the row is baked into the function type
// and each row gets a member pointer of its own.
template <std::size_t Row>
void SceneChanger::ZoneExitRow() {
  ExitToZone(Row);
}

template <std::size_t Row>
void SceneChanger::GameLauncherRow() {
  LaunchGame(Row);
}

// The fold expands to one Method call per row, pairing the operation name with the instance for
// that same row.
template <std::size_t... Rows>
void SceneChanger::BindZoneExits(engine::ClassBuilder<SceneChanger>& c, std::index_sequence<Rows...>) {
  (c.Method(std::string(kZoneExits[Rows].operation), &SceneChanger::ZoneExitRow<Rows>), ...);
}

template <std::size_t... Rows>
void SceneChanger::BindGameLaunchers(engine::ClassBuilder<SceneChanger>& c, std::index_sequence<Rows...>) {
  (c.Method(std::string(kGameLaunchers[Rows].operation), &SceneChanger::GameLauncherRow<Rows>), ...);
}

void SceneChanger::Describe(engine::ClassBuilder<SceneChanger>& c) {
  c.Name("SceneChanger")
      .Method("GoToScene", &SceneChanger::GoToScene)
      .Method("OpenSceneReg_NonReg", &SceneChanger::OpenSceneReg_NonReg)
      .Method("LoadActivityScene", &SceneChanger::LoadActivityScene);
  // The sequences are sized from the tables, so a new row is registered without touching this
  // method.
  BindZoneExits(c, std::make_index_sequence<std::size(kZoneExits)>{});
  BindGameLaunchers(c, std::make_index_sequence<std::size(kGameLaunchers)>{});
}

// The timer starts only in build index 0; in other scenes, or with no active scene, the component
// just waits for its operations to be called.
void SceneChanger::Start() {
  auto* active = engine::run().activeScene();
  if (active && active->buildIndex() == kFirstSceneIndex) StartCoroutine(AdvanceFromFirstScene());
}

engine::Routine SceneChanger::AdvanceFromFirstScene() {
  co_await engine::WaitSeconds{kFirstSceneSeconds};
  engine::run().LoadScene(kMainMenuIndex);
}

void SceneChanger::GoToScene(std::string name) { engine::run().LoadScene(name); }

// Row 0, GoToMenu, requests scene 3 and then sends the duration under id 16. Row 9,
// GoToMonumentV1Menu, turns portrait, stores only the end time and then loads scene 37. The row
// must be a valid table index, as it is not checked.
void SceneChanger::ExitToZone(std::size_t row) {
  const ZoneExit& exit = kZoneExits[row];
  ReleaseBundle();
  if (!exit.portraitFirst) {
    engine::run().LoadScene(exit.buildIndex);
    RecordEnd(exit.durationEid);
    return;
  }
  TurnPortrait();
  RecordEnd(exit.durationEid);
  engine::run().LoadScene(exit.buildIndex);
}

// With stage number 5, OpenTapTapGame sends GameEvent(2), then entry data (2, 13) and duration
// data (5, 16), and finally loads "sceneplay". The entry describes the game being opened, while
// the duration belongs to the stage being left.
void SceneChanger::LaunchGame(std::size_t row) {
  const GameLauncher& game = kGameLaunchers[row];
  SendAttribution(game.zone, game.n);
  if (auto* tracking = Tracking()) {
    tracking->SendData(game.entryAid == EntryAid::RowNumber ? game.n : CurrentStageNo(), game.entryEid);
    tracking->setEndTime();
    tracking->SendTimeData(CurrentStageNo(), game.closeEid);
    // Restarting the clock comes last, so that the duration just sent still uses the old start and
    // the game is timed from here.
    tracking->setStartTime();
  }
  // Shown before the load is requested, since an asynchronous load leaves the current scene
  // visible in the meantime.
  if (loadingScreen) loadingScreen->SetActive(true);
  auto& run = engine::run();
  if (game.scene.name.empty()) run.LoadSceneAsync(game.scene.buildIndex);
  else run.LoadSceneAsync(std::string(game.scene.name));
}

// Reads the preference that SceneController stores in CheckUser and CheckUserKV: 1 leads to the
// login, 2 to the Brakko menu through the ordinary zone exit. With other values nothing is loaded
// and no timing is closed.
void SceneChanger::OpenSceneReg_NonReg() {
  const int checkUser = engine::prefs().GetInt("CheckUser");
  engine::Log(std::to_string(checkUser));
  if (checkUser == 1) {
    RecordEnd(kBrakkoStageCloseEid);
    engine::run().LoadScene("Login");
  } else if (checkUser == 2) {
    ExitToZone(kGoToBrakkoMenu);
  }
}

// Leaves Ludo for the "Menu" scene. The bundle, the session and the leftover request object are
// dealt with first, so the menu does not start with them still in place.
void SceneChanger::LoadActivityScene() {
  ReleaseBundle();
  TearDownLudo();
  auto& run = engine::run();
  if (auto* request = run.Find(ludomultiplayer::kPlayerDataRequestObject)) {
    // The name is logged while the object still exists, as the next call destroys it at once.
    engine::Log(request->name);
    run.DestroyImmediate(*request);
  }
  TurnPortrait();
  run.LoadScene("Menu");
}

// With isBundle set, the shared bundle stays loaded. Otherwise ScrOrientation unloads it without
// destroying assets already taken from it, and does nothing if it holds none.
void SceneChanger::ReleaseBundle() {
  if (!isBundle) ScrOrientation::ReleaseLoadedBundle();
}

// Destroys the Ludo services and dialogs that still exist and returns the session to a logged-out
// state. Every reference is tested first, so it also works when only some of them were created.
void SceneChanger::TearDownLudo() {
  using namespace ludomultiplayer;
  auto& session = GameManager::Instance();
  if (auto* playfab = session.playfabManager.Get()) playfab->destroy();
  if (auto* facebook = session.facebookManager.Get()) facebook->destroy();
  if (auto* dialog = session.connectionLost.Get()) dialog->destroy();
  if (auto* window = session.reconnectWindow.Get()) window->destroy();
  session.avatarMy.clear();
  session.logged = false;
  session.resetAllData();
  if (auto* tables = StaticGameVariablesController::ins->Get()) tables->destroy();
}

// Puts a back button under the holder and binds it to a SceneChanger operation. The operation must
// be a name registered in Describe, and args must fit it: GoToScene needs a scene name, whereas
// the table operations take nothing.
engine::Button& AddSceneExit(engine::GameObject& holder, std::string operation, std::vector<std::string> args) {
  // An existing SceneChanger is reused, so several exits on one holder share a single component,
  // though each call still creates another BackButton.
  auto* changer = holder.GetComponent<SceneChanger>();
  if (!changer) changer = &holder.AddComponent<SceneChanger>();
  auto& back = holder.scene().CreateObject("BackButton", holder);
  back.AddComponent<engine::Image>();
  auto& button = back.AddComponent<engine::Button>();
  button.Bind(*changer, std::move(operation), std::move(args));
  return button;
}
