/*
 * Handles the main menu's actions: opening stages and zone menus, going to the login, controlling
 * the music and quitting. Opening a stage follows one path: the stage name and number are stored
 * in the shared stage manager, attribution and tracking are told, the local screen is shown, and
 * then the loader or a scene load takes over. Zone menus are bound from a table and go through the
 * fader when there is one. The shared services are looked up on each use, and most steps are
 * skipped quietly when their service is absent.
 */
#include "shell/scene_controller.hpp"

#include "engine/input/input.hpp"
#include "engine/core/run.hpp"
#include "identity/user_manager.hpp"
#include "platform/permissions.hpp"
#include "shell/branch_events.hpp"
#include "shell/bundle_test.hpp"
#include "shell/data_tracking.hpp"
#include "shell/fade_control.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"
#include "shell/stage_tables.hpp"

namespace {

constexpr int kMainMenuIndex = 1;
constexpr int kStageSceneIndex = 19;  // the stage of LoadTajScene and LoadFighterJetScene
constexpr int kTajStage = 2;
constexpr int kFighterJetStage = 2;
constexpr int kAnimalEntryEvent = 2;
constexpr int kMonumentEntryEvent = 29;
constexpr int kVehicleEntryEvent = 47;
constexpr int kOpensAsStageOne = 4;  // the build index whose stage counts as stage 1
constexpr int kARSupported = 1;
constexpr int kARNotSupported = 2;
constexpr int kCameFromLogin = 1;

StageManager* Stage() { return StageManager::instance->Get(); }

// Without a stage manager the number is dropped, and later reads through StageNo give 0.
void SetStageNo(int number) {
  if (auto* stage = Stage()) stage->stageNo = number;
}

void SetCurrentStage(const std::string& name) {
  if (auto* stage = Stage()) stage->currentStage = name;
}

int StageNo() {
  auto* stage = Stage();
  return stage ? stage->stageNo : 0;
}

// Reports the entry and starts the clock for it. The matching end is recorded elsewhere, for
// example when SceneChanger leaves the stage.
void SendEntry(int aid, int eid) {
  if (auto* tracking = DataTracking::instance->Get()) {
    tracking->SendData(aid, eid);
    tracking->setStartTime();
  }
}

BranchEvents* Attribution() { return BranchEvents::instance->Get(); }

}  // namespace

// The row is a template argument because the bound operation itself takes none; it selects the
// build index that belongs to the operation's name.
template <std::size_t Row>
void SceneController::ZoneMenuRow() {
  FadeTo(kZoneMenuOpeners[Row].buildIndex);
}

template <std::size_t... Rows>
void SceneController::BindZoneMenus(engine::ClassBuilder<SceneController>& c, std::index_sequence<Rows...>) {
  (c.Method(std::string(kZoneMenuOpeners[Rows].operation), &SceneController::ZoneMenuRow<Rows>), ...);
}

void SceneController::Describe(engine::ClassBuilder<SceneController>& c) {
  c.Name("SceneController")
      .Method("QuitApp", &SceneController::QuitApp)
      .Method("PAUSEBG", &SceneController::PAUSEBG)
      .Method("PLAYBG", &SceneController::PLAYBG)
      .Method("OpenLogin", &SceneController::OpenLogin)
      .Method("LoadMenuScene", &SceneController::LoadMenuScene)
      .Method("LoadMenuSceneFade", &SceneController::LoadMenuSceneFade)
      .Method("GetAnimal", &SceneController::GetAnimal)
      .Method("GetBrakko", &SceneController::GetBrakko)
      .Method("DownloadingScreen", &SceneController::DownloadingScreen)
      .Method("DownloadingBrakkoScreen", &SceneController::DownloadingBrakkoScreen)
      .Method("OpenAnimal", &SceneController::OpenAnimal)
      .Method("LoadAnimalX", &SceneController::LoadAnimalX)
      .Method("LoadTajScene", &SceneController::LoadTajScene)
      .Method("LoadFighterJetScene", &SceneController::LoadFighterJetScene)
      .Method("LoadNonAR", &SceneController::LoadNonAR)
      .Method("CheckUser", &SceneController::CheckUser)
      .Method("CheckUserKV", &SceneController::CheckUserKV);
  BindZoneMenus(c, std::make_index_sequence<kZoneMenuOpeners.size()>{});
}

void SceneController::Start() {
  // The most recently started controller becomes the shared one, replacing an earlier instance.
  ins = this;
  const std::string camera(kCameraPermission);
  if (platform::Permission::HasUserAuthorizedPermission(camera)) {
    engine::Log("HAS PERMISSION");
    return;
  }
  // A denial is only logged: the AR scenes deal with a missing camera themselves.
  engine::Log("NO PERMISSION");
  platform::Permission::RequestUserPermission(camera);
}

void SceneController::Update() {
  // The pop-up is tested first, so scenes without one ignore the Escape key. The key only opens
  // it; pressing again does not close it.
  if (quitPop && engine::run().input().GetKeyDown(engine::KeyCode::Escape)) quitPop->SetActive(true);
}

void SceneController::QuitApp() {
  if (auto* service = ScrOrientation::instance->Get()) service->StopBG();
  engine::run().RequestQuit();
}

void SceneController::PAUSEBG() {
  if (auto* service = ScrOrientation::instance->Get()) service->PauseBG();
}

void SceneController::PLAYBG() {
  if (auto* service = ScrOrientation::instance->Get()) service->PlayBG();
}

// A known user skips the login and goes straight to the main menu. If the user manager is missing,
// the user counts as unknown and gets the login scene.
void SceneController::OpenLogin() {
  auto* users = UserManager::instance->Get();
  if (users && users->existingUser) {
    LoadMenuScene();
    return;
  }
  engine::run().LoadSceneAsync("Login");
  engine::Log("Login Page");
}

void SceneController::LoadMenuScene() { engine::run().LoadSceneAsync(kMainMenuIndex); }

void SceneController::LoadMenuSceneFade() { FadeTo(kMainMenuIndex); }

// Looks the name up in the animal table and makes the result the current stage. A name that is not
// listed returns 0 and leaves the previous stage number untouched.
int SceneController::GetAnimal(std::string name) {
  const int number = StageNumber(kAnimalStages, name);
  if (number != 0) SetStageNo(number);
  return number;
}

int SceneController::GetBrakko(std::string name) {
  const int number = StageNumber(kMonumentStages, name);
  if (number != 0) SetStageNo(number);
  return number;
}

// The name and number are stored before OpenStage runs, because the loader is called there without
// arguments. The number returned by the lookup also goes to attribution and tracking.
void SceneController::DownloadingScreen(std::string name) {
  SetCurrentStage(name);
  const int number = GetAnimal(name);
  if (auto* attribution = Attribution()) attribution->LevelPlayedEvent(number);
  OpenStage(name, number, kAnimalEntryEvent);
}

void SceneController::DownloadingBrakkoScreen(std::string name) {
  SetCurrentStage(name);
  const int number = GetBrakko(name);
  if (auto* attribution = Attribution()) attribution->LevelPlayedMonument(number);
  OpenStage(name, number, kMonumentEntryEvent);
}

// Shared last part of both downloading operations, which differ in the table, the attribution
// event and the entry id. If no loader is running, the local screen is already up and only an
// error is logged.
void SceneController::OpenStage(const std::string& name, int stageNumber, int entryEvent) {
  SendEntry(stageNumber, entryEvent);
  ShowLocalScreen();
  if (auto* loader = BundleTest::instance->Get()) {
    loader->CallAnimal();
  } else {
    engine::LogError("No stage loader is running to open " + name);
  }
}

// Opens a stage scene directly by build index. OpenAnimal(4) sets stage 1, reports entry (1, 2)
// and loads scene 4; any other index keeps the stage number already stored, so that must be set
// beforehand.
void SceneController::OpenAnimal(int x) {
  ShowLocalScreen();
  if (x == kOpensAsStageOne) SetStageNo(1);
  const int number = StageNo();
  if (auto* attribution = Attribution()) attribution->LevelPlayedEvent(number);
  SendEntry(number, kAnimalEntryEvent);
  engine::run().LoadSceneAsync(x);
}

void SceneController::LoadAnimalX(int x) { engine::run().LoadSceneAsync(x); }

void SceneController::LoadTajScene() {
  SetStageNo(kTajStage);
  FadeTo(kStageSceneIndex);
}

// Mode 1 fades to scene 19 and mode 2 opens the non-AR scene. The stage number is stored in either
// case, even when nothing opens.
void SceneController::LoadFighterJetScene() {
  SetStageNo(kFighterJetStage);
  // Before the first AR probe has answered the mode reads 0 and nothing opens.
  const int mode = engine::prefs().GetInt("ARSupportCheck");
  if (mode == kARSupported) {
    FadeTo(kStageSceneIndex);
  } else if (mode == kARNotSupported) {
    LoadNonAR();
  }
}

// The screen is turned before the load is requested, and the scene is loaded directly without the
// fader.
void SceneController::LoadNonAR() {
  engine::run().screen().orientation = engine::ScreenOrientation::LandscapeLeft;
  engine::run().LoadScene("FighterJetNonAR");
}

// Called with 1 it skips the stage lookup and attribution and reports stage 2; otherwise "Taj"
// becomes the current stage first. The number is saved for SceneChanger's OpenSceneReg_NonReg,
// which picks the way out from it.
void SceneController::CheckUser(int number) {
  int stage = kTajStage;
  if (number != kCameFromLogin) {
    SetCurrentStage("Taj");
    stage = GetBrakko("Taj");
    if (auto* attribution = Attribution()) attribution->LevelPlayedMonument(stage);
  }
  SendEntry(stage, kMonumentEntryEvent);
  engine::prefs().SetInt("CheckUser", number);
}

// Unlike CheckUser it never writes the stage number and always reports stage 2. Both methods save
// to the same preference, so the later call decides where the exit leads.
void SceneController::CheckUserKV(int number) {
  if (number != kCameFromLogin) {
    SetCurrentStage("FighterJet");
    if (auto* attribution = Attribution()) attribution->VehicleClickedKV(kFighterJetStage);
  }
  SendEntry(kFighterJetStage, kVehicleEntryEvent);
  engine::prefs().SetInt("CheckUser", number);
}

void SceneController::ShowLocalScreen() {
  if (localScreen) localScreen->SetActive(true);
}

void SceneController::FadeTo(int buildIndex) {
  // A menu built without its fader still opens the menu, only without the fade.
  if (auto* fader = FadeControl::instance->Get()) {
    fader->FadeOut(buildIndex);
  } else {
    engine::run().LoadScene(buildIndex);
  }
}
