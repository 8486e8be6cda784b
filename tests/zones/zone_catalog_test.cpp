// The zone catalog against a table written out by hand from the zone descriptions, plus the
// facts about the data that the menus rely on (shared flags, odd capitals, the exits back).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/scene_changer_fixture.hpp"
#include "zones/zone_catalog.hpp"

namespace {

using zones::ZoneData;

// The rows fill these fields by position and all of them are string views, so two swapped values
// still compile and show up only as failed comparisons.
struct Colouring {
  std::string_view folder, file, tag, flagKey, panel, prefix, sceneAR, sceneNonAR;
};

// The colouring set shared by every zone in the table except JurassicManager, which spells out its
// own. Only the folder and the flag differ between its users.
constexpr Colouring Alien(std::string_view folder, std::string_view flagKey) {
  return {folder, "Alien", "alien", flagKey, "universeSelectionPanel", "ColoringListAlien",
          "PaintingSceneUniverse", "PaintingSceneUniverseNonAR"};
}

// One hand-written row per zone. bundles[i] and flags[i] describe the same item, and their order
// is the catalog's item order, so moving an entry in one list means moving it in the other and in
// the catalog too.
struct ZoneCase {
  std::string_view className, menuScene;
  int buildIndex;
  std::string_view folder, sceneNameKey, landscape, portrait;
  Colouring colouring;
  std::array<std::string_view, 8> bundles;
  std::array<std::string_view, 8> flags;
};

// The table is built once, on the first call, and returned by reference. Its views point to string
// literals, which live as long as the program.
const std::vector<ZoneCase>& ZoneCases() {
  // Spellings are compared exactly as they stand, including "sphnix", "PagdoKey" and the capital
  // in "Waterrepcolour". They also serve as file names, address parts or stored keys, so tidying
  // one here alone makes the test fail. A colouring folder does not follow from the zone's own
  // folder either: WildAnimalsV1 takes its colouring from "Corvane3/WaterDefence".
  static const std::vector<ZoneCase> cases = {
      {"WildAnimalsV1", "WildAnimalsMenu1", 43, "WildAnimalsV1", "WildAnimalsV1SceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "AnV1ColourKey"),
       {"elephant", "panda", "bear", "lion", "wildaniv1quiz", "wildaniv1game", "wildaniv1colour", "wildaniv1video"},
       {"ElephantKey", "PandaKey", "BearKey", "LionKey", "AnV1QuizKey", "AnV1GameKey", "AnV1ColourKey",
        "AnV1VideoKey"}},
      {"WildAnimalsV2", "WildAnimalsMenu2", 44, "WildAnimalsV2", "WildAnimalsV2SceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "AnV1ColourKey"),
       {"tiger", "zebra", "giraffe", "wildaniv2game1", "wildaniv2quiz", "wildaniv2game", "wildaniv2colour",
        "wildaniv2video"},
       {"TigerKey", "ZebraKey", "GiraffeKey", "GameAn2Key", "AnV1QuizKey", "AnV1GameKey", "AnV1ColourKey",
        "AnV1VideoKey"}},
      {"WaterAnimals", "WaterAnimalsMenu", 42, "WaterReptile", "WaterReptileSceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "WaterRepColourKey"),
       {"snake", "turtle", "shark", "alligator", "waterrepquiz", "waterrepgame", "Waterrepcolour", "waterrepvideo"},
       {"SnakeKey", "TurtleKey", "SharkKey", "AlligatorKey", "WaterRepQuizKey", "WaterRepGameKey",
        "WaterRepColourKey", "WaterRepVideoKey"}},
      {"BirdsManager", "BirdsMenu", 41, "Birds", "BirdsSceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "BirdsColourKey"),
       {"parrot", "penguin", "eagle", "birdsGame", "birdsQuiz", "birds1game", "birdscolour", "birdsvideo"},
       {"ParrotKey", "PenguinKey", "EagleKey", "BirdsGameKey", "BirdsQuizKey", "BirdsGame1Key", "BirdsColourKey",
        "BirdsVideoKey"}},
      {"CommonAnimals", "CommonAnimalsMenu", 45, "CommonAnimals", "CommonAnimalsSceneNameKey", "universe",
       "universe", Alien("Corvane3/WaterDefence", "CommonColourKey"),
       {"monkey", "camel", "deer", "wolf", "bull", "commonanimalsgame", "commonanimalscolour", "commonanimalsvideo"},
       {"MonkeyKey", "CamelKey", "DeerKey", "WolfKey", "BullKey", "CommonGameKey", "CommonColourKey",
        "CommonVideoKey"}},
      {"JurassicManager", "JurassicMenu", 30, "JurassicWorld", "DinoSceneNameKey", "english", "english",
       {"Corvane5/JurassicWorld", "DinoColor", "dinocolor", "DinoColourKey", "dinoSelectionPanel",
        "ColoringListDino", "PaintingSceneDino", "PaintingSceneDinoNonAR"},
       {"tyrannosauras", "mosasaur", "pterosaur", "video", "quiz", "game", "colour", "testSkills"},
       {"TyrannosaurasKey", "MosasaurKey", "PterosaurKey", "DinoVideoKey", "DinoQuizKey", "DinoGameKey",
        "DinoColourKey", "DinoTestSkillsKey"}},
      {"UniverseManager", "UniverseMenu", 29, "Universe", "UniSceneNameKey", "universe", "universe",
       Alien("Corvane5/Universe", "UniColourKey"),
       {"solarsystem", "earth", "meteor", "milkyway", "quiz", "unigame", "colour", "video"},
       {"SolarSystemKey", "EarthKey", "MeteorKey", "MilkywayKey", "UniQuizKey", "UniGameKey", "UniColourKey",
        "UniVideoKey"}},
      {"WorldMonumentV1Manager", "WorldMonumentMenu1", 39, "WorldMonumentV1", "WorldMonumentV1SceneNameKey",
       "universe", "universe", Alien("Corvane3/WaterDefence", "worldv1ColourKey"),
       {"eiffel", "sphnix", "colosseum", "opera", "rushmore", "worldmon1game", "worldmon1colour", "worldmon1tys"},
       {"EiffelKey", "SphnixKey", "ColosseumMKey", "OperaKey", "MountRushmoreKey", "world1v1GameKey",
        "worldv1ColourKey", "worldv1TYSKey"}},
      {"WorldMonumentV2Manager", "WorldMonumentMenu2", 40, "WorldMonumentV2", "WorldMonumentV2SceneNameKey",
       "universe", "universe", Alien("Corvane3/WaterDefence", "worldv2ColourKey"),
       {"pagoda", "trevi", "liberty", "pisa", "cathedral", "worldmon2game", "worldmon2colour", "worldmon2tys"},
       {"PagdoKey", "TreviKey", "LibertyKey", "PisaKey", "CathedralKey", "world1v2GameKey", "worldv2ColourKey",
        "worldv2TYSKey"}},
      {"CommunityHerosManager", "CommunityHerosMenu", 33, "CommunityHeros", "CommunityHerosSceneNameKey",
       "universe", "community", Alien("Corvane3/Universe", "HeroColourKey"),
       {"policeman", "fireman", "doctor", "testyourskill", "quiz", "game", "colour", "video"},
       {"PolicemanKey", "FiremanKey", "DoctorKey", "TestYourSkillsHeroKey", "HeroQuizKey", "HeroGameKey",
        "HeroColourKey", "HeroVideoKey"}},
      {"AirDefenceManager", "AirDefenceMenu", 34, "AirDefence", "AirDefenceSceneNameKey", "universe", "airdefense",
       Alien("Corvane3/Universe", "AirColourKey"),
       {"fighterjet", "helicopter", "uav", "transportaircraft", "airquiz", "game", "colour", "video"},
       {"FighterJetKey", "HelicopterKey", "UavKey", "AircraftKey", "AirQuizKey", "AirGameKey", "AirColourKey",
        "AirVideoKey"}},
      {"LandDefenceManager", "LandDefenceMenu", 36, "LandDefence", "LandDefenceSceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "LandColourKey"),
       {"tank", "humvee", "bike", "missilelauncher", "car", "game", "colour", "video"},
       {"TankKey", "HumveeKey", "BikeKey", "missileLauncherKey", "CarKey", "LandGameKey", "LandColourKey",
        "LandVideoKey"}},
      {"WaterDefenceManager", "WaterDefenceMenu", 35, "WaterDefence", "WaterDefenceSceneNameKey", "universe",
       "universe", Alien("Corvane3/WaterDefence", "WaterColourKey"),
       {"boat", "submarine", "doctor", "skills", "quiz", "game", "colour", "video"},
       {"BoatKey", "SubmarineKey", "DoctorKey", "TestYourSkillsBoatKey", "WaterQuizKey", "WaterGameKey",
        "WaterColourKey", "WaterVideoKey"}},
      {"MonumentV1Manager", "MonumentMenu1", 37, "MonumentV1", "MonumentV1SceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "monv1ColourKey"),
       {"tajmahal", "gateway", "lotus", "charminar", "hawamahal", "mon1game", "mon1colour", "mon1tys"},
       {"TajKey", "GatewayKey", "lotusKey", "charminarKey", "hawaMahalKey", "monv1GameKey", "monv1ColourKey",
        "monv1TYSKey"}},
      {"MonumentV2Manager", "MonumentMenu2", 38, "MonumentV2", "MonumentV2SceneNameKey", "universe", "universe",
       Alien("Corvane3/WaterDefence", "monv2ColourKey"),
       {"samvela", "qutubminar", "oradhin", "jatayu", "mon2quiz", "mon2game", "mon2colour", "mon2tys"},
       {"SamvelaKey", "QutubminarKey", "OradhinKey", "jatayuKey", "monv2QuizKey", "monv2GameKey", "monv2ColourKey",
        "monv2TYSKey"}},
  };
  return cases;
}

// Throws with the name in the message, so a mistyped class name in a test ends that test with a
// readable reason and not with a null reference.
const ZoneData& Zone(std::string_view className) {
  const ZoneData* zone = zones::FindZone(className);
  if (!zone) throw std::invalid_argument("no zone " + std::string(className));
  return *zone;
}

// Compares whole names with their capitals and returns null when nothing matches. The pointer
// leads into the zone's own item list, so it is good for as long as the zone is.
const zones::ZoneItem* ItemOf(const ZoneData& zone, std::string_view bundle) {
  for (const auto& item : zone.items)
    if (item.bundle == bundle) return &item;
  return nullptr;
}

// Looks for a part of the name, with capitals counting: "quiz" is found in "wildaniv1quiz" but not
// in "birdsQuiz".
bool HasItemNamed(const ZoneData& zone, std::string_view part) {
  return std::any_of(zone.items.begin(), zone.items.end(),
                     [&](const zones::ZoneItem& item) { return item.bundle.find(part) != std::string_view::npos; });
}

TEST(ZoneCatalog, EveryZoneMatchesItsDescription) {
  // The loop below visits only the rows of the table, so it could not notice an extra zone in the
  // catalog. Equal sizes rule that out.
  ASSERT_EQ(zones::Zones().size(), ZoneCases().size());
  for (const auto& c : ZoneCases()) {
    SCOPED_TRACE(std::string(c.className));
    const ZoneData* zone = zones::FindZone(c.className);
    ASSERT_NE(zone, nullptr);
    // Compares addresses, not contents: the lookup by scene and the lookup by class name must lead
    // to the same catalog entry.
    EXPECT_EQ(zones::FindZoneByScene(c.menuScene), zone);
    EXPECT_EQ(zone->buildIndex, c.buildIndex);
    EXPECT_EQ(zone->folder, c.folder);
    EXPECT_EQ(zone->sceneNameKey, c.sceneNameKey);
    EXPECT_EQ(zone->languageLandscape, c.landscape);
    EXPECT_EQ(zone->languagePortrait, c.portrait);
    // The item scenes have no column in the table because they follow from the class name:
    // "WildAnimalsV1" gives "WildAnimalsV1Item" and "WildAnimalsV1ItemNonAR".
    EXPECT_EQ(zone->itemScene, std::string(c.className) + "Item");
    EXPECT_EQ(zone->itemSceneNonAR, std::string(c.className) + "ItemNonAR");

    const auto& col = zone->colouring;
    EXPECT_EQ(col.folder, c.colouring.folder);
    EXPECT_EQ(col.file, c.colouring.file);
    EXPECT_EQ(col.chooserTag, c.colouring.tag);
    EXPECT_EQ(col.flagKey, c.colouring.flagKey);
    EXPECT_EQ(col.chooserPanel, c.colouring.panel);
    EXPECT_EQ(col.pagePrefix, c.colouring.prefix);
    EXPECT_EQ(col.paintingScene, c.colouring.sceneAR);
    EXPECT_EQ(col.paintingSceneNonAR, c.colouring.sceneNonAR);
    // Both ways into a zone's colouring end in the same flag: its colour item's.
    EXPECT_NE(std::find(c.flags.begin(), c.flags.end(), col.flagKey), c.flags.end());

    // This has to stop the test on a mismatch, since the loop below indexes the zone's items up to
    // the table's eight entries.
    ASSERT_EQ(zone->items.size(), c.bundles.size());
    for (std::size_t i = 0; i < c.bundles.size(); ++i) {
      // Checked by position, so items in another order fail too, and the row number in the message
      // tells which one moved.
      EXPECT_EQ(zone->items[i].bundle, c.bundles[i]) << "row " << i;
      EXPECT_EQ(zone->items[i].flagKey, c.flags[i]) << "row " << i;
    }
  }
  // Unknown names give null and no fallback zone. "Menu" is a real scene, the main menu, but
  // belongs to no zone.
  EXPECT_EQ(zones::FindZone("NoSuchManager"), nullptr);
  EXPECT_EQ(zones::FindZoneByScene("Menu"), nullptr);
}

TEST(ZoneCatalog, ZonesDifferWhereTheirDescriptionsSaySo) {
  // The settings in which zones behave differently, kept apart from the big table so that the
  // exceptions stand out in their columns.
  struct Variation {
    std::string_view className;
    bool probe;
    zones::Narration narration;
    zones::ItemTracking tracking;
    bool logsDownloadSteps;
    std::string_view readback, portraitRoutine, downloadOperation;
    zones::PaintingSwitch paintingSwitch;
  };
  using enum zones::ItemTracking;
  // Short names keep each row on a line or two, which makes a zone that departs from its
  // neighbours easy to spot.
  constexpr auto Standard = zones::Narration::Standard, LeftAlone = zones::Narration::MusicLeftAlone;
  constexpr auto Uni = zones::PaintingSwitch::Universe, Dino = zones::PaintingSwitch::Dino;
  // JurassicManager departs from the common pattern in most columns, and WaterDefenceManager is
  // the one zone without a connectivity probe. The number of rows is not compared with the catalog
  // here, so a new zone needs a row added by hand.
  const std::vector<Variation> cases = {
      {"WildAnimalsV1", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"WildAnimalsV2", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"WaterAnimals", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"BirdsManager", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"CommonAnimals", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"JurassicManager", true, LeftAlone, Absent, false, "", "LoadScenePortCo", "GetAssetDino", Dino},
      {"UniverseManager", true, LeftAlone, NoEffect, true, "solarsystem", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"WorldMonumentV1Manager", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"WorldMonumentV2Manager", true, Standard, NoEffect, true, "", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"CommunityHerosManager", true, Standard, ReportItem, true, "policeman", "LoadSceneCoPort", "GetAssetUniverse",
       Uni},
      {"AirDefenceManager", true, Standard, ReportItem, true, "fighterjet", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"LandDefenceManager", true, Standard, ReportItem, true, "tank", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"WaterDefenceManager", false, Standard, ReportItem, true, "boat", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"MonumentV1Manager", true, Standard, NoEffect, true, "tajmahal", "LoadSceneCoPort", "GetAssetUniverse", Uni},
      {"MonumentV2Manager", true, Standard, NoEffect, true, "samvela", "LoadSceneCoPort", "GetAssetUniverse", Uni},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className));
    const ZoneData& zone = Zone(c.className);
    EXPECT_EQ(zone.connectivityProbe, c.probe);
    EXPECT_EQ(zone.narration, c.narration);
    EXPECT_EQ(zone.tracking, c.tracking);
    EXPECT_EQ(zone.logsDownloadSteps, c.logsDownloadSteps);
    EXPECT_EQ(zone.flagReadbackItem, c.readback);
    // An empty name means the zone reads no flag back, so there is nothing to look up. A name that
    // is given must belong to an item of the same zone, as "policeman" does in
    // CommunityHerosManager.
    if (!zone.flagReadbackItem.empty()) {
      EXPECT_NE(ItemOf(zone, zone.flagReadbackItem), nullptr);
    }
    EXPECT_EQ(zone.portraitRoutine, c.portraitRoutine);
    EXPECT_EQ(zone.colouring.downloadOperation, c.downloadOperation);
    EXPECT_EQ(zone.colouring.paintingSwitch, c.paintingSwitch);
  }
}

TEST(ZoneCatalog, EachMenuMatchesOnlyItsOwnNamesExactly) {
  struct Match {
    std::string_view className, bundle, flagKey;  // empty flag key: the name changes no flag
  };
  // Several rows come in pairs to show that capitals count: "birdsGame" is an item and "birdsgame"
  // is not. Others show that a name used in one zone is unknown in another, such as
  // "testyourskill", which CommunityHerosManager has and WaterDefenceManager does not.
  const std::vector<Match> cases = {
      {"WaterAnimals", "Waterrepcolour", "WaterRepColourKey"},
      {"WaterAnimals", "waterrepcolour", ""},
      {"BirdsManager", "birdsGame", "BirdsGameKey"},
      {"BirdsManager", "birdsQuiz", "BirdsQuizKey"},
      {"BirdsManager", "birdsgame", ""},
      {"BirdsManager", "birdsquiz", ""},
      {"AirDefenceManager", "transportaircraft", "AircraftKey"},
      {"WaterDefenceManager", "skills", "TestYourSkillsBoatKey"},
      {"WaterDefenceManager", "testyourskill", ""},
      {"LandDefenceManager", "quiz", ""},
      {"MonumentV2Manager", "oradhin", "OradhinKey"},
      {"MonumentV2Manager", "mon2tys", "monv2TYSKey"},
      {"WorldMonumentV1Manager", "worldmon1tys", "worldv1TYSKey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + std::string(c.bundle));
    const auto* item = ItemOf(Zone(c.className), c.bundle);
    // For these rows the lookup itself has to fail. Finding an item with some other flag would not
    // do.
    if (c.flagKey.empty()) {
      EXPECT_EQ(item, nullptr);
    } else {
      // Stops the test before the null pointer would be read on the next line.
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->flagKey, c.flagKey);
    }
  }
}

TEST(ZoneCatalog, FlagsSharedBetweenMenusAreTheOnesDescribed) {
  // Within one zone a flag names one item; across zones only these are shared.
  std::multiset<std::string_view> flags;
  for (const auto& zone : zones::Zones()) {
    // A fresh set for each zone, so a flag repeated in another zone is no error here and is left
    // to the count over all zones.
    std::set<std::string_view> own;
    for (const auto& item : zone.items) {
      // insert reports false in second when the flag is already in the set, which means two items
      // of one zone would share a download state.
      EXPECT_TRUE(own.insert(item.flagKey).second) << zone.className << " " << item.flagKey;
      flags.insert(item.flagKey);
    }
  }
  std::set<std::string_view> shared;
  // A shared flag is visited once for each time it occurs, and the set folds the repeats into one
  // entry. "AnV1QuizKey" occurs in WildAnimalsV1 and WildAnimalsV2, so it is seen twice and listed
  // once.
  for (auto flag : flags)
    if (flags.count(flag) > 1) shared.insert(flag);
  // Equality works in both directions: a newly shared flag fails the test, and so does one of
  // these that is no longer shared.
  EXPECT_EQ(shared, (std::set<std::string_view>{"AnV1QuizKey", "AnV1GameKey", "AnV1ColourKey", "AnV1VideoKey",
                                                 "DoctorKey"}));
  // The set above says only that the flag is shared. The count limits it to two zones, and the
  // next two lines name them.
  EXPECT_EQ(flags.count("DoctorKey"), 2u);
  EXPECT_EQ(ItemOf(Zone("CommunityHerosManager"), "doctor")->flagKey, "DoctorKey");
  EXPECT_EQ(ItemOf(Zone("WaterDefenceManager"), "doctor")->flagKey, "DoctorKey");
}

TEST(ZoneCatalog, ZonesWithoutAQuizHaveNoQuizItem) {
  // These zones have another item where others keep their quiz, such as "car" in
  // LandDefenceManager and "hawamahal" in MonumentV1Manager.
  for (std::string_view className : {"CommonAnimals", "LandDefenceManager", "MonumentV1Manager",
                                     "WorldMonumentV1Manager", "WorldMonumentV2Manager"}) {
    SCOPED_TRACE(std::string(className));
    // Both spellings are needed because the search minds capitals, and the catalog does use the
    // capital form in "birdsQuiz".
    EXPECT_FALSE(HasItemNamed(Zone(className), "quiz"));
    EXPECT_FALSE(HasItemNamed(Zone(className), "Quiz"));
  }
  // A zone that has a quiz, "mon2quiz", shows that the search can succeed, so the negative results
  // above mean something.
  EXPECT_TRUE(HasItemNamed(Zone("MonumentV2Manager"), "quiz"));
}

TEST(ZoneCatalog, EveryItemNameIsAPlainFileName) {
  // The names become cache file names and address parts.
  for (const auto& zone : zones::Zones())
    for (const auto& item : zone.items) {
      // Needs its own check, because all_of is true for an empty range and would let a nameless
      // item through.
      EXPECT_FALSE(item.bundle.empty()) << zone.className;
      // Stricter than the menu's own rule, which also accepts '_' and '-'. The character is taken
      // as unsigned char because isalnum is undefined for negative values, which a plain char can
      // hold.
      EXPECT_TRUE(std::all_of(item.bundle.begin(), item.bundle.end(),
                              [](unsigned char ch) { return std::isalnum(ch) != 0; }))
          << zone.className << " " << item.bundle;
    }
}

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class ZoneExits : public SceneChangerTest {};

TEST_F(ZoneExits, EachZonesExitReturnsToItsMenuScene) {
  for (const auto& zone : zones::Zones()) {
    SCOPED_TRACE(std::string(zone.exitOperation));
    // Entering the play scene anew in each round means the menu reached in the previous round
    // cannot pass for the result of this one.
    auto& changer = Enter("sceneplay");
    Press(changer, std::string(zone.exitOperation));
    // The scene change is not finished when Press returns, so the app runs on for a moment before
    // the active scene is read.
    app.Wait(0.2);
    ASSERT_NE(app->activeScene(), nullptr);
    // Index and name are checked together because the catalog holds both for the same scene: for
    // WildAnimalsV1 the exit must land on 43 and on "WildAnimalsMenu1".
    EXPECT_EQ(app->activeScene()->buildIndex(), zone.buildIndex);
    EXPECT_EQ(app->activeScene()->name(), zone.menuScene);
  }
}

}  // namespace
