/*
 * Everything here is built at compile time. The item tables and colouring sources feed designated
 * ZoneRow initialisers, ToZone turns each row into a ZoneData, and kZones holds the results for
 * the whole run. Lookups go by class name or menu scene and return pointers into that array, while
 * the helpers after them derive scene names and quiz scenes from a zone's strings. Several strings
 * therefore steer behaviour: an item's key field decides which kind of scene it opens, and a
 * zone's portrait language picks its quiz. A closing static_assert checks the item scene names.
 */
#pragma once
// The fifteen content zones as data: one row per zone menu, each with its item table in the
// order the menu start reads the flags. The zone classes, the menu scenes and the content
// server are all built from these rows, so a name changes in one place only.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/quiz_language.hpp"
#include "zones/zone_data.hpp"

namespace zones {

namespace catalog_detail {

// The braces fill ZoneItem by position: bundle, flag key, key field, button. All four are string
// views, so two swapped columns would still compile. The key field, not the bundle, tells
// IsModelItem what an item is: "wildaniv1quiz" has the field "quiz" and opens the zone's shared
// item scene, while "elephant" opens a scene of its own.
inline constexpr ZoneItem kWildAnimalsV1Items[] = {
    {"elephant", "ElephantKey", "elephant", "elephantButton"},
    {"panda", "PandaKey", "panda", "pandaButton"},
    {"bear", "BearKey", "bear", "bearButton"},
    {"lion", "LionKey", "lion", "lionButton"},
    {"wildaniv1quiz", "AnV1QuizKey", "quiz", "quizButton"},
    {"wildaniv1game", "AnV1GameKey", "game", "gameButton"},
    {"wildaniv1colour", "AnV1ColourKey", "colour", "colorButton"},
    {"wildaniv1video", "AnV1VideoKey", "video", "videoButton"},
};

// The last four flags are the first wild-animal zone's: one download counts in both menus.
inline constexpr ZoneItem kWildAnimalsV2Items[] = {
    {"tiger", "TigerKey", "tiger", "tigerButton"},
    {"zebra", "ZebraKey", "zebra", "zebraButton"},
    {"giraffe", "GiraffeKey", "giraffe", "giraffeButton"},
    {"wildaniv2game1", "GameAn2Key", "game2", "game2Button"},
    {"wildaniv2quiz", "AnV1QuizKey", "quiz", "quizButton"},
    {"wildaniv2game", "AnV1GameKey", "game", "gameButton"},
    {"wildaniv2colour", "AnV1ColourKey", "colour", "colorButton"},
    {"wildaniv2video", "AnV1VideoKey", "video", "videoButton"},
};

// Bundle names are matched exactly, so the capital in "Waterrepcolour" counts: changing its case
// here alone would break the match with the button that passes it and with the cache file.
inline constexpr ZoneItem kWaterAnimalsItems[] = {
    {"snake", "SnakeKey", "snake", "snakeButton"},
    {"turtle", "TurtleKey", "turtle", "turtleButton"},
    {"shark", "SharkKey", "shark", "sharkButton"},
    {"alligator", "AlligatorKey", "alligator", "alligatorButton"},
    {"waterrepquiz", "WaterRepQuizKey", "quiz", "quizButton"},
    {"waterrepgame", "WaterRepGameKey", "game", "gameButton"},
    {"Waterrepcolour", "WaterRepColourKey", "colour", "colorButton"},
    {"waterrepvideo", "WaterRepVideoKey", "video", "videoButton"},
};

// Two games share this menu. Their key fields "game" and "game1" both begin with "game", so
// IsModelItem turns both away and both open "BirdsManagerItem". The columns are independent names:
// the second game's key field is "game1" but its button is "game2Button".
inline constexpr ZoneItem kBirdsItems[] = {
    {"parrot", "ParrotKey", "parrot", "parrotButton"},
    {"penguin", "PenguinKey", "penguin", "penguinButton"},
    {"eagle", "EagleKey", "eagle", "eagleButton"},
    {"birdsGame", "BirdsGameKey", "game", "gameButton"},
    {"birdsQuiz", "BirdsQuizKey", "quiz", "quizButton"},
    {"birds1game", "BirdsGame1Key", "game1", "game2Button"},
    {"birdscolour", "BirdsColourKey", "colour", "colorButton"},
    {"birdsvideo", "BirdsVideoKey", "video", "videoButton"},
};

// Five animals and no quiz item. QuizDigitOf does not look at the items, so it still answers 1 for
// this zone.
inline constexpr ZoneItem kCommonAnimalsItems[] = {
    {"monkey", "MonkeyKey", "monkey", "monkeyButton"},
    {"camel", "CamelKey", "camel", "camelButton"},
    {"deer", "DeerKey", "deer", "deerButton"},
    {"wolf", "WolfKey", "wolf", "wolfButton"},
    {"bull", "BullKey", "bull", "bullButton"},
    {"commonanimalsgame", "CommonGameKey", "game", "gameButton"},
    {"commonanimalscolour", "CommonColourKey", "colour", "colorButton"},
    {"commonanimalsvideo", "CommonVideoKey", "video", "videoButton"},
};

// Bare bundle names such as "video" and "quiz" come back in other zones' tables, so a bundle
// identifies an item only together with its zone. The flag keys carry the zone instead
// ("DinoVideoKey"), which keeps the downloads of different zones apart.
inline constexpr ZoneItem kJurassicItems[] = {
    {"tyrannosauras", "TyrannosaurasKey", "tyrannosauras", "tyrannosaurasButton"},
    {"mosasaur", "MosasaurKey", "mosasaur", "mosasaurButton"},
    {"pterosaur", "PterosaurKey", "pterosaur", "pterosaurButton"},
    {"video", "DinoVideoKey", "video", "videoButton"},
    {"quiz", "DinoQuizKey", "quiz", "quizButton"},
    {"game", "DinoGameKey", "game", "gameButton"},
    {"colour", "DinoColourKey", "colour", "colorButton"},
    {"testSkills", "DinoTestSkillsKey", "testSkills", "testSkillsButton"},
};

// Case differs between columns: the bundle is "solarsystem" and the key field "solarSystem". Scene
// names are built from the bundle, giving "UniverseManager_solarsystem", and the zone's
// flagReadbackItem has to use the bundle's spelling too.
inline constexpr ZoneItem kUniverseItems[] = {
    {"solarsystem", "SolarSystemKey", "solarSystem", "solarSystemButton"},
    {"earth", "EarthKey", "earth", "earthButton"},
    {"meteor", "MeteorKey", "meteor", "meteorButton"},
    {"milkyway", "MilkywayKey", "milkyway", "milkywayButton"},
    {"quiz", "UniQuizKey", "quiz", "quizButton"},
    {"unigame", "UniGameKey", "game", "gameButton"},
    {"colour", "UniColourKey", "colour", "colorButton"},
    {"video", "UniVideoKey", "video", "videoButton"},
};

// The test-your-skills item sits in the video slot of both world monument menus.
inline constexpr ZoneItem kWorldMonumentV1Items[] = {
    {"eiffel", "EiffelKey", "eiffel", "eiffelButton"},
    {"sphnix", "SphnixKey", "sphnix", "sphnixButton"},
    {"colosseum", "ColosseumMKey", "colosseum", "colosseumButton"},
    {"opera", "OperaKey", "opera", "operaButton"},
    {"rushmore", "MountRushmoreKey", "mountRushmore", "mountRushmoreButton"},
    {"worldmon1game", "world1v1GameKey", "game", "gameButton"},
    {"worldmon1colour", "worldv1ColourKey", "colour", "colorButton"},
    {"worldmon1tys", "worldv1TYSKey", "video", "videoButton"},
};

// Flag keys name saved preferences. Respelling one, "PagdoKey" for instance, would make an item
// that is already in the cache read as not downloaded, because the value stays under the old name.
inline constexpr ZoneItem kWorldMonumentV2Items[] = {
    {"pagoda", "PagdoKey", "pagoda", "pagodaButton"},
    {"trevi", "TreviKey", "trevi", "treviButton"},
    {"liberty", "LibertyKey", "liberty", "libertyButton"},
    {"pisa", "PisaKey", "pisa", "pisaButton"},
    {"cathedral", "CathedralKey", "cathedral", "cathedralButton"},
    {"worldmon2game", "world1v2GameKey", "game", "gameButton"},
    {"worldmon2colour", "worldv2ColourKey", "colour", "colorButton"},
    {"worldmon2tys", "worldv2TYSKey", "video", "videoButton"},
};

// "testyourskill" is not a model: its key field begins with "test", so it opens
// "CommunityHerosManagerItem" along with the quiz, game, colouring and video.
inline constexpr ZoneItem kCommunityHerosItems[] = {
    {"policeman", "PolicemanKey", "policeman", "policemanButton"},
    {"fireman", "FiremanKey", "fireman", "firemanButton"},
    {"doctor", "DoctorKey", "doctor", "doctorButton"},
    {"testyourskill", "TestYourSkillsHeroKey", "testyourskill", "testyourskillButton"},
    {"quiz", "HeroQuizKey", "quiz", "quizButton"},
    {"game", "HeroGameKey", "game", "gameButton"},
    {"colour", "HeroColourKey", "colour", "colorButton"},
    {"video", "HeroVideoKey", "video", "videoButton"},
};

// The columns need not agree with each other. "transportaircraft" is the bundle and so part of the
// scene name, "aircraft" is the key field, and "helicoptorButton" must match the manager field and
// scene object of that exact spelling.
inline constexpr ZoneItem kAirDefenceItems[] = {
    {"fighterjet", "FighterJetKey", "fighterjet", "fighterjetButton"},
    {"helicopter", "HelicopterKey", "helicopter", "helicoptorButton"},
    {"uav", "UavKey", "uav", "uavButton"},
    {"transportaircraft", "AircraftKey", "aircraft", "aircraftButton"},
    {"airquiz", "AirQuizKey", "quiz", "quizButton"},
    {"game", "AirGameKey", "game", "gameButton"},
    {"colour", "AirColourKey", "colour", "colorButton"},
    {"video", "AirVideoKey", "video", "videoButton"},
};

// Like the common animals, this zone has five models and no quiz item.
inline constexpr ZoneItem kLandDefenceItems[] = {
    {"tank", "TankKey", "tank", "tankButton"},
    {"humvee", "HumveeKey", "humvee", "humveeButton"},
    {"bike", "BikeKey", "bike", "bikeButton"},
    {"missilelauncher", "missileLauncherKey", "missileLauncher", "missileLauncherButton"},
    {"car", "CarKey", "car", "carButton"},
    {"game", "LandGameKey", "game", "gameButton"},
    {"colour", "LandColourKey", "colour", "colorButton"},
    {"video", "LandVideoKey", "video", "videoButton"},
};

// "skills" shows why items are sorted by key field: the bundle has no "test" prefix, but the key
// field "testyourskill" does, so the item opens the shared item scene. "DoctorKey" is also the
// flag of the community heroes' doctor, so both rows read one preference.
inline constexpr ZoneItem kWaterDefenceItems[] = {
    {"boat", "BoatKey", "boat", "boatButton"},
    {"submarine", "SubmarineKey", "submarine", "submarineButton"},
    {"doctor", "DoctorKey", "doctor", "doctorButton"},
    {"skills", "TestYourSkillsBoatKey", "testyourskill", "testyourskillButton"},
    {"quiz", "WaterQuizKey", "quiz", "quizButton"},
    {"game", "WaterGameKey", "game", "gameButton"},
    {"colour", "WaterColourKey", "colour", "colorButton"},
    {"video", "WaterVideoKey", "video", "videoButton"},
};

// "mon1tys" takes the video slot here as well, so IsModelItem sees the key field "video" and sends
// it to the shared item scene. The Taj Mahal's scene follows the bundle,
// "MonumentV1Manager_tajmahal", not the shorter key field "taj".
inline constexpr ZoneItem kMonumentV1Items[] = {
    {"tajmahal", "TajKey", "taj", "tajButton"},
    {"gateway", "GatewayKey", "gateway", "gatewayButton"},
    {"lotus", "lotusKey", "lotus", "lotusButton"},
    {"charminar", "charminarKey", "charminar", "charminarButton"},
    {"hawamahal", "hawaMahalKey", "hawaMahal", "hawaMahalButton"},
    {"mon1game", "monv1GameKey", "game", "gameButton"},
    {"mon1colour", "monv1ColourKey", "colour", "colorButton"},
    {"mon1tys", "monv1TYSKey", "video", "videoButton"},
};

// Four models, then the four items that open the shared scene. As in the tables above, the order
// is that of the flag reads at menu start, so a new item's place matters.
inline constexpr ZoneItem kMonumentV2Items[] = {
    {"samvela", "SamvelaKey", "samvela", "samvelaButton"},
    {"qutubminar", "QutubminarKey", "qutubMinar", "qutubminarButton"},
    {"oradhin", "OradhinKey", "oradhin", "oradhinButton"},
    {"jatayu", "jatayuKey", "jatayu", "jatayuButton"},
    {"mon2quiz", "monv2QuizKey", "quiz", "quizButton"},
    {"mon2game", "monv2GameKey", "game", "gameButton"},
    {"mon2colour", "monv2ColourKey", "colour", "colorButton"},
    {"mon2tys", "monv2TYSKey", "video", "videoButton"},
};

// Most zones colour the shared "Alien" bundle; they differ in its server folder and their flag.
constexpr ColouringSource AlienColouring(std::string_view folder, std::string_view flagKey) {
  // Filled by position in ColouringSource's order, nearly all of it string views, so an exchanged
  // pair would compile unnoticed. The flag key must repeat the one in the zone's own colour item:
  // the universe passes "UniColourKey", which is also the flag in its item table. Nothing at
  // compile time compares the two.
  return {folder,
          "Alien",
          "alien",
          flagKey,
          "universeSelectionPanel",
          "ColoringListAlien",
          "PaintingSceneUniverse",
          "PaintingSceneUniverseNonAR",
          PaintingSwitch::Universe,
          "GetAssetUniverse"};
}

// The dinosaurs are the one zone with a bundle, chooser, painting scenes and switch of their own.
// The switch and the download operation have to change together with the scenes, since the
// painting scene is called back through them.
inline constexpr ColouringSource kDinoColouring = {
    "Corvane5/JurassicWorld", "DinoColor",         "dinocolor",
    "DinoColourKey",          "dinoSelectionPanel", "ColoringListDino",
    "PaintingSceneDino",      "PaintingSceneDinoNonAR", PaintingSwitch::Dino,
    "GetAssetDino"};

// Shared more widely than the name says: the land and water defence zones and all four monument
// zones take their colouring from this folder too, so changing it moves eleven zones at once.
inline constexpr std::string_view kAnimalColourFolder = "Corvane3/WaterDefence";

// The rows differ mostly in names; the defaults are those of the most common zone.
struct ZoneRow {
  // The fields from here to exitOperation, buildIndex included, have no default. A row that leaves
  // one out still compiles and gets an empty string, an empty item list or 0, so a new row must
  // set them all.
  std::string_view className;
  std::string_view menuScene;
  // The rows use 29, 30 and 33 to 45, each once, and not in row order: the first row has 43. No
  // check here guards against a duplicate.
  int buildIndex;
  std::string_view folder;
  std::string_view sceneNameKey;
  std::string_view sceneNameKeyField;
  std::string_view currentItemField;
  // A view, not a copy. It stays valid because the tables are namespace-scope constants that live
  // as long as the program; a temporary list would leave it dangling.
  std::span<const ZoneItem> items;
  ColouringSource colouring;
  std::string_view exitOperation;
  ItemTracking tracking = ItemTracking::NoEffect;
  // This also selects the quiz through QuizDigitOf. Changing a row's value from "community" to the
  // default would move its quiz from digit 2 to digit 1 as well as changing the language written.
  std::string_view languagePortrait = "universe";
  // Where a row sets this, it names the bundle of the first item in its table, such as "tank" for
  // land defence. Rename that bundle and this must follow.
  std::string_view flagReadbackItem = {};
  // Turned off for water defence alone.
  bool connectivityProbe = true;
  Narration narration = Narration::Standard;
  std::string_view languageLandscape = "universe";
  bool logsDownloadSteps = true;
  std::string_view portraitRoutine = "LoadSceneCoPort";
  // The empty defaults are not usable values: a row that omits either scene fails the
  // static_assert at the end, because "" can't equal the class name plus "Item".
  std::string_view itemScene = {};
  std::string_view itemSceneNonAR = {};
};

// The item scenes are named after the class; a constexpr function cannot concatenate views,
// so each row names them explicitly and a static_assert below keeps them in step.
constexpr ZoneData ToZone(const ZoneRow& r) {
  // The order here is ZoneData's, which differs from ZoneRow's: connectivityProbe, for example,
  // comes right after the items. Many neighbours have the same type, so a new field must go into
  // the same place in ZoneData and in this list, or strings land in the wrong members without an
  // error.
  return {r.className,        r.menuScene,        r.buildIndex,        r.folder,
          r.sceneNameKey,     r.sceneNameKeyField, r.currentItemField, r.items,
          r.connectivityProbe, r.narration,        r.languageLandscape, r.languagePortrait,
          r.colouring,        r.tracking,          r.logsDownloadSteps, r.flagReadbackItem,
          r.portraitRoutine,  r.exitOperation,     r.itemScene,         r.itemSceneNonAR};
}

// Tests that scene equals className followed by suffix, without building the joined string.
constexpr bool IsNamedAfter(std::string_view scene, std::string_view className,
                            std::string_view suffix) {
  // The length test makes the other two sufficient. For "BirdsManager" and "Item" the scene must
  // have 12 + 4 = 16 characters, so the prefix and suffix meet exactly, with no overlap and
  // nothing between them.
  return scene.size() == className.size() + suffix.size() && scene.starts_with(className) &&
         scene.ends_with(suffix);
}

}  // namespace catalog_detail

// An immediately called lambda gives the using declarations a scope of their own, so the short
// names Absent and ReportItem don't leak into namespace zones. Being inline, the array is one
// object for the whole program, and a ZoneData pointer obtained in one source file equals that
// from another.
inline constexpr std::array<ZoneData, 15> kZones = [] {
  using namespace catalog_detail;
  using enum ItemTracking;
  // The size is written out. A sixteenth row without a larger count does not compile; a removed
  // row would leave an empty ZoneData at the end, which the static_assert rejects because its item
  // scene is empty. Designated initialisers must follow ZoneRow's declaration order, so a row may
  // skip fields but not reorder them.
  return std::array<ZoneData, 15>{
      ToZone({.className = "WildAnimalsV1",
              .menuScene = "WildAnimalsMenu1",
              .buildIndex = 43,
              .folder = "WildAnimalsV1",
              .sceneNameKey = "WildAnimalsV1SceneNameKey",
              .sceneNameKeyField = "wildAnimalsSceneNameKey",
              .currentItemField = "wildAnimalsV1SceneName",
              .items = kWildAnimalsV1Items,
              .colouring = AlienColouring(kAnimalColourFolder, "AnV1ColourKey"),
              .exitOperation = "GoToWildAnimals1Menu",
              .itemScene = "WildAnimalsV1Item",
              .itemSceneNonAR = "WildAnimalsV1ItemNonAR"}),
      ToZone({.className = "WildAnimalsV2",
              .menuScene = "WildAnimalsMenu2",
              .buildIndex = 44,
              .folder = "WildAnimalsV2",
              .sceneNameKey = "WildAnimalsV2SceneNameKey",
              .sceneNameKeyField = "wildAnimalsV2SceneNameKey",
              .currentItemField = "wildAnimalsV2SceneName",
              .items = kWildAnimalsV2Items,
              .colouring = AlienColouring(kAnimalColourFolder, "AnV1ColourKey"),
              .exitOperation = "GoToWildAnimals2Menu",
              .itemScene = "WildAnimalsV2Item",
              .itemSceneNonAR = "WildAnimalsV2ItemNonAR"}),
      ToZone({.className = "WaterAnimals",
              .menuScene = "WaterAnimalsMenu",
              .buildIndex = 42,
              .folder = "WaterReptile",
              .sceneNameKey = "WaterReptileSceneNameKey",
              .sceneNameKeyField = "waterReptileSceneNameKey",
              .currentItemField = "waterRepSceneName",
              .items = kWaterAnimalsItems,
              .colouring = AlienColouring(kAnimalColourFolder, "WaterRepColourKey"),
              .exitOperation = "GoToWaterAnimalsMenu",
              .itemScene = "WaterAnimalsItem",
              .itemSceneNonAR = "WaterAnimalsItemNonAR"}),
      ToZone({.className = "BirdsManager",
              .menuScene = "BirdsMenu",
              .buildIndex = 41,
              .folder = "Birds",
              .sceneNameKey = "BirdsSceneNameKey",
              .sceneNameKeyField = "birdsSceneNameKey",
              .currentItemField = "birdsSceneName",
              .items = kBirdsItems,
              .colouring = AlienColouring(kAnimalColourFolder, "BirdsColourKey"),
              .exitOperation = "GoToBirdsMenu",
              .itemScene = "BirdsManagerItem",
              .itemSceneNonAR = "BirdsManagerItemNonAR"}),
      ToZone({.className = "CommonAnimals",
              .menuScene = "CommonAnimalsMenu",
              .buildIndex = 45,
              .folder = "CommonAnimals",
              .sceneNameKey = "CommonAnimalsSceneNameKey",
              .sceneNameKeyField = "commonAnimalsSceneNameKey",
              .currentItemField = "commonAnimalsSceneName",
              .items = kCommonAnimalsItems,
              .colouring = AlienColouring(kAnimalColourFolder, "CommonColourKey"),
              .exitOperation = "GoToCommonAnimalsMenu",
              .itemScene = "CommonAnimalsItem",
              .itemSceneNonAR = "CommonAnimalsItemNonAR"}),
      ToZone({.className = "JurassicManager",
              .menuScene = "JurassicMenu",
              .buildIndex = 30,
              .folder = "JurassicWorld",
              .sceneNameKey = "DinoSceneNameKey",
              .sceneNameKeyField = "DinoSceneNameKey",
              .currentItemField = "dinoSceneName",
              .items = kJurassicItems,
              .colouring = kDinoColouring,
              .exitOperation = "GoToJurassicMenu",
              .tracking = Absent,
              .languagePortrait = "english",
              .narration = Narration::MusicLeftAlone,
              .languageLandscape = "english",
              .logsDownloadSteps = false,
              .portraitRoutine = "LoadScenePortCo",
              .itemScene = "JurassicManagerItem",
              .itemSceneNonAR = "JurassicManagerItemNonAR"}),
      ToZone({.className = "UniverseManager",
              .menuScene = "UniverseMenu",
              .buildIndex = 29,
              .folder = "Universe",
              .sceneNameKey = "UniSceneNameKey",
              .sceneNameKeyField = "uniSceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kUniverseItems,
              .colouring = AlienColouring("Corvane5/Universe", "UniColourKey"),
              .exitOperation = "GoToUniverseMenu",
              .flagReadbackItem = "solarsystem",
              .narration = Narration::MusicLeftAlone,
              .itemScene = "UniverseManagerItem",
              .itemSceneNonAR = "UniverseManagerItemNonAR"}),
      ToZone({.className = "WorldMonumentV1Manager",
              .menuScene = "WorldMonumentMenu1",
              .buildIndex = 39,
              .folder = "WorldMonumentV1",
              .sceneNameKey = "WorldMonumentV1SceneNameKey",
              .sceneNameKeyField = "worldMonumentV1SceneNameKey",
              .currentItemField = "worldv1SceneName",
              .items = kWorldMonumentV1Items,
              .colouring = AlienColouring(kAnimalColourFolder, "worldv1ColourKey"),
              .exitOperation = "GoToWorldMonumentV1Menu",
              .itemScene = "WorldMonumentV1ManagerItem",
              .itemSceneNonAR = "WorldMonumentV1ManagerItemNonAR"}),
      ToZone({.className = "WorldMonumentV2Manager",
              .menuScene = "WorldMonumentMenu2",
              .buildIndex = 40,
              .folder = "WorldMonumentV2",
              .sceneNameKey = "WorldMonumentV2SceneNameKey",
              .sceneNameKeyField = "worldMonumentV2SceneNameKey",
              .currentItemField = "worldv1SceneName",
              .items = kWorldMonumentV2Items,
              .colouring = AlienColouring(kAnimalColourFolder, "worldv2ColourKey"),
              .exitOperation = "GoToWorldMonumentV2Menu",
              .itemScene = "WorldMonumentV2ManagerItem",
              .itemSceneNonAR = "WorldMonumentV2ManagerItemNonAR"}),
      ToZone({.className = "CommunityHerosManager",
              .menuScene = "CommunityHerosMenu",
              .buildIndex = 33,
              .folder = "CommunityHeros",
              .sceneNameKey = "CommunityHerosSceneNameKey",
              .sceneNameKeyField = "uniSceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kCommunityHerosItems,
              .colouring = AlienColouring("Corvane3/Universe", "HeroColourKey"),
              .exitOperation = "GoToCommunityMenu",
              .tracking = ReportItem,
              .languagePortrait = "community",
              .flagReadbackItem = "policeman",
              .itemScene = "CommunityHerosManagerItem",
              .itemSceneNonAR = "CommunityHerosManagerItemNonAR"}),
      ToZone({.className = "AirDefenceManager",
              .menuScene = "AirDefenceMenu",
              .buildIndex = 34,
              .folder = "AirDefence",
              .sceneNameKey = "AirDefenceSceneNameKey",
              .sceneNameKeyField = "airdefSceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kAirDefenceItems,
              .colouring = AlienColouring("Corvane3/Universe", "AirColourKey"),
              .exitOperation = "GoToAirdefenceMenu",
              .tracking = ReportItem,
              .languagePortrait = "airdefense",
              .flagReadbackItem = "fighterjet",
              .itemScene = "AirDefenceManagerItem",
              .itemSceneNonAR = "AirDefenceManagerItemNonAR"}),
      ToZone({.className = "LandDefenceManager",
              .menuScene = "LandDefenceMenu",
              .buildIndex = 36,
              .folder = "LandDefence",
              .sceneNameKey = "LandDefenceSceneNameKey",
              .sceneNameKeyField = "landSceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kLandDefenceItems,
              .colouring = AlienColouring(kAnimalColourFolder, "LandColourKey"),
              .exitOperation = "GoToLandDefenceMenu",
              .tracking = ReportItem,
              .flagReadbackItem = "tank",
              .itemScene = "LandDefenceManagerItem",
              .itemSceneNonAR = "LandDefenceManagerItemNonAR"}),
      ToZone({.className = "WaterDefenceManager",
              .menuScene = "WaterDefenceMenu",
              .buildIndex = 35,
              .folder = "WaterDefence",
              .sceneNameKey = "WaterDefenceSceneNameKey",
              .sceneNameKeyField = "waterSceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kWaterDefenceItems,
              .colouring = AlienColouring(kAnimalColourFolder, "WaterColourKey"),
              .exitOperation = "GoToWaterDefenceMenu",
              .tracking = ReportItem,
              .flagReadbackItem = "boat",
              .connectivityProbe = false,
              .itemScene = "WaterDefenceManagerItem",
              .itemSceneNonAR = "WaterDefenceManagerItemNonAR"}),
      ToZone({.className = "MonumentV1Manager",
              .menuScene = "MonumentMenu1",
              .buildIndex = 37,
              .folder = "MonumentV1",
              .sceneNameKey = "MonumentV1SceneNameKey",
              .sceneNameKeyField = "monumentV1SceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kMonumentV1Items,
              .colouring = AlienColouring(kAnimalColourFolder, "monv1ColourKey"),
              .exitOperation = "GoToMonumentV1Menu",
              .flagReadbackItem = "tajmahal",
              .itemScene = "MonumentV1ManagerItem",
              .itemSceneNonAR = "MonumentV1ManagerItemNonAR"}),
      ToZone({.className = "MonumentV2Manager",
              .menuScene = "MonumentMenu2",
              .buildIndex = 38,
              .folder = "MonumentV2",
              .sceneNameKey = "MonumentV2SceneNameKey",
              .sceneNameKeyField = "monumentV2SceneNameKey",
              .currentItemField = "uniSceneName",
              .items = kMonumentV2Items,
              .colouring = AlienColouring(kAnimalColourFolder, "monv2ColourKey"),
              .exitOperation = "GoToMonumentV2Menu",
              .flagReadbackItem = "samvela",
              .itemScene = "MonumentV2ManagerItem",
              .itemSceneNonAR = "MonumentV2ManagerItemNonAR"}),
  };
}();

// A view of the rows in catalog order; nothing is copied.
constexpr std::span<const ZoneData> Zones() { return kZones; }

// Exact, case-sensitive match on the manager class name. The result points into kZones, so it
// needs no freeing and stays valid for the whole run.
constexpr const ZoneData* FindZone(std::string_view className) {
  for (const ZoneData& zone : kZones)
    if (zone.className == className) return &zone;
  // An unknown or empty name ends here, so callers must test for null before using the result.
  return nullptr;
}

// The same search by menu scene. The two names are not interchangeable: the birds are
// "BirdsManager" to FindZone and "BirdsMenu" here. Menu scenes must stay unique, since the first
// match wins.
constexpr const ZoneData* FindZoneByScene(std::string_view menuScene) {
  for (const ZoneData& zone : kZones)
    if (zone.menuScene == menuScene) return &zone;
  // Null for any scene that is not a zone menu, the item scenes included.
  return nullptr;
}

// Items with a 3-D model open a scene of their own, "<className>_<bundle>" and its "NonAR" form
// ("WildAnimalsV1_elephant"); quiz, game, video, colouring and test items open the zone's item scene.
constexpr bool IsModelItem(const ZoneItem& item) {
  // The key field is used because it is uniform across zones, while bundles vary: the quiz is
  // "airquiz" in one table and "birdsQuiz" in another, but "quiz" in this column.
  const std::string_view key = item.keyField;
  // Games and tests are matched by prefix because their fields vary: "game", "game1", "game2",
  // "testSkills", "testyourskill". A new model's key field must therefore not begin with "game" or
  // "test", or it would lose its own scene.
  return !(key == "quiz" || key.starts_with("game") || key == "video" || key == "colour" || key.starts_with("test"));
}

// The ar flag picks between the two forms of the name. For the first wild-animal zone, "panda"
// without AR gives "WildAnimalsV1_pandaNonAR", and "wildaniv1quiz" without AR gives
// "WildAnimalsV1ItemNonAR".
inline std::string ItemSceneName(const ZoneData& zone, const ZoneItem& item, bool ar) {
  if (!IsModelItem(item)) return std::string(ar ? zone.itemScene : zone.itemSceneNonAR);
  // String views have to become strings before they can be joined with +. The static_assert below
  // does not cover these names, which depend on the bundle's exact spelling.
  return std::string(zone.className) + "_" + std::string(item.bundle) + (ar ? "" : "NonAR");
}

// The digit of the quiz a zone's quiz item opens: the dinosaurs 0, the universe and every zone
// that sets no other quiz 1, community heroes 2, air defence 3 (named by its portrait language).
constexpr int QuizDigitOf(const ZoneData& zone) {
  // "english" stands for the dinosaurs only as long as no other row uses it as its portrait
  // language; a second such zone would get their quiz too.
  if (zone.languagePortrait == "english") return 0;
  if (zone.languagePortrait == "community") return 2;
  if (zone.languagePortrait == "airdefense") return 3;
  return 1;
}

// The scenes of a zone's quiz bundle: the four quiz menus and four game screens, the zone's menu first.
inline std::vector<std::string> QuizBundleScenes(const ZoneData& zone) {
  // Only the order of the menus depends on the zone; the set of eight scenes is the same for all.
  const int first = QuizDigitOf(zone);
  // The zone's own menu goes in first and the loop below skips its digit, so no menu is listed
  // twice. Community heroes, with digit 2, get the menus 2, 0, 1, 3 and then the game screens 0,
  // 1, 2, 3.
  std::vector<std::string> scenes{quiz::MenuSceneOf(first)};
  for (int d = 0; d <= 3; ++d)
    if (d != first) scenes.push_back(quiz::MenuSceneOf(d));
  // The game screens keep plain digit order; the zone's own is not moved forward.
  for (int d = 0; d <= 3; ++d) scenes.push_back(quiz::GameSceneOf(d));
  return scenes;
}

// Runs during compilation over every row, so renaming a class without its two item scenes stops
// the build. It compares these names only: flag keys, build indexes and menu scenes are not
// checked.
static_assert([] {
  for (const ZoneData& zone : kZones)
    if (!catalog_detail::IsNamedAfter(zone.itemScene, zone.className, "Item") ||
        !catalog_detail::IsNamedAfter(zone.itemSceneNonAR, zone.className, "ItemNonAR"))
      return false;
  return true;
}(), "every zone's item scenes are named after its class");

}  // namespace zones
