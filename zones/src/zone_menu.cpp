/*
 * Runs one zone's menu from its ZoneData: the intro narration, the download prompts, the downloads
 * and the opening of saved bundles. A prompt stores the chosen name in currentItemName, which the
 * download uses, and under sceneNameKey in the preferences, which opening uses. Preference flags
 * mark what has been downloaded, and the download buttons follow those flags together with a check
 * of the disk. Colouring bundles take a parallel path that ends at a selection panel, from which a
 * painting scene opens and LoadObj places the chosen object.
 */
#include "zones/zone_menu.hpp"

#include <exception>
#include <system_error>

#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/web/asset_bundle.hpp"
#include "engine/core/run.hpp"
#include "quiz/quiz_language.hpp"
#include "settings/app_settings.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "shell/firebase_events.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"
#include "zones/cache_names.hpp"
#include "zones/hub_download.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/switch_ar.hpp"

namespace zones {

namespace {

constexpr int kARBuild = 1;
constexpr int kNonARBuild = 2;
constexpr int kItemClickedEid = 47;

std::string Text(std::string_view text) { return std::string(text); }

// Read from the preferences at each call. Values other than the two constants take the default
// branches in Address and LoadGame.
int ARMode() { return engine::prefs().GetInt("ARSupportCheck"); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PauseMusic() {
  if (auto* music = ScrOrientation::instance->Get()) music->PauseBG();
}

void ResumeMusic() {
  if (auto* music = ScrOrientation::instance->Get()) music->PlayBG();
}

void SetStageNo(int stageNo) {
  if (auto* stage = StageManager::instance->Get()) stage->stageNo = stageNo;
}

bool FileExists(std::string_view name) {
  const auto path = SceneBundleCache::PathOf(name);
  // With the error code overload a failed file query counts as a missing file and does not throw.
  // A name for which PathOf gives no path is missing as well.
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

// A flag may be shared by items of several zones and by a zone's colouring bundle; it stands for
// a file on disk when any of the files it marks is there.
bool AnyFileMarkedBy(std::string_view flagKey) {
  // The file name is worked out with each item's own zone, since the same bundle name may map to
  // different files in different zones.
  for (const auto& zone : Zones()) {
    for (const auto& item : zone.items)
      if (item.flagKey == flagKey && FileExists(CacheFileToOpen(zone, item.bundle))) return true;
    if (zone.colouring.flagKey == flagKey && FileExists(CacheFileToOpen(zone, zone.colouring.file))) return true;
  }
  return false;
}

}  // namespace

ZoneMenuCore::ZoneMenuCore(const ZoneData& zone)
    : sceneNameKey(zone.sceneNameKey), saveIndexString(zone.colouring.pagePrefix), zone_(zone) {
  for (const auto& item : zone.items) flagKeys.emplace(item.keyField, item.flagKey);
}

// --- Menu start and narration --------------------------------------------------------------------

void ZoneMenuCore::Start() {
  ClaimInstance();
  CheckDownloadButton();
  CheckIntroSound();
}

// A flag set while its file is gone (removed behind the app's back) offers the download again;
// the flag itself stays until a new download sets it.
bool ZoneMenuCore::ItemOnDisk(const ZoneItem& item) const {
  return engine::prefs().GetInt(Text(item.flagKey)) != 0 && AnyFileMarkedBy(item.flagKey);
}

// Items whose button has no entry in downloadButtons are passed over.
void ZoneMenuCore::CheckDownloadButton() {
  for (const auto& item : zone_.items) {
    const auto button = downloadButtons.find(item.button);
    if (button != downloadButtons.end()) Show(button->second, !ItemOnDisk(item));
  }
}

// The zones whose narration steps never test for a clip take the clip's branch even without one.
bool ZoneMenuCore::HasNarration() const { return introClip || zone_.narration == Narration::MusicLeftAlone; }

void ZoneMenuCore::ShowSoundIcon(bool on) {
  if (soundImg) soundImg->sprite = on ? soundOn : soundOff;
}

// The music is paused for the narration, and PlayBG brings it back once the clip's length has
// passed.
void ZoneMenuCore::StartNarration() {
  if (source) {
    source->clip = introClip;
    source->Play();
  }
  PauseMusic();
  StartCoroutine(PlayBG());
}

void ZoneMenuCore::StopNarration() {
  if (!source) return;
  source->clip = introClip;
  source->Stop();
}

// A missing preference is stored as 1, so the narration is on at first use. Then 1 with narration
// plays it over paused music, 1 without it resumes the music, and 0 stops it. Other values change
// nothing.
void ZoneMenuCore::CheckIntroSound() {
  auto& prefs = engine::prefs();
  if (!prefs.HasKey(soundIntro)) prefs.SetInt(soundIntro, 1);
  const int on = prefs.GetInt(soundIntro);
  const bool standard = zone_.narration == Narration::Standard;
  if (on == 1) {
    ShowSoundIcon(true);
    if (HasNarration()) StartNarration();
    else ResumeMusic();
  } else if (on == 0) {
    ShowSoundIcon(false);
    if (HasNarration()) StopNarration();
    // Where the scene rule started the music for this menu, a muted narration leaves it alone.
    if (standard) ResumeMusic();
  }
}

engine::Routine ZoneMenuCore::PlayBG() {
  // The length is taken once, before the wait. With no source or no clip it is 0 seconds, so the
  // music returns without a narration to wait for.
  const double seconds = source && source->clip ? source->clip->length : 0;
  co_await engine::WaitSeconds{seconds};
  ResumeMusic();
}

// Flips the stored setting: a non-zero value becomes 0 and 0 becomes 1. Muting resumes the music
// here, without waiting for the PlayBG started by StartNarration.
void ZoneMenuCore::SetSound() {
  auto& prefs = engine::prefs();
  if (prefs.GetInt(soundIntro) != 0) {
    prefs.SetInt(soundIntro, 0);
    ShowSoundIcon(false);
    if (HasNarration()) StopNarration();
    ResumeMusic();
    return;
  }
  prefs.SetInt(soundIntro, 1);
  ShowSoundIcon(true);
  if (HasNarration()) StartNarration();
  else ResumeMusic();
}

void ZoneMenuCore::CheckSoundOff() {
  // Pausing, not stopping, keeps the position for CheckSoundOn to go on from.
  if (HasNarration() && source) source->Pause();
}

// Standard zones get their music back first, whatever the setting. Other zones get it back here
// only when the narration is muted, so a narration that goes on there is not joined by the music.
void ZoneMenuCore::CheckSoundOn() {
  const bool on = engine::prefs().GetInt(soundIntro) != 0;
  const bool standard = zone_.narration == Narration::Standard;
  if (standard) ResumeMusic();
  if (!HasNarration() || !source) return;
  if (on) {
    source->UnPause();  // a paused narration goes on; a finished or stopped one starts again
    if (!source->isPlaying()) source->Play();
    return;
  }
  source->Stop();
  if (!standard) ResumeMusic();
}

// --- Prompt -----------------------------------------------------------------------------------

bool ZoneMenuCore::RefuseWhileDownloading(std::string_view what, std::string_view name) const {
  return download_.RefuseWhileRunning(what, name);
}

bool ZoneMenuCore::RefuseBadName(std::string_view what, std::string_view name) const {
  return HubDownload::RefuseBadName(what, name);
}

// The refusals come before any change because a running download still depends on this state: when
// it finishes, SetDownloadKeys reads currentItemName and LoadScene reads sceneNameKey. A new
// prompt in between would mark and open the wrong item.
void ZoneMenuCore::OpenPrompt(const engine::Ref<engine::GameObject>& prompt, std::string name) {
  if (RefuseWhileDownloading("prompt for", name) || RefuseBadName("prompt for", name)) return;
  Show(prompt, true);
  urlTag = name;
  currentItemName = name;
  engine::prefs().SetString(sceneNameKey, std::move(name));
  SetDownloadSize();
}

void ZoneMenuCore::EnableDownloadScreen(std::string urlAppend) { OpenPrompt(downloadingMessage, std::move(urlAppend)); }

void ZoneMenuCore::EnableDownloadScreenColor(std::string urlAppend) {
  OpenPrompt(downloadingUniverseMessage, std::move(urlAppend));
}

// Zones with a connectivity probe show the size only after the probe succeeds. On failure
// InternetError appears, and the size line and stage number stay as they were.
void ZoneMenuCore::SetDownloadSize() {
  if (!zone_.connectivityProbe) {
    ApplySizeRule();
    return;
  }
  StartCoroutine(ProbeConnection([this](bool connected) {
    Show(InternetError, !connected);
    // currentItemName is read when the answer arrives, so if another prompt opened during the
    // probe, the size shown is for the newer item.
    if (connected) ApplySizeRule();
  }));
}

engine::Routine ZoneMenuCore::ProbeConnection(std::function<void(bool)> action) {
  action(co_await ConnectionProbe());
}

// Names must match exactly: "earth" shows 20.7 MB, sets stage 2 and, in zones that track items,
// reports it. A name outside the table shows 20 MB and leaves the stage number alone.
void ZoneMenuCore::ApplySizeRule() {
  struct SpecialSize {
    std::string_view item;
    std::string_view line;
    int stageNo;
  };
  static constexpr SpecialSize kSpecial[] = {
      {"solarsystem", "(DOWNLOAD SIZE: 20.5 MB)", 1},
      {"earth", "(DOWNLOAD SIZE: 20.7 MB)", 2},
  };
  for (const auto& special : kSpecial) {
    if (currentItemName != special.item) continue;
    if (downloadMessage) downloadMessage->text = Text(special.line);
    SetStageNo(special.stageNo);
    if (zone_.tracking == ItemTracking::ReportItem) ReportItem(special.stageNo);
    return;
  }
  if (downloadMessage) downloadMessage->text = "(DOWNLOAD SIZE: 20 MB)";
}

// --- Item download ------------------------------------------------------------------------------

std::string ZoneMenuCore::Address(std::string_view folder, std::string_view name, std::string_view nonARSuffix) const {
  const std::string base = AppSettings::Current().contentHost + "/" + Text(folder);
  switch (ARMode()) {
    case kARBuild: return base + "/Android/" + Text(name);
    case kNonARBuild: return base + "/AndroidNonAR/" + Text(name) + Text(nonARSuffix);
    default: return urlTag;
  }
}

void ZoneMenuCore::DownloadBundle() {
  if (RefuseWhileDownloading("download", currentItemName) || RefuseBadName("download", currentItemName)) return;
  Show(downloadingScreen, true);
  urlTag = Address("Corvane5/" + Text(zone_.folder), currentItemName, "nonar");
  StartCoroutine(GetAssetBundle(urlTag));
}

engine::Routine ZoneMenuCore::GetAssetBundle(std::string url) {
  // The item and its file name are fixed before the wait, so the saved file does not depend on
  // what currentItemName holds afterwards.
  const std::string item = currentItemName;
  const std::string file = CacheFileOf(zone_, item);
  const auto target = download_.Begin(file);
  // Without a target from Begin nothing is fetched and no flag changes.
  if (!target) co_return;
  if (zone_.logsDownloadSteps) engine::Log(urlTag);
  const std::string error = co_await download_.Fetch(std::move(url), *target, downloadProgress);
  if (!error.empty()) FailDownload(error, downloadingScreen, comingSoonPanel);
  Save(file, *SceneBundleCache::PathOf(file));
}

// The flag is set only after Commit succeeds, so a failed save leaves the item offered for
// download. Marking comes before opening, and an exception from either step is logged with the
// path and goes no further.
void ZoneMenuCore::Save(std::string file, std::filesystem::path path) {
  if (!download_.Commit(file, downloadProgress)) return;
  try {
    SetDownloadKeys();
    LoadScene();
  } catch (const std::exception& e) {
    LogSaveFailure(path, e.what());
  }
}

void ZoneMenuCore::SetDownloadKeys() {
  if (zone_.logsDownloadSteps) engine::Log(currentItemName);
  for (const auto& item : zone_.items) {
    // The first item with this bundle name is marked and the search ends there.
    if (item.bundle != currentItemName) continue;
    auto& prefs = engine::prefs();
    prefs.SetInt(Text(item.flagKey), 1);
    if (item.bundle == zone_.flagReadbackItem) engine::Log(std::to_string(prefs.GetInt(Text(item.flagKey))));
    const auto button = downloadButtons.find(item.button);
    if (button != downloadButtons.end()) Show(button->second, false);
    return;
  }
}

// --- Opening a cached item -----------------------------------------------------------------------

void ZoneMenuCore::SetSceneName(std::string addSceneName) {
  engine::prefs().SetString(sceneNameKey, std::move(addSceneName));
}

// The owner's naming rule turns the stored name into a file name. The name check has to come
// first, because the path is dereferenced without a test; a refused name gives an empty result,
// and callers then do nothing.
std::optional<std::string> ZoneMenuCore::CachedPathToOpen(const ZoneData& owner) const {
  const std::string name = engine::prefs().GetString(sceneNameKey);
  if (RefuseBadName("open", name)) return std::nullopt;
  return SceneBundleCache::PathOf(CacheFileToOpen(owner, name))->string();
}

void ZoneMenuCore::LoadScene() {
  const auto path = CachedPathToOpen(zone_);
  if (!path) return;
  Show(loadingScreen, true);
  if (zone_.logsDownloadSteps) engine::Log(*path);
  auto& prefs = engine::prefs();
  auto* cohorts = FirebaseEvents::ins->Get();
  // Each of the two keys lets its event through once. The key is set even when no FirebaseEvents
  // is live, so an event missed that way is not sent on a later open. The portrait path touches
  // neither key.
  if (prefs.GetInt("Cohort2Key") == 0) {
    prefs.SetInt("Cohort2Key", 1);
    if (cohorts) cohorts->Open1AR(true);
  }
  if (prefs.GetInt("Cohort8Key") == 0) {
    prefs.SetInt("Cohort8Key", 1);
    if (cohorts) cohorts->RegisteredButNotSeenAr(true);
  }
  StartLandscapeOpen(*path);
}

void ZoneMenuCore::LoadScenePort() {
  const auto path = CachedPathToOpen(zone_);
  if (!path) return;
  Show(loadingScreen, true);
  StartPortraitOpen(*path);
}

engine::Routine ZoneMenuCore::OpenItem(std::string path, bool portrait) {
  auto& prefs = engine::prefs();
  // The quiz language is stored before the scene opens, so that code in the new scene can already
  // read it. The portrait argument picks both the language and the orientation.
  prefs.SetInt(Text(quiz::kLangChosenKey), 1);
  prefs.SetString(Text(quiz::kLanguageKey), Text(portrait ? zone_.languagePortrait : zone_.languageLandscape));
  const auto orientation = portrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
  const SceneOpen opened = co_await OpenBundleScene(path, orientation, 0);
  // Only the NoBundle result leads to the file being dropped; the other outcomes leave it in the
  // cache.
  if (opened == SceneOpen::NoBundle) DropUnreadableFile(path);
}

// A damaged cached file would fail every later open too while its flag keeps the download from
// being offered: the file goes and its flags are cleared, so the item can be downloaded again.
// A whole bundle that did not open (one of its name already loaded) is kept.
void ZoneMenuCore::DropUnreadableFile(const std::string& path) {
  Show(loadingScreen, false);
  // An empty result means the file was kept, so the flags stay too; the loading screen is hidden
  // in both cases.
  const auto name = DropDamagedFile(path);
  if (!name) return;
  auto& prefs = engine::prefs();
  // There is no early exit, because several items may share the file and each of their flags has
  // to be cleared. The buttons are refreshed after that, so they show the new state.
  for (const auto& item : zone_.items)
    if (CacheFileOf(zone_, item.bundle) == *name) prefs.SetInt(Text(item.flagKey), 0);
  if (*name == CacheFileOf(zone_, zone_.colouring.file)) prefs.SetInt(Text(zone_.colouring.flagKey), 0);
  CheckDownloadButton();
}

// --- Colouring ------------------------------------------------------------------------------------

void ZoneMenuCore::DownloadColouring() {
  if (RefuseWhileDownloading("download", currentItemName) || RefuseBadName("download", currentItemName)) return;
  Show(downloadingScreen, true);
  urlTag = Address(zone_.colouring.folder, currentItemName, "NonAR");
  engine::Log(urlTag);
  StartCoroutine(GetAssetBundleUniverse(urlTag));
}

engine::Routine ZoneMenuCore::GetAssetBundleUniverse(std::string url) {
  // The local file is named after the zone's colouring entry, while the address was built from
  // currentItemName.
  const std::string file = CacheFileOf(zone_, zone_.colouring.file);
  const auto target = download_.Begin(file);
  if (!target) co_return;
  const std::string error = co_await download_.Fetch(std::move(url), *target, downloadProgress);
  // No coming-soon panel here: a missing bundle leaves the progress screen as any error does.
  if (!error.empty()) FailDownload(error, downloadingScreen, {});
  const auto path = *SceneBundleCache::PathOf(file);
  engine::Log(path.string());
  SaveUniverse(path);
}

// The file is committed first, whatever was chosen. The flag, the hidden screens and the selection
// panel follow only if the stored scene name is still the zone's chooser tag.
void ZoneMenuCore::SaveUniverse(std::filesystem::path path) {
  const auto file = SceneBundleCache::NameOf(path);
  if (!file || !download_.Commit(*file, downloadProgress)) return;
  if (engine::prefs().GetString(sceneNameKey) != zone_.colouring.chooserTag) return;
  engine::prefs().SetInt(Text(zone_.colouring.flagKey), 1);
  Show(loadingScreen, false);
  Show(downloadingScreen, false);
  Show(selectionPanel, true);
}

// Records the page and the zone before leaving, because LoadObj in the painting scene finds the
// zone through paintingOpener. With prefix "page" and index 3, the preference "page" holds 3 and
// the ID is "page3". In an unknown AR mode these values are stored but no scene loads.
void ZoneMenuCore::LoadGame(int index) {
  *paintingOpener = Text(zone_.className);
  auto& prefs = engine::prefs();
  prefs.SetInt(saveIndexString, index);
  prefs.Save();
  ColoringBookManager::maskTexIndex = index;
  ColoringBookManager::ID = saveIndexString + std::to_string(index);
  engine::Log(*ColoringBookManager::ID);
  switch (ARMode()) {
    case kARBuild: engine::run().LoadScene(Text(zone_.colouring.paintingScene)); break;
    case kNonARBuild: engine::run().LoadScene(Text(zone_.colouring.paintingSceneNonAR)); break;
    default: break;
  }
}

void ZoneMenuCore::LoadMaxIndex(int num) { ColoringBookManager::maskTexIndex = num; }

// The name has to be set before the bundle finishes opening, since LoadObject reads it only after
// that wait.
void ZoneMenuCore::ObjectName(std::string objName) { ObjectNameSlot() = std::move(objName); }

// The painting scene's manager is one zone's; the colouring file is the one of the zone that opened it.
void ZoneMenuCore::LoadObj() {
  // If paintingOpener names no zone in the catalog, this menu's own zone decides the file name.
  const ZoneData* opener = FindZone(*paintingOpener);
  if (const auto path = CachedPathToOpen(opener ? *opener : zone_)) StartCoroutine(LoadObject(*path));
}

engine::Routine ZoneMenuCore::LoadObject(std::string path) {
  auto bundle = co_await OpenCachedBundle(path);
  if (!bundle) {
    DropUnreadableFile(path);
    co_return;
  }
  const std::string name = ObjectNameSlot();
  engine::Log(name);
  const bool placed = co_await PlaceBundledObject(bundle, name, container);
  // The switch is called only after placement, because its LoadData gives up with a warning when
  // touchController has no child to cache.
  if (placed) CallPaintingSwitch();
}

void ZoneMenuCore::CallPaintingSwitch() {
  if (zone_.colouring.paintingSwitch == PaintingSwitch::Dino) CallLoadData<SwitchARDino>();
  else CallLoadData<SwitchARUniverse>();
}

// --- Item tracking ---------------------------------------------------------------------------------

void ZoneMenuCore::ReportItem(int index) {
  SetStageNo(index);
  if (auto* attribution = BranchEvents::instance->Get()) attribution->VehicleClickedKV(index);
  if (auto* tracking = DataTracking::instance->Get()) {
    tracking->SendData(index, kItemClickedEid);
    tracking->setStartTime();
  }
}

}  // namespace zones
