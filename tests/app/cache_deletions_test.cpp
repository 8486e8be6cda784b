// The home panel's cache controls against the zones and hubs that fill the cache: every (flag,
// file) pair a delete walks is one that some zone menu or stage hub writes, so no delete misses a
// file by a misspelt name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "app_run.hpp"
#include "engine/core/run.hpp"
#include "shell/cache_deletions.hpp"
#include "shell/stage_box_manager.hpp"
#include "zones/hub_tables.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/zone_catalog.hpp"

namespace {

using Pair = std::pair<std::string, std::string>;

// What the zone menus and the four stage hubs write: (flag, cached file).
std::set<Pair> PairsTheZonesWrite() {
  std::set<Pair> written;
  for (const auto& zone : zones::Zones())
    for (const auto& item : zone.items) written.emplace(std::string(item.flagKey), std::string(item.bundle));
  for (const auto* hub : zones::kStageHubs)
    for (const auto& stage : hub->stages) written.emplace(std::string(stage.flagKey), std::string(stage.bundle));
  for (const auto& activity : zones::kActivities) written.emplace(std::string(activity.flagKey), std::string(activity.name));
  return written;
}

TEST(CacheDeletions, EveryZoneDeletePairIsOneSomeZoneWrites) {
  const auto written = PairsTheZonesWrite();
  for (const CacheDeletion& deletion : kCacheDeletions) {
    for (const CachedItem& item : deletion.items)
      EXPECT_TRUE(written.contains({std::string(item.flag), std::string(item.file)}))
          << deletion.operation << " (" << item.flag << ", " << item.file << ")";
  }
}

TEST(CacheDeletions, EveryNameIsOneTheCacheCanHold) {
  std::set<std::string_view> operations;
  for (const CacheDeletion& deletion : kCacheDeletions) {
    EXPECT_TRUE(operations.insert(deletion.operation).second) << deletion.operation;
    for (const CachedItem& item : deletion.items) EXPECT_TRUE(zones::SceneBundleCache::IsPlainName(item.file)) << item.file;
  }
}

// Each bound delete, as its button calls it: the files whose flag reads 1 go, with their flags;
// a flag of 0 keeps its file and its key.
TEST(CacheDeletions, EachOperationDeletesTheFlaggedFilesAndTheirFlags) {
  AppRun app;
  app.Wait(4);
  ASSERT_EQ(app.t->activeSceneName(), "Menu");
  auto* panel = app->FindObjectOfType<StageBoxManager>();
  ASSERT_NE(panel, nullptr);
  auto& prefs = app->prefs();
  for (const CacheDeletion& deletion : kCacheDeletions) {
    const CachedItem& kept = deletion.items.front();
    for (const CachedItem& item : deletion.items) {
      const auto path = *zones::SceneBundleCache::PathOf(item.file);
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << "bundle";
      prefs.SetInt(std::string(item.flag), &item == &kept ? 0 : 1);
    }
    const auto* method = panel->Class().FindMethod(deletion.operation);
    ASSERT_NE(method, nullptr) << deletion.operation;
    method->Call(*panel, {});
    for (const CachedItem& item : deletion.items) {
      const bool stays = item.file == kept.file && item.flag == kept.flag;
      EXPECT_EQ(std::filesystem::exists(*zones::SceneBundleCache::PathOf(item.file)), stays)
          << deletion.operation << " " << item.file;
      EXPECT_EQ(prefs.HasKey(std::string(item.flag)), stays) << deletion.operation << " " << item.flag;
    }
    // Shared names: the next operation starts from its own files.
    for (const CachedItem& item : deletion.items) {
      std::filesystem::remove(*zones::SceneBundleCache::PathOf(item.file));
      prefs.DeleteKey(std::string(item.flag));
    }
  }
}

}  // namespace
