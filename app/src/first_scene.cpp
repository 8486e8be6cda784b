#include "app/scenes.hpp"
#include "engine/media/audio.hpp"
#include "engine/core/run.hpp"
#include "identity/user_manager.hpp"
#include "shell/branch_events.hpp"
#include "shell/bundle_test.hpp"
#include "shell/crashlytics_initializer.hpp"
#include "shell/data_tracking.hpp"
#include "shell/firebase_events.hpp"
#include "shell/one_signal_event_tracking.hpp"
#include "shell/scene_changer.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"
#include "zones/scene_bundle_cache.hpp"

namespace app {

namespace {

constexpr double kBackgroundMusicSeconds = 95;

engine::AudioSource& AddBackgroundMusic(engine::GameObject& manager) {
  auto& holder = manager.scene().CreateObject("bg", manager);
  auto& music = holder.AddComponent<engine::AudioSource>();
  music.clip = engine::MakeClip("BGMusic", kBackgroundMusicSeconds);
  music.loop = true;
  music.Play();
  return music;
}

void AddScrOrientation(engine::GameObject& manager) {
  auto& service = manager.AddComponent<ScrOrientation>();
  service.bg = &AddBackgroundMusic(manager);
}

// The first scene is built once, as the app starts and before any menu runs, so no download can be
// under way: a partial file in the cache is left over from a run that was killed mid-download.
void SweepPartialDownloads() {
  for (const auto& file : zones::SceneBundleCache::SweepPartialDownloads())
    engine::LogWarning("Removed the partial download " + zones::SceneBundleCache::ForLog(file));
}

}  // namespace

engine::GameObject& BuildAppManager(engine::Scene& scene) {
  auto& manager = scene.CreateObject("AppManager");
  AddScrOrientation(manager);
  manager.AddComponent<StageManager>();
  manager.AddComponent<UserManager>();
  manager.AddComponent<DataTracking>();
  manager.AddComponent<BranchEvents>();
  manager.AddComponent<FirebaseEvents>();
  manager.AddComponent<CrashlyticsInitializer>();
  manager.AddComponent<OneSignalEventTracking>();
  manager.AddComponent<BundleTest>();
  return manager;
}

void BuildFirstScene(engine::Scene& scene) {
  SweepPartialDownloads();
  BuildAppManager(scene);
  scene.CreateObject("SceneChanger").AddComponent<SceneChanger>();
}

}  // namespace app
