// Every one of the fifteen zone menus, driven through its real menu scene on both kinds of device:
// what it asks the content server for, what it stores and flags, what it writes for the quiz,
// what it logs and where the zones depart from each other. The expected values are written out
// here from the zones' descriptions, not read from the catalog the menus are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "shell/stage_manager.hpp"
#include "zone_menu_fixture.hpp"

namespace {

using namespace zonetest;

// Absent means the menu has no SendData operation at all. NoEffect means it has one but no item
// report reaches the server, and Item means the report arrives as event 47.
enum class Report { Absent, NoEffect, Item };

// One row per zone, filled by position, so a new field has to be added at the same place in every
// row. Pointers to literals are enough because the table is constant.
struct ZoneCase {
  const char* className;
  const char* item;        // a sample item, on the first row of the zone's table
  // The integer preference set to 1 once the item is stored, which also hides its download button.
  const char* flagKey;
  const char* folder;      // under /Corvane5/
  const char* sizeLine;
  // The value of the "language" preference at the moment the item scene loads. The two
  // orientations are kept apart because some zones use a different one in portrait, for example
  // "community" instead of "universe".
  const char* landscapeLanguage;
  const char* portraitLanguage;
  bool readsFlagBack;      // logs the flag's new value
  bool logsSteps;          // logs address, item name and path
  // Given with its top folder, unlike the item folder, because zones borrow the colouring bundle
  // from different places: many from Corvane3/WaterDefence, some from Corvane3/Universe, and two
  // from their own Corvane5 folder.
  const char* colourFolder;
  const char* colourTag;
  const char* colourFile;
  const char* colourFlag;
  // The panel that opens when the colouring bundle has been stored.
  const char* chooser;
  const char* colourOperation;
  // Whether the zone checks the connection before it prompts. Such a zone has an InternetError
  // object and sends one probe request per prompt.
  bool probe;
  Report report;
  int trackerClickEid;     // the tracking sender's item click; 0 for zones without one
};

constexpr const char* kMB20 = "(DOWNLOAD SIZE: 20 MB)";
constexpr const char* kUni = "universe";
constexpr const char* kWaterDef = "Corvane3/WaterDefence";
constexpr const char* kAlien = "universeSelectionPanel";

// Spellings such as PagdoKey and tyrannosauras are the strings the app itself stores and requests,
// so they can only change together with it. Both wild animal zones share one colouring key, which
// does no harm here because every case starts a new app.
const ZoneCase kCases[] = {
    {"WildAnimalsV1", "elephant", "ElephantKey", "WildAnimalsV1", kMB20, kUni, kUni, false, true, kWaterDef, "alien",
     "Alien", "AnV1ColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"WildAnimalsV2", "tiger", "TigerKey", "WildAnimalsV2", kMB20, kUni, kUni, false, true, kWaterDef, "alien", "Alien",
     "AnV1ColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"WaterAnimals", "snake", "SnakeKey", "WaterReptile", kMB20, kUni, kUni, false, true, kWaterDef, "alien", "Alien",
     "WaterRepColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"BirdsManager", "parrot", "ParrotKey", "Birds", kMB20, kUni, kUni, false, true, kWaterDef, "alien", "Alien",
     "BirdsColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"CommonAnimals", "monkey", "MonkeyKey", "CommonAnimals", kMB20, kUni, kUni, false, true, kWaterDef, "alien",
     "Alien", "CommonColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"JurassicManager", "tyrannosauras", "TyrannosaurasKey", "JurassicWorld", kMB20, "english", "english", false, false,
     "Corvane5/JurassicWorld", "dinocolor", "DinoColor", "DinoColourKey", "dinoSelectionPanel", "GetAssetDino", true,
     Report::Absent, 81},
    {"UniverseManager", "solarsystem", "SolarSystemKey", "Universe", "(DOWNLOAD SIZE: 20.5 MB)", kUni, kUni, true, true,
     "Corvane5/Universe", "alien", "Alien", "UniColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 94},
    {"WorldMonumentV1Manager", "eiffel", "EiffelKey", "WorldMonumentV1", kMB20, kUni, kUni, false, true, kWaterDef,
     "alien", "Alien", "worldv1ColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"WorldMonumentV2Manager", "pagoda", "PagdoKey", "WorldMonumentV2", kMB20, kUni, kUni, false, true, kWaterDef,
     "alien", "Alien", "worldv2ColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"CommunityHerosManager", "policeman", "PolicemanKey", "CommunityHeros", kMB20, kUni, "community", true, true,
     "Corvane3/Universe", "alien", "Alien", "HeroColourKey", kAlien, "GetAssetUniverse", true, Report::Item, 105},
    {"AirDefenceManager", "fighterjet", "FighterJetKey", "AirDefence", kMB20, kUni, "airdefense", true, true,
     "Corvane3/Universe", "alien", "Alien", "AirColourKey", kAlien, "GetAssetUniverse", true, Report::Item, 118},
    {"LandDefenceManager", "tank", "TankKey", "LandDefence", kMB20, kUni, kUni, true, true, kWaterDef, "alien", "Alien",
     "LandColourKey", kAlien, "GetAssetUniverse", true, Report::Item, 144},
    {"WaterDefenceManager", "boat", "BoatKey", "WaterDefence", kMB20, kUni, kUni, true, true, kWaterDef, "alien",
     "Alien", "WaterColourKey", kAlien, "GetAssetUniverse", false, Report::Item, 131},
    {"MonumentV1Manager", "tajmahal", "TajKey", "MonumentV1", kMB20, kUni, kUni, true, true, kWaterDef, "alien", "Alien",
     "monv1ColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
    {"MonumentV2Manager", "samvela", "SamvelaKey", "MonumentV2", kMB20, kUni, kUni, true, true, kWaterDef, "alien",
     "Alien", "monv2ColourKey", kAlien, "GetAssetUniverse", true, Report::NoEffect, 0},
};

// The item and the colouring bundle need separate suffixes because they are spelt differently:
// elephant becomes elephantnonar, while alien becomes alienNonAR.
struct Mode {
  platform::ARSessionState ar;
  const char* itemFolder;    // "Android" or "AndroidNonAR"
  const char* itemSuffix;    // added to the item name
  const char* colourSuffix;  // added to the colouring tag
  const char* sceneSuffix;   // of the item scene after the class name
};

const Mode kModes[] = {
    {platform::ARSessionState::Ready, "Android", "", "", "Item"},
    {platform::ARSessionState::Unsupported, "AndroidNonAR", "nonar", "NonAR", "ItemNonAR"},
};

// Reads what the server received, so an event that was logged but never delivered does not count.
std::vector<backend::EventRecord> EventsWithEid(AppRun& app, int eid) {
  std::vector<backend::EventRecord> found;
  for (const auto& e : app.server.Events())
    if (e.eid == eid) found.push_back(e);
  return found;
}

// The list is global, not part of an AppRun. Zones expected to send nothing come after zones that
// do send this event, so the list has to start empty for each case.
bool AttributionSent(const std::string& name) {
  const auto& events = platform::ServiceEvents();
  return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
}

// Returning creates the menu scene anew, and the extra frame lets its objects run before the next
// tap. Any menu reference taken earlier must be looked up again afterwards.
void BackToMenu(AppRun& app, const std::string& itemScene, const ZoneData& zone) {
  Tap(app, itemScene + "/BackButton");
  ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == zone.menuScene; }));
  app.t->Frames(1);
}

// Every zone runs in both modes through one fixed sequence: prompt and download, portrait open,
// open by button, then colouring. The order matters because later steps rely on the item being
// cached and compare totals that the earlier steps built up.
TEST(AllZones, EachZoneMenuDownloadsStoresOpensAndLogsAsItsZoneDoes) {
  for (const auto& mode : kModes) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.className) + " " + mode.itemFolder);
      AppRun app(false);
      BootToMainMenu(app, mode.ar);
      const auto& zone = Zone(c.className);
      const auto& item = Item(zone, c.item);
      auto& menu = OpenZone(app, zone);
      // The last argument is true for the AR mode, read off its scene suffix. The string_view
      // makes this a comparison of text, where two plain character pointers would compare
      // addresses.
      const std::string itemScene = zones::ItemSceneName(zone, item, std::string_view(mode.sceneSuffix) == "Item");
      std::string languageAtLoad;
      // Captures the language at the instant the item scene loads, since reading it later could
      // miss a change. The observer stays in place for all opens of this case, so the portrait
      // open overwrites the landscape value.
      app->ObserveSceneLoaded([&](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() == itemScene) languageAtLoad = app->prefs().GetString("language");
      });

      // The operations and panels only some zones have.
      EXPECT_EQ(menu.Class().name, c.className);
      EXPECT_EQ(menu.Class().FindMethod("SendData") != nullptr, c.report != Report::Absent);
      EXPECT_NE(menu.Class().FindMethod(c.colourOperation), nullptr);
      // Looks for the operation the zone should not have: each menu offers exactly one of the two
      // colouring operations.
      EXPECT_EQ(menu.Class().FindMethod(std::string(c.colourOperation) == "GetAssetDino" ? "GetAssetUniverse"
                                                                                         : "GetAssetDino"),
                nullptr);
      EXPECT_EQ(ObjectAt(app.run(), "InternetError") != nullptr, c.probe);
      EXPECT_EQ(ObjectAt(app.run(), "SendTrackingData") != nullptr, c.trackerClickEid != 0);

      // Prompt and size line.
      const auto probes = ProbeRequests(app);
      Prompt(app, item);
      EXPECT_EQ(TextAt(app, "downloadingMessage/downloadMessage"), c.sizeLine);
      EXPECT_EQ(ProbeRequests(app) - probes, c.probe ? 1u : 0u);

      // Download: address, file, flag, log lines, the language of the landscape open.
      const auto ones = CountLogged(app, "1");
      Tap(app, "downloadingMessage/DownloadButton");
      ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == itemScene; }));
      // For the elephant this gives .../Corvane5/WildAnimalsV1/Android/elephant in AR mode and
      // .../Corvane5/WildAnimalsV1/AndroidNonAR/elephantnonar otherwise.
      const std::string url = ContentHost() + "/Corvane5/" + c.folder + "/" + mode.itemFolder + "/" + c.item +
                              mode.itemSuffix;
      // The cache file is named after the plain item, without the mode's suffix.
      const auto file = CacheFile(app, c.item);
      EXPECT_EQ(ContentRequests(app), std::vector<std::string>{url});
      EXPECT_EQ(Bytes(file), Served(app, url));
      EXPECT_EQ(app->prefs().GetInt(c.flagKey), 1);
      EXPECT_TRUE(app.Logged("Saved Data to: " + zones::SceneBundleCache::ForLog(file)));
      // An equality, so a zone that logs no steps must really leave these lines out. The "Saved
      // Data to" line above is expected from all zones.
      EXPECT_EQ(app.Logged(url), c.logsSteps);
      EXPECT_EQ(app.Logged(c.item), c.logsSteps);
      EXPECT_EQ(app.Logged(file.string()), c.logsSteps);
      EXPECT_EQ(CountLogged(app, "1") - ones, c.readsFlagBack ? 1u : 0u);
      EXPECT_EQ(languageAtLoad, c.landscapeLanguage);
      EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::LandscapeLeft);
      BackToMenu(app, itemScene, zone);
      EXPECT_FALSE(Shown(app, DownloadButton(item)));

      // The portrait open of the cached item.
      Call(*ZoneMenuOf(app, zone), "SetSceneName", {c.item});
      Call(*ZoneMenuOf(app, zone), "LoadScenePort");
      ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == itemScene; }));
      EXPECT_EQ(languageAtLoad, c.portraitLanguage);
      EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::Portrait);
      BackToMenu(app, itemScene, zone);

      // The item's open button: the item report, the tracking sender's click, then the open.
      Tap(app, OpenButton(item));
      ASSERT_TRUE(RunUntil(app, [&] { return app.t->activeSceneName() == itemScene; }));
      app.Wait(0.2);  // the tracking posts
      // The item's download button reported it too.
      EXPECT_EQ(EventsWithEid(app, 47).size(), c.report == Report::Item ? 2u : 0u);
      EXPECT_EQ(AttributionSent("Vehicle_Clicked_KV_1"), c.report == Report::Item);
      if (c.trackerClickEid != 0) {
        const auto clicks = EventsWithEid(app, c.trackerClickEid);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks.front().aid, 1);
      }
      EXPECT_EQ(ContentRequests(app).size(), 1u) << "the cached item opens without a request";
      BackToMenu(app, itemScene, zone);

      // The colouring bundle from the zone's colouring source.
      Tap(app, DownloadButton(ColourItem(zone)));
      // The connection probe has to finish before the prompt and its download button can be used.
      app.t->Frames(kProbeFrames);
      Tap(app, "downloadingUniverseMessage/DownloadButton");
      ASSERT_TRUE(RunUntil(app, [&] { return Shown(app, c.chooser); }));
      const std::string colourUrl = ContentHost() + "/" + c.colourFolder + "/" + mode.itemFolder + "/" + c.colourTag +
                                    mode.colourSuffix;
      // The item's request comes first in the record, so the colouring address is the last entry.
      // For birds in AR mode it is .../Corvane3/WaterDefence/Android/alien.
      EXPECT_EQ(ContentRequests(app).back(), colourUrl);
      // Logged in every zone, including the one that stays silent about its item downloads.
      EXPECT_TRUE(app.Logged(colourUrl));
      EXPECT_EQ(Bytes(CacheFile(app, zones::CacheFileOf(zone, c.colourFile))), Served(app, colourUrl));
      EXPECT_EQ(app->prefs().GetInt(c.colourFlag), 1);
    }
  }
}

}  // namespace
