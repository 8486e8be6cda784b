/*
 * Gives each zone its own cache file for bundle names that several zones use, and moves a file
 * stored under the plain name to the zone's own name when the flags show that it belongs there.
 */
#include "zones/cache_names.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/run.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/zone_catalog.hpp"

namespace zones {
namespace {

constexpr std::string_view kSharedNames[] = {"quiz", "game", "colour", "video", "Alien"};

// Looks at the zone's items and at its colouring entry, which is kept outside the item list.
bool FlaggedBy(const ZoneData& zone, std::string_view bundle) {
  auto& prefs = engine::prefs();
  for (const ZoneItem& item : zone.items)
    if (item.bundle == bundle && prefs.GetInt(std::string(item.flagKey)) == 1) return true;
  return zone.colouring.file == bundle && prefs.GetInt(std::string(zone.colouring.flagKey)) == 1;
}

// The error_code form turns a missing or unreadable path into false instead of an exception.
bool IsFile(const std::optional<std::filesystem::path>& path) {
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace

bool IsSharedBundleName(std::string_view bundle) {
  return std::find(std::begin(kSharedNames), std::end(kSharedNames), bundle) != std::end(kSharedNames);
}

// In a zone whose folder is "Space", "quiz" becomes "Space-quiz", while "elephant" stays
// "elephant".
std::string CacheFileOf(const ZoneData& zone, std::string_view bundle) {
  if (!IsSharedBundleName(bundle)) return std::string(bundle);
  return std::string(zone.folder) + "-" + std::string(bundle);
}

std::string CacheFileToOpen(const ZoneData& zone, std::string_view bundle) {
  const std::string own = CacheFileOf(zone, bundle);
  if (own == bundle) return own;
  const auto ownPath = SceneBundleCache::PathOf(own);
  const auto plainPath = SceneBundleCache::PathOf(bundle);
  if (IsFile(ownPath) || !IsFile(plainPath)) return own;
  // Which zone's download the plain file was cannot be told apart by more than the flags.
  const auto claimants = std::count_if(Zones().begin(), Zones().end(), [&](const ZoneData& z) { return FlaggedBy(z, bundle); });
  // With two zones flagged for "quiz" the count is 2 and the plain file stays where it is.
  if (claimants != 1 || !FlaggedBy(zone, bundle)) return own;
  std::error_code error;
  std::filesystem::rename(*plainPath, *ownPath, error);
  if (error) engine::LogWarning("Cannot take over the cached file " + SceneBundleCache::ForLog(*plainPath) + ": " + error.message());
  // The zone's own name is returned even when the rename failed.
  return own;
}

}  // namespace zones
