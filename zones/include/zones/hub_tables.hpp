#pragma once
// The four stage hubs as data: their stages, flag keys, server folders, event ids and badge
// ranges. Engine-free, so the stand-in content server serves the hubs' bundles from the same rows
// the hubs download and open them by.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zones {

// One stage of a hub, in the order of the hub's per-stage arrays.
struct HubStage {
  int number;                 // what the stage's buttons pass to SetStageNo; the loader's stageNo
  std::string_view scene;     // the stage scene its bundle opens (and the loader path loads)
  std::string_view bundle;    // what the buttons pass; the cache file; matched exactly
  std::string_view flagKey;   // integer preference, 1 = the bundle is in the cache
  std::string_view keyField;  // the hub field holding the flag key's name
  std::string_view sizeLine;  // the loader path's panel text; empty where the stage has none
};

// Which badge the popup shows for a count of open stages; counts outside the ranges show none.
struct BadgeRule {
  int noviceFrom, noviceTo;
  int proFrom, proTo;
  int expertFrom;
  std::array<std::string_view, 3> keys;  // Novice, Pro, Expert
};

// 0 Novice, 1 Pro, 2 Expert, or none.
constexpr std::optional<int> BadgeFor(const BadgeRule& rule, int count) {
  if (count >= rule.noviceFrom && count <= rule.noviceTo) return 0;
  if (count >= rule.proFrom && count <= rule.proTo) return 1;
  if (count >= rule.expertFrom) return 2;
  return std::nullopt;
}

struct HubData {
  std::string_view className;
  std::string_view menuScene;
  int buildIndex;
  std::string_view folder;          // under the content host: "Corvane3/JungleSafari"
  std::string_view nonARSuffix;     // added to the name in the non-AR folder
  std::string_view sceneNameKey;    // string preference naming the stage opened next
  std::string_view sceneNameOperation;  // the control that sets it: "JSSceneName"
  // The loader path: the prefix of its played flags ("Animal" + number) and the stage indexes
  // it accepts; an empty prefix for a hub without one.
  std::string_view loaderFlagPrefix;
  int firstLoaderIndex, lastLoaderIndex;
  bool logsLoaderIndex;  // the loader path's panel logs the index it was given
  int stageEid;        // the stage choice's tracking event
  int targetSheetEid;  // the target sheet's
  BadgeRule badges;
  std::span<const HubStage> stages;
  // The scene every bundle of the hub opens; empty when each opens its own stage scene.
  std::string_view bundleScene, bundleSceneNonAR;
};

namespace hub_detail {

inline constexpr HubStage kAnimalStages[] = {
    {1, "Parrot", "parrot", "ParrotKey", "parrot", "(DOWNLOAD SIZE: 9.9 MB)"},
    {2, "Elephant", "elephant", "ElephantKey", "elephant", "(DOWNLOAD SIZE: 17.5 MB)"},
    {3, "Panda", "panda", "PandaKey", "panda", "(DOWNLOAD SIZE: 25.2 MB)"},
    {4, "Penguin", "penguin", "PenguinKey", "penguin", "(DOWNLOAD SIZE: 7.3 MB)"},
    {5, "Monkey", "monkey", "MonkeyKey", "monkey", "(DOWNLOAD SIZE: 23.9 MB)"},
    {6, "Bear", "bear", "BearKey", "bear", "(DOWNLOAD SIZE: 9.9 MB)"},
    {7, "Vulture", "vulture", "VultureKey", "vulture", "(DOWNLOAD SIZE: 9.7 MB)"},
    {8, "Snake", "snake", "SnakeKey", "snake", "(DOWNLOAD SIZE: 26.7 MB)"},
    {9, "Lion", "lion", "LionKey", "lion", "(DOWNLOAD SIZE: 15 MB)"},
    {10, "Camel", "camel", "CamelKey", "camel", "(DOWNLOAD SIZE: 21.1 MB)"},
    {11, "Deer", "deer", "DeerKey", "deer", "(DOWNLOAD SIZE: 26.6 MB)"},
    {12, "Tiger", "tiger", "TigerKey", "tiger", "(DOWNLOAD SIZE: 12.3 MB)"},
    {13, "Wolf", "wolf", "WolfKey", "wolf", "(DOWNLOAD SIZE: 18.8 MB)"},
    {14, "Shark", "shark", "SharkKey", "shark", "(DOWNLOAD SIZE: 9.2 MB)"},
    // The turtle's key has no "Key" ending; the water-animal zone's "TurtleKey" is another flag.
    {15, "Turtle", "turtle", "Turtle", "tortoise", "(DOWNLOAD SIZE: 16.4 MB)"},
    {16, "Zebra", "zebra", "ZebraKey", "zebra", "(DOWNLOAD SIZE: 13.1 MB)"},
    {17, "Giraffe", "giraffe", "GiraffeKey", "giraffe", "(DOWNLOAD SIZE: 11.5 MB)"},
    {18, "Croc", "crocodile", "CrocodileKey", "crocodile", "(DOWNLOAD SIZE: 22.6 MB)"},
    {19, "Bull", "bull", "BullKey", "bull", "(DOWNLOAD SIZE: 21.1 MB)"},
};

// The group stage has no loader path here; its bundle opens the scene "Group".
inline constexpr HubStage kMonumentStages[] = {
    {1, "Group", "group", "GroupBKKeyActivity", "group", ""},
    {2, "Taj", "taj", "TajMahalKey", "taj", "(DOWNLOAD SIZE: 28 MB)"},
    {3, "Gateway", "gateway", "GatewayKey", "gateway", "(DOWNLOAD SIZE: 26 MB)"},
    {4, "Lotus", "lotus", "LotusTempleKey", "lotus", "(DOWNLOAD SIZE: 19 MB)"},
    {5, "Charminar", "charminar", "CharminarKey", "charminar", "(DOWNLOAD SIZE: 17 MB)"},
    {6, "Hawa", "hawamahal", "HawaMahalKey", "hawamahal", "(DOWNLOAD SIZE: 27 MB)"},
    {7, "Samvela", "samvela", "StatueOfSamvelaKey", "samvela", "(DOWNLOAD SIZE: 28 MB)"},
    {8, "Qutubminar", "qutubminar", "MinarKey", "qutubminar", "(DOWNLOAD SIZE: 30 MB)"},
    {9, "Oradhin", "oradhin", "OradhidKey", "oradhin", "(DOWNLOAD SIZE: 35 MB)"},
    {10, "Jatayu", "jatayu", "JatayuKey", "jatayu", "(DOWNLOAD SIZE: 31 MB)"},
    {11, "Eiffel", "eiffel", "EiffelKey", "eiffel", "(DOWNLOAD SIZE: 23 MB)"},
    {12, "Giza", "giza", "GizaKey", "giza", "(DOWNLOAD SIZE: 23 MB)"},
    {13, "Colosseum", "colosseum", "ColosseumKey", "colosseum", "(DOWNLOAD SIZE: 29 MB)"},
    {14, "Opera", "opera", "OperaKey", "opera", "(DOWNLOAD SIZE: 20 MB)"},
    {15, "Rushmore", "rushmore", "RushmoreKey", "rushmore", "(DOWNLOAD SIZE: 23 MB)"},
    {16, "Pagoda", "pagoda", "PagodaKey", "pagoda", "(DOWNLOAD SIZE: 42 MB)"},
    {17, "Trevi", "trevi", "TerviKey", "trevi", "(DOWNLOAD SIZE: 45 MB)"},
    {18, "Liberty", "liberty", "LibertyKey", "liberty", "(DOWNLOAD SIZE: 25 MB)"},
    {19, "Pisa", "pisa", "PizaKey", "piza", "(DOWNLOAD SIZE: 42 MB)"},
    {20, "Cathedral", "cathedral", "SaintBasilsKey", "saintbasils", "(DOWNLOAD SIZE: 26 MB)"},
};

// Every vehicle bundle opens the hub's own stage scene; the numbers count from 1 in table order.
inline constexpr HubStage kVehicleStages[] = {
    {1, "", "group", "GroupKeyActivity", "group", ""},
    {2, "", "fighterjet", "FighterJetKey", "fighterJet", ""},
    {3, "", "militarytank", "TankKey", "tank", ""},
    {4, "", "boat", "BoatKey", "boat", ""},
    {5, "", "helicopter", "HelicoptorKey", "helicoptor", ""},
    {6, "", "humvee", "HumveeKey", "humvee", ""},
    {7, "", "policeman", "PolicemanKey", "policeman", ""},
    {8, "", "submarine", "SubmarineKey", "submarine", ""},
    {9, "", "UAV", "UAVKey", "uav", ""},
    {10, "", "policebike", "PoliceBikeKey", "policebike", ""},
    {11, "", "fireman", "FiremanKey", "fireman", ""},
    {12, "", "missilelauncher", "MissileLauncherKey", "missilelauncher", ""},
    {13, "", "doctor", "DoctorKey", "doctor", ""},
    {14, "", "transportaircraft", "TransportAircraftKey", "transportAircraft", ""},
    {15, "", "policecar", "PoliceCarKey", "policecar", ""},
};

}  // namespace hub_detail

inline constexpr HubData kAnimalHub{
    .className = "UnlockManager",
    .menuScene = "AnimalMenu",
    .buildIndex = 3,
    .folder = "Corvane3/JungleSafari",
    .nonARSuffix = "",
    .sceneNameKey = "JSSceneNameKey",
    .sceneNameOperation = "JSSceneName",
    .loaderFlagPrefix = "Animal",
    .firstLoaderIndex = 0,
    .lastLoaderIndex = 18,
    .logsLoaderIndex = false,
    .stageEid = 2,
    .targetSheetEid = 22,
    .badges = {6, 11, 12, 17, 19, {"NoviceJS", "ProJS", "ExpertJS"}},
    .stages = hub_detail::kAnimalStages,
    .bundleScene = "",
    .bundleSceneNonAR = "",
};

inline constexpr HubData kMonumentHub{
    .className = "BrakkoUnlockManager",
    .menuScene = "BrakkoMenu",
    .buildIndex = 18,
    .folder = "Corvane4/Brakko",
    .nonARSuffix = "",
    .sceneNameKey = "BKSceneNameKey",
    .sceneNameOperation = "BKSceneName",
    .loaderFlagPrefix = "Brakko",
    .firstLoaderIndex = 1,
    .lastLoaderIndex = 19,
    .logsLoaderIndex = true,
    .stageEid = 29,
    .targetSheetEid = 36,
    .badges = {7, 12, 13, 18, 19, {"NoviceBK", "ProBK", "ExpertBK"}},
    .stages = hub_detail::kMonumentStages,
    .bundleScene = "",
    .bundleSceneNonAR = "",
};

inline constexpr HubData kVehicleHub{
    .className = "KestovarUnlockManager",
    .menuScene = "KestovarMenu",
    .buildIndex = 24,
    .folder = "Corvane4/Kestovar",
    .nonARSuffix = "nonar",
    .sceneNameKey = "KVSceneNameKey",
    .sceneNameOperation = "KVSceneName",
    .loaderFlagPrefix = "",
    .firstLoaderIndex = -1,
    .lastLoaderIndex = -1,
    .logsLoaderIndex = false,
    .stageEid = 47,
    .targetSheetEid = 54,
    .badges = {5, 9, 10, 14, 15, {"NoviceKV", "ProKV", "ExpertKV"}},
    .stages = hub_detail::kVehicleStages,
    .bundleScene = "KestovarItem",
    .bundleSceneNonAR = "KestovarItemNonAR",
};

inline constexpr std::array<const HubData*, 3> kStageHubs = {&kAnimalHub, &kMonumentHub, &kVehicleHub};

// The vehicle hub's prompt line, by the stage number SetStageNo was given.
constexpr std::string_view VehicleSizeLine(int stageNo) {
  switch (stageNo) {
    case 2: return "(DOWNLOAD SIZE: 20.5 MB)";
    case 3: return "(DOWNLOAD SIZE: 11.7 MB)";
    case 4: return "(DOWNLOAD SIZE: 10 MB)";
    case 5: return "(DOWNLOAD SIZE: 9.7 MB)";
    case 6: return "(DOWNLOAD SIZE: 11 MB)";
    default: return "(DOWNLOAD SIZE: 20 MB)";
  }
}

// --- The activity hub ----------------------------------------------------------------------------

// One activity, in the order of the hub's download buttons. A colouring object's bundle holds
// the object template of the activity's name.
struct ActivityEntry {
  std::string_view name;      // what the buttons pass; the cache file; the object template
  std::string_view flagKey;
  std::string_view keyField;
  std::string_view sizeLine;  // empty for Ludo
};

inline constexpr ActivityEntry kActivities[] = {
    {"Cat", "CatKey", "catKey", "(DOWNLOAD SIZE: 2.2MB)"},
    {"Horse", "HorseKey", "horseKey", "(DOWNLOAD SIZE: 1.3MB)"},
    {"QuadBike", "QuadBikeKey", "quadBike", "(DOWNLOAD SIZE: 1.5MB)"},
    {"SuperCar", "SuperCarKey", "superCar", "(DOWNLOAD SIZE: 2.1MB)"},
    {"Ludo", "LudoKey", "ludo", ""},
};

inline constexpr int kActivityHubIndex = 22;
inline constexpr std::string_view kActivityHubScene = "ActivityZoneMenu";
inline constexpr std::string_view kActivityFolder = "Corvane3/Activity";
inline constexpr std::string_view kActivityNonARSuffix = "NonAR";
inline constexpr std::string_view kLudo = "Ludo";
// The Ludo bundle's scenes; the hub opens the one at position 1, the entry scene.
inline constexpr std::array<std::string_view, 3> kLudoScenes = {"MenuScene", "Ludo", "GameScene"};
inline constexpr std::size_t kLudoEntryPosition = 1;

}  // namespace zones
