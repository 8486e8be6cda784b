#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zones {

// Downloaded item bundles live in this folder of the app's data folder, one file per item.
inline constexpr std::string_view kSceneBundleFolder = "AssetData";
inline constexpr std::string_view kSceneBundleExtension = ".bundle";

// Where item bundles are kept on disk. A download goes to a temporary file beside the final one and
// is moved into place only once it is a whole bundle, so a failed download never replaces a good file.
class SceneBundleCache {
 public:
  // 1 to 64 characters, each a letter, a digit, '_' or '-': the only names that may reach a path or an address.
  static bool IsPlainName(std::string_view name);

  // <data folder>/AssetData/<name>.bundle; nullopt for a name that is not plain.
  static std::optional<std::filesystem::path> PathOf(std::string_view name);

  // The temporary file a download of `name` is written to, in the same folder as PathOf(name);
  // creates the folder. Nullopt for a name that is not plain or when the folder cannot be made.
  static std::optional<std::filesystem::path> DownloadPathOf(std::string_view name);

  // Moves the downloaded temporary file over PathOf(name) when it is a whole, intact bundle.
  // Nullopt on success; otherwise the reason, with the temporary removed and any old file untouched.
  static std::optional<std::string> Commit(std::string_view name);

  // Removes the cached file of `name` when it is not a whole bundle (or missing); false, and the
  // file kept, when it is one. `why` then says what is wrong with it.
  static bool RemoveIfDamaged(std::string_view name, std::string* why = nullptr);

  // Deletes the cached file of `name`; a missing file or a name that is not plain changes nothing.
  static void Remove(std::string_view name);

  // The item whose cached file `path` is; nullopt for any other path.
  static std::optional<std::string> NameOf(const std::filesystem::path& path);

  // Removes the partial files that downloads cut short (the app killed mid-download) left in the
  // cache folder, and returns them. Only at start-up, while no download can be running.
  static std::vector<std::filesystem::path> SweepPartialDownloads();

  // A path as the app's log lines show it: every '/' written as '\'.
  static std::string ForLog(const std::filesystem::path& path);
};

}  // namespace zones
