#pragma once
// One download of a bundle into the scene-bundle cache, as every zone menu and stage hub runs it:
// the body streams into the cache's temporary file while a percentage that never goes down is
// shown, and only a whole bundle is moved into place, after which "Saved Data to: " and "100%".
// Also the opening of a cached bundle's scene, which the menus and hubs share.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/screen.hpp"
#include "engine/ui/ui.hpp"
#include "engine/web/asset_bundle.hpp"

namespace zones {

class HubDownload {
 public:
  // The item of the download under way (empty when none ran yet).
  const std::string& item() const { return item_; }
  bool running() const { return running_; }

  // Each warns and answers true when the step must not go on: while a download runs (its file
  // would be written under the wrong name), or for a name that may not reach a path or an address.
  bool RefuseWhileRunning(std::string_view what, std::string_view name) const;
  static bool RefuseBadName(std::string_view what, std::string_view name);

  // Marks `item` as downloading and gives its temporary file; none, and nothing marked, for a bad
  // name or a cache folder that cannot be made (logged as a failed save).
  std::optional<std::filesystem::path> Begin(std::string item);
  // Streams `url` into `target`, showing the percentage in `progress`; the error text, empty on
  // success. Ends the download either way.
  engine::Task<std::string> Fetch(std::string url, std::filesystem::path target, engine::Ref<engine::Text> progress);
  // Moves the downloaded file of `item` into place; logs the saved path and shows "100%", or logs
  // the two failure warnings and answers false.
  bool Commit(std::string_view item, engine::Ref<engine::Text> progress) const;
  // Ends a download that was begun without being fetched.
  void Abandon() { running_ = false; }

 private:
  void ShowPercent(float progress, const engine::Ref<engine::Text>& text);

  std::string item_;
  bool running_ = false;
  float progress_ = 0;
};

// Whether the flag `flagKey` is set and the cached file `file` it stands for is there: a flag whose
// file is gone (another menu's delete removed a shared file) offers the download again.
bool MarkedOnDisk(std::string_view flagKey, std::string_view file);

// One request to the connectivity probe address: true when it reports no error.
engine::Task<bool> ConnectionProbe();

// A download that ended with `error`: logs it; "404 Not Found" hides `screen` and shows
// `comingSoon` where the menu has one; then throws "WWW download had an error:" + error, which
// ends the routine and reaches the log.
[[noreturn]] void FailDownload(const std::string& error, const engine::Ref<engine::GameObject>& screen,
                               const engine::Ref<engine::GameObject>& comingSoon);

// The two save-failure warnings of every menu and hub.
void LogSaveFailure(const std::filesystem::path& path, std::string_view reason);

// A name as a log line may show it: anything but printable ASCII becomes '?'.
std::string Printable(std::string_view name);

// Opens a cache file asynchronously; none, with "Failed to load AssetBundle!", when the file is
// missing or no bundle.
engine::Task<engine::Ref<engine::AssetBundle>> OpenCachedBundle(std::string path);

// After a cached file failed to open: removes it when it is damaged (or gone) and answers its
// item name, so the caller clears the flags that stood for it; none when the file is whole.
std::optional<std::string> DropDamagedFile(const std::string& path);

// Creates the object template `name` that the open `bundle` lists as a child of `container` (a
// root when there is none), then unloads the bundle keeping the object. False, with the bundle
// unloaded, when the bundle lists no such object.
engine::Task<bool> PlaceBundledObject(engine::Ref<engine::AssetBundle> bundle, std::string name,
                                      engine::Ref<engine::GameObject> container);

enum class SceneOpen { Opened, NoBundle, NoScene };

// Opens the cached bundle at `path` and loads its scene at `position` in single mode, in that
// orientation, handing the bundle to the app's bundle holder. A bundle without that scene is
// unloaded again, so a later open of the same file is not refused as already loaded.
engine::Task<SceneOpen> OpenBundleScene(std::string path, engine::ScreenOrientation orientation, std::size_t position);

}  // namespace zones
