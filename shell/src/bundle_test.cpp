/*
 * Loads the chosen stage's scene from an asset bundle and notes in the preferences that the stage
 * was opened. LoadStage reads the current stage, derives sceneAssetBundle from it, points the
 * bundle manager at the right folder through InitializeManifest and then runs LoadLevel. The order
 * matters, because the source URL is built from sceneAssetBundle. LoadNextGameScene goes straight
 * to LoadLevel and so works with the bundle name an earlier LoadStage left behind.
 */
#include "shell/bundle_test.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/run.hpp"
#include "settings/app_settings.hpp"
#include "shell/asset_bundle_manager.hpp"
#include "shell/stage_manager.hpp"
#include "shell/stage_tables.hpp"

namespace {

// These match the values FirstLaunch stores under "ARSupportCheck", so a change here needs the
// same change there.
constexpr int kARSupported = 1;
constexpr int kARNotSupported = 2;

template <std::size_t N>
std::vector<std::string> SceneNames(const std::array<StageEntry, N>& table) {
  std::vector<std::string> names;
  for (const auto& stage : table) names.emplace_back(stage.name);
  return names;
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The result is empty both when no stage manager is live and when none of its stages is chosen;
// LoadStage stops on either.
std::string CurrentStage() {
  const auto* stage = StageManager::instance->Get();
  return stage ? stage->currentStage : std::string();
}

std::string ActiveSceneName() {
  const auto* active = engine::run().activeScene();
  return active ? active->name() : std::string();
}

// The narrowing to float makes to_chars write the shortest text that reads back as that float, so
// 2.3 gives "2.3" and not a long tail of digits.
std::string SecondsText(double seconds) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(seconds));
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

BundleTest::BundleTest() : animals(SceneNames(kAnimalStages)), brakkos(SceneNames(kMonumentStages)) {}

void BundleTest::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(gameObject());
    return;
  }
  engine::run().screen().sleepTimeout = engine::SleepTimeout::NeverSleep;
}

void BundleTest::DownloadAnimal() { StartCoroutine(LoadStage()); }

void BundleTest::CallAnimal() { StartCoroutine(LoadStage()); }

void BundleTest::LoadNextGameScene(std::string lvlname, bool add) {
  StartCoroutine(LoadLevel(sceneAssetBundle, std::move(lvlname), add));
}

void BundleTest::UnloadPath() { AssetBundleManager::UnloadAssetBundle(sceneAssetBundle); }

void BundleTest::DeleteBundle() {
  if (!engine::run().downloadCache().Clear()) engine::LogWarning("The download cache is in use and was not cleared");
}

engine::Routine BundleTest::LoadStage() {
  scene = CurrentStage();
  if (scene.empty()) {
    engine::LogError("No stage is chosen, so there is no stage scene to load");
    co_return;
  }
  sceneAssetBundle = StageBundleName(scene);
  engine::Log(sceneAssetBundle);
  co_await InitializeManifest();
  co_await LoadLevel(sceneAssetBundle, scene, false);
}

engine::Routine BundleTest::InitializeManifest() {
  // LoadLevel still has work to do after the scene change, so this object must outlive a load that
  // replaces the current scene.
  engine::run().DontDestroyOnLoad(gameObject());
  const std::string& host = AppSettings::Current().contentHost;
  const int mode = engine::prefs().GetInt("ARSupportCheck");
  // A mode other than 1 or 2 leaves the source URL as it was.
  if (mode == kARSupported) {
    AssetBundleManager::SetSourceAssetBundleURL(host + std::string(kStageFolderAR) + sceneAssetBundle);
  } else if (mode == kARNotSupported) {
    AssetBundleManager::SetSourceAssetBundleURL(host + std::string(kStageFolderNonAR) + sceneAssetBundle +
                                                std::string(kNonARSuffix));
  }
  co_await AssetBundleManager::Initialize();
}

// The strings are taken by value because the coroutine still uses them after the caller's
// arguments are gone.
engine::Routine BundleTest::LoadLevel(std::string bundle, std::string level, bool isAdditive) {
  const double started = engine::time().realtimeSinceStartup;
  // Read before the load, since the active scene may be a different one afterwards.
  const std::string previousScene = ActiveSceneName();
  auto operation = co_await AssetBundleManager::LoadLevelAsync(bundle, level, isAdditive);
  // Reset ahead of the failure check, so game time runs again even when the stage did not open.
  engine::time().timeScale = 1;
  // A stage whose bundle could not be had was not opened, so it is not recorded as opened.
  if (operation->failed()) co_return;
  engine::Log("Finished loading scene " + operation->levelName() + " in " +
              SecondsText(engine::time().realtimeSinceStartup - started) + " seconds");
  RecordStageOpened();
  loadedSceneAssetBundle = bundle;
  // An additive load leaves the old scene in place, so it is unloaded here by the name saved
  // above.
  if (isAdditive && !previousScene.empty()) engine::run().UnloadSceneAsync(previousScene);
}

// For stage number 3, an animal stage sets "Animal3" to 1, while a monument stage sets "Brakko3"
// to 1 and "Brakko_Lock" to 3. A stage found in neither list changes nothing.
void BundleTest::RecordStageOpened() {
  auto* stage = StageManager::instance->Get();
  if (!stage) return;
  const std::string number = std::to_string(stage->stageNo);
  auto& prefs = engine::prefs();
  if (Lists(animals, stage->currentStage)) {
    prefs.SetInt("Animal" + number, 1);
  } else if (Lists(brakkos, stage->currentStage)) {
    prefs.SetInt("Brakko" + number, 1);
    prefs.SetInt("Brakko_Lock", stage->stageNo);
  }
}
