/*
 * Drives a hub of downloadable stages described by a HubData table. Buttons choose a stage, its
 * bundle is fetched into the cache, a preference flag marks it as present, and its scene is
 * opened. The chosen name is stored in the preference under sceneNameKey, and the flagging and
 * opening steps read it back from there. Stages in the loader range can also go another way,
 * through StageManager and BundleTest. While a download runs, calls that would change its name or
 * address are refused.
 */
#include "zones/stage_hub.hpp"

#include <stdexcept>

#include "engine/core/run.hpp"
#include "settings/app_settings.hpp"
#include "shell/branch_events.hpp"
#include "shell/bundle_test.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"
#include "zones/scene_bundle_cache.hpp"

namespace zones {

namespace {

constexpr int kARBuild = 1;
constexpr int kNonARBuild = 2;

std::string Text(std::string_view text) { return std::string(text); }

// An unset reference is skipped, so hubs may lack a panel; one without a loader prefix gets no
// downloadBundleManual, for example.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void MakeUsable(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->interactable = true;
}

// Null while no manager is alive, like Attribution below, so callers test the result first.
StageManager* Stage() { return StageManager::instance->Get(); }

void Track(int aid, int eid) {
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(aid, eid);
}

void StartTiming() {
  if (auto* tracking = DataTracking::instance->Get()) tracking->setStartTime();
}

BranchEvents* Attribution() { return BranchEvents::instance->Get(); }

}  // namespace

// Both lists get one slot per stage in table order: index i in either list belongs to
// hub.stages[i]. The scene builder fills the slots by index, so the sizes must be set here first.
StageHubCore::StageHubCore(const HubData& hub) : sceneNameKey(hub.sceneNameKey), hub_(hub) {
  unlockedStages.resize(hub.stages.size());
  downloadStages.resize(hub.stages.size());
}

// --- Hub start -----------------------------------------------------------------------------------

void StageHubCore::Start() {
  ClaimInstance();
  SetDownloadButtons();
  BadgesUnlock();
}

void StageHubCore::ShowDownloadButton(std::size_t index, bool shown) {
  if (index < downloadStages.size()) Show(downloadStages[index], shown);
}

void StageHubCore::ShowOpenControl(std::size_t index, bool shown) {
  if (index < unlockedStages.size()) Show(unlockedStages[index], shown);
}

bool StageHubCore::StageOnDisk(const HubStage& stage) const { return MarkedOnDisk(stage.flagKey, stage.bundle); }

void StageHubCore::SetDownloadButtons() {
  for (std::size_t i = 0; i < hub_.stages.size(); ++i) ShowDownloadButton(i, !StageOnDisk(hub_.stages[i]));
}

// Shows each open control, then makes one button usable per stage: the open one if the loader flag
// is 1, otherwise the download one. The flag's key is the prefix followed by the stage number, so
// prefix "Stage" and number 3 would read "Stage3".
void StageHubCore::UnlockStages() {
  auto& prefs = engine::prefs();
  for (std::size_t i = 0; i < hub_.stages.size(); ++i) {
    ShowOpenControl(i, true);
    if (prefs.GetInt(Text(hub_.loaderFlagPrefix) + std::to_string(hub_.stages[i].number)) == 1) {
      ShowDownloadButton(i, false);
      MakeUsable(unlockedStages[i]);
    } else {
      MakeUsable(downloadStages[i]);
    }
  }
}

// Announces a badge once. Its key is set to 1 on the first showing, so later starts return early,
// and within the holder only the earned badge is switched on.
void StageHubCore::BadgesUnlock() {
  const auto badge = BadgeFor(hub_.badges, static_cast<int>(hub_.stages.size()));
  if (!badge) return;
  auto& prefs = engine::prefs();
  const std::string key = Text(hub_.badges.keys[*badge]);
  if (prefs.GetInt(key) == 1) return;
  prefs.SetInt(key, 1);
  Show(badgeHolder, true);
  for (std::size_t i = 0; i < badges.size(); ++i) Show(badges[i], static_cast<int>(i) == *badge);
}

void StageHubCore::DisableBadges() { Show(badgeHolder, false); }

// --- Stage choice ------------------------------------------------------------------------------

void StageHubCore::SetSceneName(std::string name) {
  // The key names the file the running download is flagged and opened by.
  if (download_.RefuseWhileRunning("choose", name)) return;
  // A hub that does not take the name keeps its current sceneName, which is still written to the
  // preference below.
  if (TakesSceneName()) {
    if (HubDownload::RefuseBadName("choose", name)) return;
    sceneName = std::move(name);
  }
  engine::prefs().SetString(sceneNameKey, sceneName);
}

void StageHubCore::SetStageNo(int index) {
  if (auto* stage = Stage()) stage->stageNo = index;
  SetDownloadMsg();
  SendData(index);
}

void StageHubCore::SendData(int index) {
  if (auto* stage = Stage()) stage->stageNo = index;
  AttributeStage(index);
  Track(index, hub_.stageEid);
  StartTiming();
}

void StageHubCore::AttributeStage(int stageNo) {
  if (auto* attribution = Attribution()) attribution->LevelPlayedMonument(stageNo);
}

void StageHubCore::AttributeLoaderStage(int stageNo) {
  if (auto* attribution = Attribution()) attribution->LevelPlayedEvent(stageNo);
}

// --- Hub download --------------------------------------------------------------------------------

void StageHubCore::EnableDownloadScreen(std::string urlAppend) {
  if (download_.RefuseWhileRunning("prompt for", urlAppend)) return;
  Show(downloadingMessage, true);
  urlTag = std::move(urlAppend);
}

void StageHubCore::EnableFreeStageScreen(std::string urlAppend) {
  if (download_.RefuseWhileRunning("download", urlAppend)) return;
  Show(loadingScreen, true);
  urlTag = std::move(urlAppend);
  DownloadBundle();
}

// Builds the address from the ARSupportCheck preference. For the tag "lion", 1 gives
// host/folder/Android/lion and 2 gives host/folder/AndroidNonAR/lion plus the hub's suffix; any
// other value returns the tag unchanged.
std::string StageHubCore::Address() const {
  const std::string base = AppSettings::Current().contentHost + "/" + Text(hub_.folder);
  switch (engine::prefs().GetInt("ARSupportCheck")) {
    case kARBuild: return base + "/Android/" + urlTag;
    case kNonARBuild: return base + "/AndroidNonAR/" + urlTag + Text(hub_.nonARSuffix);
    default: return urlTag;
  }
}

void StageHubCore::DownloadBundle() {
  if (download_.RefuseWhileRunning("download", sceneName) || HubDownload::RefuseBadName("download", urlTag) ||
      HubDownload::RefuseBadName("download", sceneName))
    return;
  Show(downloadingScreen, true);
  // From here urlTag holds the full address instead of the bare tag, so the name check above has
  // to run before this line.
  urlTag = Address();
  StartCoroutine(GetAssetBundle(urlTag));
}

engine::Routine StageHubCore::GetAssetBundle(std::string url) {
  // Copied before the coroutine first suspends, so the file is saved under the name the download
  // began with.
  const std::string item = sceneName;
  const auto target = download_.Begin(item);
  if (!target) co_return;
  const std::string error = co_await download_.Fetch(std::move(url), *target, downloadProgress);
  if (!error.empty()) FailDownload(error, downloadingScreen, comingSoonPanel);
  Save(item);
}

// Goes on only after the commit succeeds. The flag is set before the scene opens, and an exception
// from either step is logged with the bundle's path instead of leaving this method.
void StageHubCore::Save(std::string item) {
  if (!download_.Commit(item, downloadProgress)) return;
  try {
    SetDownloadKeys();
    LoadScene();
  } catch (const std::exception& e) {
    LogSaveFailure(*SceneBundleCache::PathOf(item), e.what());
  }
}

// Flags the first stage whose bundle matches the stored name; a name missing from the table
// changes nothing.
void StageHubCore::SetDownloadKeys() {
  const std::string name = engine::prefs().GetString(sceneNameKey);
  for (std::size_t i = 0; i < hub_.stages.size(); ++i) {
    if (hub_.stages[i].bundle != name) continue;
    engine::prefs().SetInt(Text(hub_.stages[i].flagKey), 1);
    ShowDownloadButton(i, false);
    return;
  }
}

// --- Opening a cached stage ------------------------------------------------------------------------

void StageHubCore::LoadScene() {
  // The name comes from the preference and not from sceneName, so the choice must have been stored
  // before this runs.
  const std::string name = engine::prefs().GetString(sceneNameKey);
  if (HubDownload::RefuseBadName("open", name)) return;
  Show(loadingScreen, true);
  StartCoroutine(LoadSceneCo(SceneBundleCache::PathOf(name)->string()));
}

engine::Routine StageHubCore::LoadSceneCo(std::string path) {
  const SceneOpen opened = co_await OpenBundleScene(path, engine::ScreenOrientation::LandscapeLeft, 0);
  // Only NoBundle leads to the file being examined; other results leave the file and its flag
  // alone.
  if (opened == SceneOpen::NoBundle) DropUnreadableFile(path);
}

// A damaged file would fail every later open while its flag keeps the download from being
// offered: the file goes, its flags are cleared and its download button shows again.
void StageHubCore::DropUnreadableFile(const std::string& path) {
  Show(loadingScreen, false);
  const auto name = DropDamagedFile(path);
  // Without a name there is no stage to match, so flags and buttons stay as they were.
  if (!name) return;
  // Unlike SetDownloadKeys, this does not stop at the first match, so stages sharing the bundle
  // are all offered for download again.
  for (std::size_t i = 0; i < hub_.stages.size(); ++i) {
    if (hub_.stages[i].bundle != *name) continue;
    engine::prefs().SetInt(Text(hub_.stages[i].flagKey), 0);
    ShowDownloadButton(i, true);
  }
}

// --- Loader path -------------------------------------------------------------------------------------

bool StageHubCore::HasLoaderPath(int index) const {
  // Both ends of the range count: with 1 and 3 as limits, indexes 1, 2 and 3 pass and 0 does not.
  // Callers index hub_.stages after this test, so the limits in the table must lie within that
  // list.
  return !hub_.loaderFlagPrefix.empty() && index >= hub_.firstLoaderIndex && index <= hub_.lastLoaderIndex;
}

// Stores the index for UnlockAnimalClick, which takes no argument. An index outside the loader
// range still opens the panel, with its text unchanged.
void StageHubCore::SetUpDownloadMessage(int unlockStage) {
  if (hub_.logsLoaderIndex) engine::Log(std::to_string(unlockStage));
  unlockStages = unlockStage;
  if (HasLoaderPath(unlockStage)) {
    const auto& stage = hub_.stages[static_cast<std::size_t>(unlockStage)];
    if (auto* manager = Stage()) manager->currentStage = Text(stage.scene);
    if (downloadManual) downloadManual->text = Text(stage.sizeLine);
  }
  Show(downloadBundleManual, true);
}

void StageHubCore::UnlockAnimalClick() {
  StartTiming();
  if (!HasLoaderPath(unlockStages)) return;
  const auto& stage = hub_.stages[static_cast<std::size_t>(unlockStages)];
  // DownloadAnimal is called without arguments, so the stage is recorded in the manager before
  // that call.
  if (auto* manager = Stage()) {
    manager->currentStage = Text(stage.scene);
    manager->stageNo = stage.number;
  }
  AttributeLoaderStage(stage.number);
  Track(stage.number, hub_.stageEid);
  if (auto* loader = BundleTest::instance->Get()) loader->DownloadAnimal();
  else engine::LogWarning("No stage-scene loader is running, so the stage cannot be fetched");
  Show(downloadingScreen, true);
}

void StageHubCore::StopScreen() { Show(downloadingScreen, false); }

// --- Target sheet ----------------------------------------------------------------------------------

void StageHubCore::SaveImage() {
  // The download is reported to attribution and tracking before the image itself is handled by
  // GetTexture.
  if (auto* attribution = Attribution()) attribution->TargetSheetDownload();
  Track(0, hub_.targetSheetEid);
  GetTexture();
}

}  // namespace zones
