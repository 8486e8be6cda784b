// The stand-in content server's stage-hub bundles, as the four hubs fetch them.
#include "backend/hub_content.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "bundle_fetch.hpp"
#include "zones/hub_tables.hpp"

namespace backend {
namespace {

// One expected bundle: the path it is fetched from, the name stored inside it, its scenes in order
// and its single asset.
struct HubFile {
  std::string path;
  std::string name;
  std::vector<std::string> scenes;
  std::string asset;
};

TEST(HubContent, EachHubServesItsStagesInBothFormsOpeningTheirScenes) {
  Backend backend;
  constexpr std::size_t kSize = 40 * 1024;
  backend.SetItemBundleBytes(kSize);
  // The scene name often differs from the bundle name, as with crocodile and "Croc", so it cannot
  // be derived from the path. Cat and SuperCarNonAR hold a named asset and no scene, and the asset
  // of SuperCarNonAR drops the suffix.
  const std::vector<HubFile> files = {
      {"/Corvane3/JungleSafari/Android/elephant", "elephant", {"Elephant"}, "content"},
      {"/Corvane3/JungleSafari/AndroidNonAR/elephant", "elephant", {"Elephant"}, "content"},
      {"/Corvane3/JungleSafari/Android/crocodile", "crocodile", {"Croc"}, "content"},
      {"/Corvane3/JungleSafari/AndroidNonAR/turtle", "turtle", {"Turtle"}, "content"},
      {"/Corvane4/Brakko/Android/group", "group", {"Group"}, "content"},
      {"/Corvane4/Brakko/AndroidNonAR/hawamahal", "hawamahal", {"Hawa"}, "content"},
      {"/Corvane4/Brakko/Android/cathedral", "cathedral", {"Cathedral"}, "content"},
      {"/Corvane4/Kestovar/Android/UAV", "UAV", {"KestovarItem"}, "content"},
      {"/Corvane4/Kestovar/AndroidNonAR/policecarnonar", "policecarnonar", {"KestovarItemNonAR"}, "content"},
      {"/Corvane3/Activity/Android/Cat", "Cat", {}, "Cat"},
      {"/Corvane3/Activity/AndroidNonAR/SuperCarNonAR", "SuperCarNonAR", {}, "SuperCar"},
      {"/Corvane3/Activity/Android/Ludo", "Ludo", {"MenuScene", "Ludo", "GameScene"}, "content"},
  };
  for (const auto& file : files) {
    std::size_t size = 0;
    const auto bundle = Fetch(backend, file.path, &size);
    ASSERT_TRUE(bundle) << file.path;
    // The bundle must come out at exactly the configured 40 KiB, whatever its own names and scenes
    // take up.
    EXPECT_EQ(size, kSize) << file.path;
    EXPECT_EQ(bundle->name, file.name) << file.path;
    EXPECT_EQ(bundle->scenes, file.scenes) << file.path;
    // Stops the test here if the list is empty, because the next line reads element 0.
    ASSERT_EQ(bundle->assets.size(), 1u) << file.path;
    EXPECT_EQ(bundle->assets[0].name, file.asset) << file.path;
  }
  // Ludo's entry scene, the one the hub opens, is at position 1.
  EXPECT_EQ(zones::kLudoScenes[zones::kLudoEntryPosition], "Ludo");
}

TEST(HubContent, EveryStageOfEveryHubIsServed) {
  Backend backend;
  backend.SetItemBundleBytes(0);
  std::size_t served = 0;
  for (const auto* hub : zones::kStageHubs) {
    for (const auto& stage : hub->stages) {
      const std::string name(stage.bundle);
      // Each stage has two paths. The hub's suffix is added in the AndroidNonAR folder alone, and
      // a hub may have an empty one.
      for (const std::string& path : {"/" + std::string(hub->folder) + "/Android/" + name,
                                      "/" + std::string(hub->folder) + "/AndroidNonAR/" + name + std::string(hub->nonARSuffix)}) {
        EXPECT_EQ(backend.Handle(Head(path)).status, 200) << path;
        ++served;
      }
    }
  }
  // Two forms of 19 + 20 + 15 = 54 stages make 108 requests. The fixed count also catches a stage
  // table that became shorter or empty, which the loops alone would pass. Adding a stage means
  // changing this sum.
  EXPECT_EQ(served, 2u * (19 + 20 + 15));
}

TEST(HubContent, NamesNotServedAnswer404) {
  Backend backend;
  // Each path is a near miss of a served one: wrong case, wrong folder, a suffix too many or too
  // few, or a scene name in place of a bundle name. They guard against loose matching.
  const char* missing[] = {
      "/Corvane3/JungleSafari/Android/Elephant",           // names match exactly
      "/Corvane3/JungleSafari/AndroidNonAR/elephantnonar", // no suffix in this folder
      "/Corvane3/JungleSafari/Android/croc",               // the scene name is not the bundle name
      "/Corvane4/Brakko/Android/hawa",
      "/Corvane3/Brakko/Android/taj",                      // the loader's folder, not the hub's
      "/Corvane4/Kestovar/AndroidNonAR/policecar",
      "/Corvane4/Kestovar/Android/tank",                   // the defence zone's tank
      "/Corvane3/Activity/AndroidNonAR/Cat",
      "/Corvane3/Activity/AndroidNonAR/LudoNonAR",         // Ludo has an AR build only
      "/Corvane3/Activity/Android/cat",
      "/Corvane3/Activity/Android/../Android/Cat",
  };
  // GET and HEAD must agree, so that a client probing with HEAD is not told that a bundle exists
  // when fetching it would fail.
  for (const char* path : missing) {
    EXPECT_EQ(backend.Handle(Get(path)).status, 404) << path;
    EXPECT_EQ(backend.Handle(Head(path)).status, 404) << path;
  }
}

}  // namespace
}  // namespace backend
