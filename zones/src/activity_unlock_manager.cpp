/*
 * Runs the activity hub: prompts for an activity, downloads its bundle, then opens a colouring
 * page or the Ludo scene. A download needs ActivityName first, for the file, and a prompt, for
 * urlTag. StartDownload turns urlTag into an address, GetAssetBundle fetches it through download_,
 * and Save flags the table row and opens it. Later steps read the chosen name back from the
 * preferences, so choosing is refused while a download runs. A cached file found damaged loses its
 * flag, and its download button returns.
 */
#include "zones/activity_unlock_manager.hpp"

#include <stdexcept>

#include "activities/scroll_list_manager.hpp"
#include "engine/core/run.hpp"
#include "settings/app_settings.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "engine/web/asset_bundle.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/switch_ar.hpp"

namespace {

constexpr int kARBuild = 1;
constexpr int kNonARBuild = 2;
constexpr int kTargetSheetEid = 43;

std::string Text(std::string_view text) { return std::string(text); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The row of `name`, compared exactly; none for a name outside the table.
const zones::ActivityEntry* Activity(std::string_view name) {
  for (const auto& activity : zones::kActivities)
    if (activity.name == name) return &activity;
  return nullptr;
}

bool IsColouring(const zones::ActivityEntry& activity) { return activity.name != zones::kLudo; }

// The index comes from pointer subtraction, so `activity` must be a reference into kActivities, as
// Activity() returns; a copy would give a meaningless index. downloadButtons is kept in the same
// order as the table.
std::size_t RowOf(const zones::ActivityEntry& activity) {
  return static_cast<std::size_t>(&activity - std::begin(zones::kActivities));
}

// For the name "Ludo" the AR address ends in "/Android/Ludo"; the other form changes the folder
// and also appends the suffix to the name.
std::string ActivityAddress(std::string_view name, bool nonAR) {
  const std::string base = AppSettings::Current().contentHost + "/" + Text(zones::kActivityFolder);
  if (nonAR) return base + "/AndroidNonAR/" + Text(name) + Text(zones::kActivityNonARSuffix);
  return base + "/Android/" + Text(name);
}

// The painting scene's switch takes the placed object from here.
void NotifyPaintingSwitch() { zones::CallLoadData<SwitchAR>(); }

}  // namespace

void ActivityUnlockManager::Start() {
  ins = engine::Ref<ActivityUnlockManager>(*this);
  engine::Log(engine::run().folders().data.string());
  SetDownloadButtons();
}

// A button is hidden when the flag is set and the file exists, so a flag whose file has gone still
// offers the download.
void ActivityUnlockManager::SetDownloadButtons() {
  if (!isApplicable) return;
  for (const auto& activity : zones::kActivities)
    Show(downloadButtons[RowOf(activity)], !zones::MarkedOnDisk(activity.flagKey, activity.name));
}

// The name goes to two places: the field names the file of the next download, and the preference
// is what Save, CachedPath and LoadObject read.
void ActivityUnlockManager::ActivityName(std::string name) {
  // The key names what the running download is flagged and continued by.
  if (download_.RefuseWhileRunning("choose", name) || zones::HubDownload::RefuseBadName("choose", name)) return;
  activityName = name;
  engine::prefs().SetString(activityNameKey, std::move(name));
}

// OpenColouringPage reads this index once the download is saved, so it has to be set before then.
void ActivityUnlockManager::SetSceneIndex(int indexx) { index = indexx; }

// Ludo and names outside the table leave the text as it was.
void ActivityUnlockManager::LoadDownloadText() {
  const auto* activity = Activity(activityName);
  if (activity && IsColouring(*activity) && downloadSizeText) downloadSizeText->text = Text(activity->sizeLine);
}

void ActivityUnlockManager::EnableDownloadScreen(std::string urlAppend) {
  if (download_.RefuseWhileRunning("prompt for", urlAppend)) return;
  Show(downloadingMessage, true);
  urlTag = std::move(urlAppend);
}

void ActivityUnlockManager::EnableDownloadScreenLudo(std::string urlAppend) {
  if (download_.RefuseWhileRunning("prompt for", urlAppend)) return;
  engine::Ref<ActivityUnlockManager> self(*this);
  StartCoroutine(CheckInternetConnection([self, name = std::move(urlAppend)](bool connected) {
    // The answer arrives after a web request, so the reference is resolved again before any panel
    // is touched.
    auto* hub = self.Get();
    if (!hub) return;
    Show(hub->InternetError, !connected);
    if (!connected) return;
    Show(hub->downloadingMessageLudo, true);
    hub->urlTag = name;
  }));
}

engine::Routine ActivityUnlockManager::CheckInternetConnection(std::function<void(bool)> action) {
  action(co_await zones::ConnectionProbe());
}

void ActivityUnlockManager::GetAsset() {
  const int mode = engine::prefs().GetInt("ARSupportCheck");
  StartDownload(mode == kARBuild || mode == kNonARBuild, mode == kNonARBuild);
}

// Ludo has an AR build only, which every device asks for.
void ActivityUnlockManager::GetAssetLudo() { StartDownload(true, false); }

void ActivityUnlockManager::StartDownload(bool addressed, bool nonAR) {
  // All refusals come before the progress screen is shown, since nothing here would hide it again.
  if (download_.RefuseWhileRunning("download", activityName) || zones::HubDownload::RefuseBadName("download", urlTag) ||
      zones::HubDownload::RefuseBadName("download", activityName))
    return;
  Show(downloadingScreen, true);
  // urlTag now holds a full address, whose slashes fail the name check above; another download
  // therefore needs a new prompt to set a bare name.
  if (addressed) urlTag = ActivityAddress(urlTag, nonAR);
  engine::Log(urlTag);
  StartCoroutine(GetAssetBundle(urlTag));
}

engine::Routine ActivityUnlockManager::GetAssetBundle(std::string url) {
  // One copy of the name serves Begin and Save, so the file that is fetched is the one that is
  // committed.
  const std::string item = activityName;
  const auto target = download_.Begin(item);
  if (!target) co_return;
  const std::string error = co_await download_.Fetch(std::move(url), *target, downloadProgress);
  // No coming-soon panel here: a missing bundle leaves the progress screen as any error does.
  if (!error.empty()) zones::FailDownload(error, downloadingScreen, {});
  engine::Log(zones::SceneBundleCache::PathOf(item)->string());
  Save(item);
}

// The order matters: the file is moved into place first, then flagged, then opened. A failed
// commit leaves the flag and the button untouched, so the item can be downloaded again.
void ActivityUnlockManager::Save(std::string item) {
  if (!download_.Commit(item, downloadProgress)) return;
  const auto* activity = Activity(engine::prefs().GetString(activityNameKey));
  // A stored name outside the table keeps its committed file but has no flag to set and nothing to
  // open.
  if (!activity) return;
  try {
    if (!IsColouring(*activity)) engine::Log("Loading Scene");
    engine::prefs().SetInt(Text(activity->flagKey), 1);
    Show(downloadButtons[RowOf(*activity)], false);
    if (IsColouring(*activity)) OpenColouringPage();
    else LoadSceneLudo();
  } catch (const std::exception& e) {
    // Commit succeeded, so PathOf has a value here. The exception ends in the log, and a flag
    // already set stays set.
    zones::LogSaveFailure(*zones::SceneBundleCache::PathOf(item), e.what());
  }
}

void ActivityUnlockManager::OpenColouringPage() {
  if (auto* list = ScrollListManager::ins->Get()) list->LoadGame(index);
  else engine::LogWarning("No colouring list in this scene, so no page opens");
}

// Works from the stored name, so it also serves an activity chosen earlier. It does not check that
// the file exists; the callers find that out when the bundle fails to open.
std::optional<std::string> ActivityUnlockManager::CachedPath(std::string_view what) const {
  const std::string name = engine::prefs().GetString(activityNameKey);
  if (zones::HubDownload::RefuseBadName(what, name)) return std::nullopt;
  return zones::SceneBundleCache::PathOf(name)->string();
}

void ActivityUnlockManager::LoadSceneLudo() {
  if (const auto path = CachedPath("open")) StartCoroutine(LoadSceneLudoCo(*path));
}

engine::Routine ActivityUnlockManager::LoadSceneLudoCo(std::string path) {
  const auto opened = co_await zones::OpenBundleScene(path, engine::ScreenOrientation::Portrait, zones::kLudoEntryPosition);
  // Only a bundle that did not open is checked for damage; one that opens but has too few scenes
  // is kept.
  if (opened == zones::SceneOpen::NoBundle) DropUnreadableFile(path);
}

void ActivityUnlockManager::LoadObj() {
  if (const auto path = CachedPath("load the object of")) StartCoroutine(LoadObject(*path));
}

engine::Routine ActivityUnlockManager::LoadObject(std::string path) {
  auto bundle = co_await zones::OpenCachedBundle(path);
  if (!bundle) {
    DropUnreadableFile(path);
    co_return;
  }
  // The object is the app's template of that name, built from the bundle; a bundle or an app
  // without it places nothing.
  auto loading = bundle->LoadAssetAsync(engine::prefs().GetString(activityNameKey),
                                        container ? &container->transform() : nullptr);
  co_await loading;
  // The reference is tested again because the bundle could have been released while the load was
  // awaited.
  if (bundle) bundle->Unload(false);  // the placed copy stays
  if (loading->asset()) NotifyPaintingSwitch();
}

// DropDamagedFile gives a name only when it removed the file, so a file that failed to open for
// another reason keeps its flag.
void ActivityUnlockManager::DropUnreadableFile(const std::string& path) {
  const auto name = zones::DropDamagedFile(path);
  const auto* activity = name ? Activity(*name) : nullptr;
  if (!activity) return;
  engine::prefs().SetInt(Text(activity->flagKey), 0);
  Show(downloadButtons[RowOf(*activity)], true);
}

// Either reporting object may be absent from the scene; GetTexture runs regardless.
void ActivityUnlockManager::SaveImage() {
  if (auto* attribution = BranchEvents::instance->Get()) attribution->TargetSheetDownload();
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(0, kTargetSheetEid);
  GetTexture();
}

void ActivityUnlockManager::Describe(engine::ClassBuilder<ActivityUnlockManager>& c) {
  using A = ActivityUnlockManager;
  // The strings are the names by which the methods are called, so renaming a method must leave its
  // string unchanged.
  c.Name("ActivityUnlockManager")
      .Method("SetDownloadButtons", &A::SetDownloadButtons)
      .Method("ActivityName", &A::ActivityName)
      .Method("SetSceneIndex", &A::SetSceneIndex)
      .Method("LoadDownloadText", &A::LoadDownloadText)
      .Method("EnableDownloadScreen", &A::EnableDownloadScreen)
      .Method("EnableDownloadScreenLudo", &A::EnableDownloadScreenLudo)
      .Method("GetAsset", &A::GetAsset)
      .Method("GetAssetLudo", &A::GetAssetLudo)
      .Method("LoadSceneLudo", &A::LoadSceneLudo)
      .Method("LoadObj", &A::LoadObj)
      .Method("SaveImage", &A::SaveImage)
      .Method("GetTexture", &A::GetTexture);
}
