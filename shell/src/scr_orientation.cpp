#include "shell/scr_orientation.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/run.hpp"
#include "shell/stage_tables.hpp"

namespace {

constexpr const char* kHandlerKey = "ScrOrientation.SetScreenOrientationBehaviour";
constexpr int kStageFlagCount = 20;

// Scenes that keep whatever orientation and music the previous scene left.
constexpr std::array<std::string_view, 4> kUnchangedScenes = {"Menu", "Login", "AnimalMenu", "Intro"};

// Portrait menus and games that want the background music.
constexpr std::array<std::string_view, 6> kPortraitMusicScenes = {
    "ActivityZoneMenu", "KestovarMenu", "JurassicMenu", "UniverseMenu", "GameScene", "GameScene1"};

// The animal and monument stage scenes of the stage hubs, played in landscape without music.
bool IsStageScene(const std::string& name) {
  return StageNumber(kAnimalStages, name) != 0 || StageNumber(kMonumentStages, name) != 0;
}

template <std::size_t N>
bool Lists(const std::array<std::string_view, N>& names, const std::string& name) {
  for (auto listed : names)
    if (listed == name) return true;
  return false;
}

}  // namespace

void ScrOrientation::Awake() {
  auto& run = engine::run();
  if (*instance) {
    run.Destroy(gameObject());
    return;
  }
  instance = this;
  run.DontDestroyOnLoad(gameObject());
  run.RemoveSceneLoaded(*this, kHandlerKey);
  run.AddSceneLoaded(*this, kHandlerKey, [this](engine::Scene& scene, engine::LoadSceneMode mode) {
    SetScreenOrientationBehaviour(scene, mode);
  });
}

void ScrOrientation::Start() {
  // A duplicate is on its way out with its object and must not touch the shared cache.
  if (*instance != this) return;
  ResetOldBundlesOnce();
}

void ScrOrientation::ResetOldBundlesOnce() {
  auto& prefs = engine::prefs();
  if (prefs.HasKey("ClearOldBundles")) return;
  // A cache in use cannot be cleared; the reset waits for the next start then.
  if (!engine::run().downloadCache().Clear()) return;
  prefs.SetInt("ClearOldBundles", 1);
  for (int n = 1; n <= kStageFlagCount; ++n) {
    const std::string number = std::to_string(n);
    prefs.SetInt("Animal" + number, 0);
    prefs.SetInt("Brakko" + number, 0);
    engine::Log(number);
  }
  prefs.DeleteKey("SavedManifest");
  prefs.DeleteKey("DeleteBundles");
}

void ScrOrientation::PauseBG() {
  if (bg) bg->Pause();
}

void ScrOrientation::PlayBG() {
  if (bg) bg->Play();
}

void ScrOrientation::StopBG() {
  if (bg) bg->Stop();
}

void ScrOrientation::Bundlehandler(engine::Ref<engine::AssetBundle> bundle) {
  if (bundle) loadedBundle = bundle;
}

void ScrOrientation::ReleaseLoadedBundle() {
  auto& held = *loadedBundle;
  if (!held) return;
  held->Unload(false);
  loadedBundle = engine::Ref<engine::AssetBundle>();
}

void ScrOrientation::SetScreenOrientationBehaviour(engine::Scene& scene, engine::LoadSceneMode /*mode*/) {
  const std::string& name = scene.name();
  auto& screen = engine::run().screen();
  if (Lists(kUnchangedScenes, name)) return;
  if (Lists(kPortraitMusicScenes, name)) {
    if (bg && !bg->isPlaying()) PlayBG();
    screen.orientation = engine::ScreenOrientation::Portrait;
    return;
  }
  if (IsStageScene(name)) screen.orientation = engine::ScreenOrientation::LandscapeLeft;
  PauseBG();
}
