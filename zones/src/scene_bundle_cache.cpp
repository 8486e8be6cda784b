/*
 * Keeps downloaded scene bundles as one file per item name in a folder under the app's data
 * folder. A download is written to the path from DownloadPathOf, then Commit checks it, flushes it
 * and renames it to the path from PathOf, so a bundle takes its final name only after passing the
 * check. Names are limited to plain characters, so they cannot contain a separator or dots.
 * SweepPartialDownloads deletes what unfinished downloads left behind.
 */
#include "zones/scene_bundle_cache.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/web/bundle_format.hpp"
#include "engine/core/concat.hpp"
#include "engine/core/run.hpp"

namespace zones {

namespace {

constexpr std::size_t kMaxNameLength = 64;
// Cannot end a final path: a plain name has no '.', so "<name>.bundle" never ends in it.
constexpr std::string_view kDownloadSuffix = ".download";

bool IsPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Without a current run there is no data folder, and every path lookup built on this returns
// nothing.
std::optional<std::filesystem::path> CacheFolder() {
  auto* run = engine::Run::CurrentOrNull();
  if (!run) return std::nullopt;
  return run->folders().data / kSceneBundleFolder;
}

std::optional<std::filesystem::path> FileOf(std::string_view name, std::string_view suffix) {
  if (!SceneBundleCache::IsPlainName(name)) return std::nullopt;
  auto folder = CacheFolder();
  if (!folder) return std::nullopt;
  return *folder / (std::string(name) + std::string(kSceneBundleExtension) + std::string(suffix));
}

// The download's bytes reach the disk before the rename makes them the cached file, so a crash
// cannot leave a named but empty bundle behind.
bool FlushToDisk(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The result is held back so that the descriptor is closed even when the sync fails.
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// Hands the reason back so Commit can clean up and return in one statement; an error from the
// removal is dropped so it cannot hide that reason.
std::string Discard(const std::filesystem::path& temporary, std::string reason) {
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return reason;
}

}  // namespace

bool SceneBundleCache::IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength && std::ranges::all_of(name, IsPlainChar);
}

std::optional<std::filesystem::path> SceneBundleCache::PathOf(std::string_view name) { return FileOf(name, ""); }

void SceneBundleCache::Remove(std::string_view name) {
  const auto path = PathOf(name);
  if (!path) return;
  std::error_code ignored;
  std::filesystem::remove(*path, ignored);
}

// Also creates the folder, so the caller can write there at once. Nothing is returned for a name
// that is not plain, or when the folder cannot be made.
std::optional<std::filesystem::path> SceneBundleCache::DownloadPathOf(std::string_view name) {
  auto path = FileOf(name, kDownloadSuffix);
  if (!path) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(path->parent_path(), error);
  if (error || !std::filesystem::is_directory(path->parent_path(), error)) return std::nullopt;
  return path;
}

// Returns nothing on success and the reason on failure.
std::optional<std::string> SceneBundleCache::Commit(std::string_view name) {
  if (!IsPlainName(name)) return engine::Concat("'", name, "' is not a plain item name");
  const auto temporary = FileOf(name, kDownloadSuffix);
  const auto target = PathOf(name);
  if (!temporary || !target) return std::string("no app run to hold the cache");

  std::string why;
  if (!engine::CheckBundleFile(*temporary, &why))
    return Discard(*temporary, "the download of " + std::string(name) + " is not a whole bundle: " + why);
  if (!FlushToDisk(*temporary)) return Discard(*temporary, "cannot flush the download of " + std::string(name) + " to disk");
  std::error_code error;
  // Both paths lie in the same folder, so the rename replaces an older bundle in one step.
  std::filesystem::rename(*temporary, *target, error);
  if (error) return Discard(*temporary, "cannot move the download into place: " + error.message());
  return std::nullopt;
}

// False means either that the bundle passed the check or that the name has no path; `why` is
// handed to the check.
bool SceneBundleCache::RemoveIfDamaged(std::string_view name, std::string* why) {
  const auto path = PathOf(name);
  if (!path || engine::CheckBundleFile(*path, why)) return false;
  std::error_code ignored;
  std::filesystem::remove(*path, ignored);
  return true;
}

std::optional<std::string> SceneBundleCache::NameOf(const std::filesystem::path& path) {
  const auto file = path.filename().string();
  if (!file.ends_with(kSceneBundleExtension)) return std::nullopt;
  std::string name = file.substr(0, file.size() - kSceneBundleExtension.size());
  // Rebuilding the path from the name and comparing rejects files in other folders and names that
  // are not plain.
  if (PathOf(name) != path) return std::nullopt;
  return name;
}

std::vector<std::filesystem::path> SceneBundleCache::SweepPartialDownloads() {
  std::vector<std::filesystem::path> swept;
  const auto folder = CacheFolder();
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return swept;
  // Every file a download writes before its commit carries this mark: "<name>.bundle.download",
  // and the engine's "<name>.bundle.download.part" while the body still arrives.
  const std::string partial = std::string(kSceneBundleExtension) + std::string(kDownloadSuffix);
  // The files are collected first, because removing entries during the walk leaves it unspecified
  // what the iterator still sees.
  std::vector<std::filesystem::path> partials;
  for (std::filesystem::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().filename().string().find(partial) != std::string::npos)
      partials.push_back(it->path());
  for (const auto& file : partials)
    if (std::filesystem::remove(file, error)) swept.push_back(file);
  return swept;
}

std::string SceneBundleCache::ForLog(const std::filesystem::path& path) {
  auto text = path.string();
  std::ranges::replace(text, '/', '\\');
  return text;
}

}  // namespace zones
