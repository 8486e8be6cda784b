/*
 * Checks which cache file a zone uses for a bundle, first as a plain table over CacheFileOf, then
 * with real files and preference flags through CacheFileToOpen. Touch and OnDisk both resolve
 * names with SceneBundleCache::PathOf, so the files set up and the files checked lie where the
 * cache looks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/test_run.hpp"
#include "zones/cache_names.hpp"
#include "zones/scene_bundle_cache.hpp"
#include "zones/zone_catalog.hpp"

namespace {

const zones::ZoneData& ZoneOf(std::string_view className) { return *zones::FindZone(className); }

void Touch(std::string_view name) {
  const auto path = *zones::SceneBundleCache::PathOf(name);
  // An ofstream creates no directories, so the folder has to exist before the file is opened.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << name;
}

bool OnDisk(std::string_view name) { return std::filesystem::exists(*zones::SceneBundleCache::PathOf(name)); }

}  // namespace

TEST(CacheNames, SharedNamesAreTheZonesOwnFiles) {
  struct Case {
    std::string_view zone, bundle, file;
  };
  // The prefix cannot be had by dropping "Manager": UniverseManager gives Universe, but
  // JurassicManager gives JurassicWorld. Names such as DinoColor get no prefix.
  const Case cases[] = {
      {"UniverseManager", "quiz", "Universe-quiz"},
      {"JurassicManager", "quiz", "JurassicWorld-quiz"},
      {"CommunityHerosManager", "game", "CommunityHeros-game"},
      {"WaterDefenceManager", "video", "WaterDefence-video"},
      {"LandDefenceManager", "colour", "LandDefence-colour"},
      {"WildAnimalsV1", "Alien", "WildAnimalsV1-Alien"},
      {"JurassicManager", "DinoColor", "DinoColor"},
      {"UniverseManager", "solarsystem", "solarsystem"},
      {"AirDefenceManager", "airquiz", "airquiz"},
      {"CommunityHerosManager", "doctor", "doctor"},
  };
  for (const auto& c : cases) EXPECT_EQ(zones::CacheFileOf(ZoneOf(c.zone), c.bundle), c.file) << c.zone << " " << c.bundle;
}

TEST(CacheNames, AnOlderPlainFileGoesToTheOneZoneThatFlaggedIt) {
  const auto& universe = ZoneOf("UniverseManager");
  const auto& dino = ZoneOf("JurassicManager");
  struct Case {
    const char* what;
    bool universeFlag, dinoFlag;
    bool universeTakes;
  };
  const Case cases[] = {
      {"only the universe flagged it", true, false, true},
      {"both flagged it: nobody can tell whose it is", true, true, false},
      {"nobody flagged it", false, false, false},
      {"another zone flagged it", false, true, false},
  };
  for (const auto& c : cases) {
    // Each row has its own run, since row two expects no Universe-quiz although row one has just
    // produced it.
    engine::testing::TestRun t;
    t->prefs().SetInt("UniQuizKey", c.universeFlag ? 1 : 0);
    t->prefs().SetInt("DinoQuizKey", c.dinoFlag ? 1 : 0);
    Touch("quiz");
    // The name returned is the same in every row; what differs is whether the plain file was moved
    // to it.
    EXPECT_EQ(zones::CacheFileToOpen(universe, "quiz"), "Universe-quiz") << c.what;
    EXPECT_EQ(OnDisk("Universe-quiz"), c.universeTakes) << c.what;
    EXPECT_EQ(OnDisk("quiz"), !c.universeTakes) << c.what;
  }
  // A zone's own file wins over a plain one.
  engine::testing::TestRun t;
  // With only this flag set the plain quiz would be this zone's to take, yet it stays.
  t->prefs().SetInt("DinoQuizKey", 1);
  Touch("JurassicWorld-quiz");
  Touch("quiz");
  EXPECT_EQ(zones::CacheFileToOpen(dino, "quiz"), "JurassicWorld-quiz");
  EXPECT_TRUE(OnDisk("quiz"));
}
