/*
 * Holds the download and bundle steps that the zone menus and the activity hub share. A download
 * goes through Begin, which checks the name and picks the target, then Fetch, which writes the
 * file and shows progress, then Commit, which moves it into place. running_ is true from Begin
 * until Fetch ends, and callers use it to refuse other requests meanwhile. The free functions open
 * cached bundles, place their objects or scenes, and remove damaged files.
 */
#include "zones/hub_download.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/core/run.hpp"
#include "engine/web/web_request.hpp"
#include "settings/app_settings.hpp"
#include "shell/scr_orientation.hpp"
#include "zones/scene_bundle_cache.hpp"

namespace zones {

namespace {

constexpr std::string_view kBundleLoadFailed = "Failed to load AssetBundle!";

std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

std::string Printable(std::string_view name) {
  std::string shown;
  // The unsigned type keeps bytes above 0x7f from comparing as negative. A name "a", newline, "b"
  // is logged as "a?b", so it cannot break the log line.
  for (unsigned char c : name) shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  return shown;
}

void FailDownload(const std::string& error, const engine::Ref<engine::GameObject>& screen,
                  const engine::Ref<engine::GameObject>& comingSoon) {
  engine::Log(error);
  // Without a coming-soon panel a 404 leaves the progress screen up, as other errors do. The throw
  // below ends the calling routine in both cases.
  if (error == "404 Not Found" && comingSoon) {
    if (screen) screen->SetActive(false);
    comingSoon->SetActive(true);
  }
  throw std::runtime_error("WWW download had an error:" + error);
}

void LogSaveFailure(const std::filesystem::path& path, std::string_view reason) {
  engine::LogWarning("Failed To Save Data to: " + SceneBundleCache::ForLog(path));
  engine::LogWarning("Error: " + Text(reason));
}

// True means refused, so callers return at once.
bool HubDownload::RefuseWhileRunning(std::string_view what, std::string_view name) const {
  if (!running_) return false;
  engine::LogWarning("Refused to " + Text(what) + " \"" + Printable(name) + "\": the download of \"" +
                     Printable(item_) + "\" is still running");
  return true;
}

bool HubDownload::RefuseBadName(std::string_view what, std::string_view name) {
  if (SceneBundleCache::IsPlainName(name)) return false;
  engine::LogWarning("Refused to " + Text(what) + " \"" + Printable(name) +
                     "\": an item name is 1 to 64 letters, digits, '_' or '-'");
  return true;
}

std::optional<std::filesystem::path> HubDownload::Begin(std::string item) {
  if (RefuseBadName("download", item)) return std::nullopt;
  auto target = SceneBundleCache::DownloadPathOf(item);
  if (!target) {
    if (const auto path = SceneBundleCache::PathOf(item)) LogSaveFailure(*path, "cannot create the cache folder");
    return std::nullopt;
  }
  // State changes only after a target exists; a refused Begin leaves running_ as it was.
  item_ = std::move(item);
  running_ = true;
  return target;
}

void HubDownload::ShowPercent(float progress, const engine::Ref<engine::Text>& text) {
  // Keeps the highest value seen, so the percentage does not fall if the request reports less.
  progress_ = std::max(progress_, progress);
  // The last percent waits for the file to be in place.
  const long shown = std::min(std::lround(progress_ * 100), 99L);
  if (text) text->text = std::to_string(shown) + "%";
}

engine::Task<std::string> HubDownload::Fetch(std::string url, std::filesystem::path target,
                                             engine::Ref<engine::Text> progress) {
  running_ = true;
  auto request = engine::WebRequest::Get(std::move(url));
  request.DownloadToFile(std::move(target));
  request.Send();
  // Without this reset a second download would start at the percentage the last one reached.
  progress_ = 0;
  while (!request.isDone()) {
    ShowPercent(request.downloadProgress(), progress);
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  // Cleared before the result is judged, so a failed download can be tried again.
  running_ = false;
  if (request.result() == engine::WebResult::Success) co_return std::string();
  // An empty string means success to the caller, so a failure without a message returns the name
  // of its result instead.
  co_return request.error().empty() ? Text(engine::WebResultName(request.result())) : request.error();
}

// Both a returned reason and an exception are logged and become false, so callers have one failure
// to handle.
bool HubDownload::Commit(std::string_view item, engine::Ref<engine::Text> progress) const {
  const auto path = SceneBundleCache::PathOf(item);
  if (!path) return false;
  try {
    if (const auto reason = SceneBundleCache::Commit(item)) {
      LogSaveFailure(*path, *reason);
      return false;
    }
  } catch (const std::exception& e) {
    LogSaveFailure(*path, e.what());
    return false;
  }
  engine::Log("Saved Data to: " + SceneBundleCache::ForLog(*path));
  if (progress) progress->text = "100%";
  return true;
}

// The flag alone is not enough: the file may have been deleted since it was set.
bool MarkedOnDisk(std::string_view flagKey, std::string_view file) {
  if (engine::prefs().GetInt(Text(flagKey)) == 0) return false;
  const auto path = SceneBundleCache::PathOf(file);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

engine::Task<bool> ConnectionProbe() {
  auto request = engine::WebRequest::Get(AppSettings::Current().probeAddress);
  co_await request.Send();
  co_return request.result() == engine::WebResult::Success;
}

engine::Task<engine::Ref<engine::AssetBundle>> OpenCachedBundle(std::string path) {
  auto request = engine::AssetBundle::LoadFromFileAsync(path);
  co_await request;
  auto bundle = request->assetBundle();
  if (!bundle) engine::Log(Text(kBundleLoadFailed));
  co_return bundle;
}

// Returns the name only if the file was removed, which tells the caller to clear the item's flag.
std::optional<std::string> DropDamagedFile(const std::string& path) {
  const auto name = SceneBundleCache::NameOf(path);
  std::string why;
  if (!name || !SceneBundleCache::RemoveIfDamaged(*name, &why)) return std::nullopt;
  engine::LogWarning("The cached file " + SceneBundleCache::ForLog(path) + " does not open (" + why +
                     "): removed, to be downloaded again");
  return name;
}

engine::Task<bool> PlaceBundledObject(engine::Ref<engine::AssetBundle> bundle, std::string name,
                                      engine::Ref<engine::GameObject> container) {
  co_await engine::NextFrame{};  // the object's own load
  if (!bundle) co_return false;
  const auto names = bundle->GetAllAssetNames();
  // The name is looked up first, because the fallback below would otherwise create a plain object
  // for a name the bundle does not have.
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    bundle->Unload(false);
    co_return false;
  }
  // The page's figure is the app's template of that name, with its painter; a name the app has
  // no template for stays a plain object.
  auto loading = bundle->LoadAssetAsync(name, container ? &container->transform() : nullptr);
  co_await loading;
  if (!loading->asset()) {
    if (container) container->scene().CreateObject(name, *container);
    else engine::run().CreateObject(name);
  }
  if (bundle) bundle->Unload(false);
  co_return true;
}

engine::Task<SceneOpen> OpenBundleScene(std::string path, engine::ScreenOrientation orientation, std::size_t position) {
  // A bundle still held was left without an item exit (a deep link, a game's own exit to the main
  // menu): release it as the exits do, or the same item could not open again.
  ScrOrientation::ReleaseLoadedBundle();
  auto bundle = co_await OpenCachedBundle(path);
  if (!bundle) co_return SceneOpen::NoBundle;
  const auto scenes = bundle->GetAllScenePaths();
  // `position` counts from zero: with one scene in the bundle, position 1 gives NoScene and the
  // bundle is unloaded.
  if (scenes.size() <= position) {
    bundle->Unload(false);
    co_return SceneOpen::NoScene;
  }
  auto& run = engine::run();
  run.screen().orientation = orientation;
  run.LoadScene(scenes[position], engine::LoadSceneMode::Single);
  // The bundle is handed over rather than unloaded, so a later ReleaseLoadedBundle can release it.
  ScrOrientation::Bundlehandler(bundle);
  co_return SceneOpen::Opened;
}

}  // namespace zones
