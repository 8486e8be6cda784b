/*
 * Constant tables that tell a cache-clearing routine what to remove. An operation name is looked
 * up in kCacheDeletions, whose row points to a list of flag and file pairs; the flag decides
 * whether the file is there to delete. Everything is fixed at compile time, so the lists hold no
 * state of their own and the preferences carry what is on disk. A new item needs only a new pair
 * in its list, while a new operation needs a list and a row.
 */
#pragma once
// The home panel's cache controls: each operation deletes the listed downloaded item bundles
// whose flag reads 1, and their flags. Flags and file names are those the zone menus and stage
// hubs write; several are shared between zones, so one delete may empty another zone's item.
#include <array>
#include <span>
#include <string_view>

// Both views point at string literals, which live for the whole run. An item built from a
// temporary string would be left with dangling text.
struct CachedItem {
  std::string_view flag;  // preferences key, 1 while the file is on disk
  std::string_view file;  // the scene-bundle cache's name of the item
};

// The span does not own its items; it refers to one of the constexpr arrays in this header, which
// have static storage. Its length comes from the array, so lists of different sizes fit the same
// row type.
struct CacheDeletion {
  std::string_view operation;
  std::span<const CachedItem> items;
};

namespace cache_deletions {

inline constexpr CachedItem kActivity[] = {
    {"CatKey", "Cat"}, {"HorseKey", "Horse"}, {"QuadBikeKey", "QuadBike"}, {"SuperCarKey", "SuperCar"}, {"LudoKey", "Ludo"}};
// FighterJetKey, BoatKey, HumveeKey, SubmarineKey and the policeman, fireman and doctor pairs
// recur in the defence and hero lists with the same file names. A rename here has to be made there
// too.
inline constexpr CachedItem kKestovar[] = {
    {"GroupKeyActivity", "group"}, {"FighterJetKey", "fighterjet"}, {"TankKey", "militarytank"},
    {"BoatKey", "boat"}, {"HelicoptorKey", "helicopter"}, {"HumveeKey", "humvee"},
    {"PolicemanKey", "policeman"}, {"SubmarineKey", "submarine"}, {"UAVKey", "UAV"},
    {"PoliceBikeKey", "policebike"}, {"FiremanKey", "fireman"}, {"MissileLauncherKey", "missilelauncher"},
    {"DoctorKey", "doctor"}, {"TransportAircraftKey", "transportaircraft"}, {"PoliceCarKey", "policecar"}};
// GatewayKey, EiffelKey, OperaKey and LibertyKey recur in the monument lists. Other monuments
// share only the file name: colosseum is under ColosseumKey here and under ColosseumMKey in
// kWorldMonument1.
inline constexpr CachedItem kBrakko[] = {
    {"GroupBKKeyActivity", "group"}, {"TajMahalKey", "taj"}, {"GatewayKey", "gateway"},
    {"LotusTempleKey", "lotus"}, {"CharminarKey", "charminar"}, {"HawaMahalKey", "hawamahal"},
    {"StatueOfSamvelaKey", "samvela"}, {"MinarKey", "qutubminar"}, {"OradhidKey", "oradhin"},
    {"JatayuKey", "jatayu"}, {"EiffelKey", "eiffel"}, {"GizaKey", "giza"},
    {"ColosseumKey", "colosseum"}, {"OperaKey", "opera"}, {"RushmoreKey", "rushmore"},
    {"PagodaKey", "pagoda"}, {"TerviKey", "trevi"}, {"LibertyKey", "liberty"},
    {"PizaKey", "pisa"}, {"SaintBasilsKey", "cathedral"}};
// Flags are matched by their exact text: the turtle's flag is Turtle here and TurtleKey in
// kWaterAnimals, which makes two separate flags for one file name.
inline constexpr CachedItem kJungleSafari[] = {
    {"ParrotKey", "parrot"}, {"ElephantKey", "elephant"}, {"PandaKey", "panda"}, {"PenguinKey", "penguin"},
    {"MonkeyKey", "monkey"}, {"BearKey", "bear"}, {"VultureKey", "vulture"}, {"SnakeKey", "snake"},
    {"LionKey", "lion"}, {"CamelKey", "camel"}, {"DeerKey", "deer"}, {"TigerKey", "tiger"},
    {"WolfKey", "wolf"}, {"SharkKey", "shark"}, {"Turtle", "turtle"}, {"ZebraKey", "zebra"},
    {"GiraffeKey", "giraffe"}, {"CrocodileKey", "crocodile"}, {"BullKey", "bull"}};
// No flag of this list occurs in another one, but the file names quiz, colour and video do, so a
// file name alone does not identify a zone.
inline constexpr CachedItem kUniverse[] = {
    {"SolarSystemKey", "solarsystem"}, {"EarthKey", "earth"}, {"MeteorKey", "meteor"},
    {"MilkywayKey", "milkyway"}, {"UniQuizKey", "quiz"}, {"UniGameKey", "unigame"},
    {"UniColourKey", "colour"}, {"UniVideoKey", "video"}};
inline constexpr CachedItem kJurassic[] = {
    {"TyrannosaurasKey", "tyrannosauras"}, {"MosasaurKey", "mosasaur"}, {"PterosaurKey", "pterosaur"},
    {"DinoVideoKey", "video"}, {"DinoQuizKey", "quiz"}, {"DinoGameKey", "game"},
    {"DinoColourKey", "colour"}, {"DinoTestSkillsKey", "testSkills"}};
// Policeman, fireman and doctor are the same pairs as in kKestovar. With PolicemanKey at 1, this
// delete removes policeman and its flag; a Kestovar delete run afterwards no longer finds the flag
// at 1 and passes the item over.
inline constexpr CachedItem kCommunityHeros[] = {
    {"PolicemanKey", "policeman"}, {"FiremanKey", "fireman"}, {"DoctorKey", "doctor"},
    {"TestYourSkillsHeroKey", "testyourskill"}, {"HeroQuizKey", "quiz"}, {"HeroGameKey", "game"},
    {"HeroColourKey", "colour"}, {"HeroVideoKey", "video"}};
// Case and spelling are part of the key: UavKey with uav here is a different pair from UAVKey with
// UAV in kKestovar.
inline constexpr CachedItem kAirDefence[] = {
    {"FighterJetKey", "fighterjet"}, {"HelicopterKey", "helicopter"}, {"UavKey", "uav"},
    {"AircraftKey", "transportaircraft"}, {"AirQuizKey", "airquiz"}, {"AirGameKey", "game"},
    {"AirColourKey", "colour"}, {"AirVideoKey", "video"}};
inline constexpr CachedItem kWaterDefence[] = {
    {"BoatKey", "boat"}, {"SubmarineKey", "submarine"}, {"DoctorKey", "doctor"},
    {"TestYourSkillsBoatKey", "skills"}, {"WaterQuizKey", "quiz"}, {"WaterGameKey", "game"},
    {"WaterColourKey", "colour"}, {"WaterVideoKey", "video"}};
inline constexpr CachedItem kLandDefence[] = {
    {"TankKey", "tank"}, {"HumveeKey", "humvee"}, {"BikeKey", "bike"},
    {"missileLauncherKey", "missilelauncher"}, {"CarKey", "car"}, {"LandGameKey", "game"},
    {"LandColourKey", "colour"}, {"LandVideoKey", "video"}};
// The game, colour and skills entries carry a mon1 prefix in their file names, which keeps them
// apart from the mon2 files of kIndianMonument2.
inline constexpr CachedItem kIndianMonument[] = {
    {"TajKey", "tajmahal"}, {"GatewayKey", "gateway"}, {"lotusKey", "lotus"},
    {"charminarKey", "charminar"}, {"hawaMahalKey", "hawamahal"}, {"monv1GameKey", "mon1game"},
    {"monv1ColourKey", "mon1colour"}, {"monv1TYSKey", "mon1tys"}};
inline constexpr CachedItem kIndianMonument2[] = {
    {"SamvelaKey", "samvela"}, {"QutubminarKey", "qutubminar"}, {"OradhinKey", "oradhin"},
    {"jatayuKey", "jatayu"}, {"monv2QuizKey", "mon2quiz"}, {"monv2GameKey", "mon2game"},
    {"monv2ColourKey", "mon2colour"}, {"monv2TYSKey", "mon2tys"}};
inline constexpr CachedItem kWorldMonument1[] = {
    {"EiffelKey", "eiffel"}, {"SphnixKey", "sphnix"}, {"ColosseumMKey", "colosseum"},
    {"OperaKey", "opera"}, {"MountRushmoreKey", "rushmore"}, {"world1v1GameKey", "worldmon1game"},
    {"worldv1ColourKey", "worldmon1colour"}, {"worldv1TYSKey", "worldmon1tys"}};
inline constexpr CachedItem kWorldMonument2[] = {
    {"PagdoKey", "pagoda"}, {"TreviKey", "trevi"}, {"LibertyKey", "liberty"},
    {"PisaKey", "pisa"}, {"CathedralKey", "cathedral"}, {"world1v2GameKey", "worldmon2game"},
    {"worldv2ColourKey", "worldmon2colour"}, {"worldv2TYSKey", "worldmon2tys"}};
// ParrotKey and PenguinKey are the same pairs as in kJungleSafari, so clearing either zone clears
// these two birds for both.
inline constexpr CachedItem kBirds[] = {
    {"ParrotKey", "parrot"}, {"PenguinKey", "penguin"}, {"EagleKey", "eagle"},
    {"BirdsGameKey", "birdsGame"}, {"BirdsQuizKey", "birdsQuiz"}, {"BirdsGame1Key", "birds1game"},
    {"BirdsColourKey", "birdscolour"}, {"BirdsVideoKey", "birdsvideo"}};
inline constexpr CachedItem kWaterAnimals[] = {
    {"SnakeKey", "snake"}, {"TurtleKey", "turtle"}, {"SharkKey", "shark"},
    {"AlligatorKey", "alligator"}, {"WaterRepQuizKey", "waterrepquiz"}, {"WaterRepGameKey", "waterrepgame"},
    {"WaterRepColourKey", "Waterrepcolour"}, {"WaterRepVideoKey", "waterrepvideo"}};
inline constexpr CachedItem kWildAnimalsV1[] = {
    {"ElephantKey", "elephant"}, {"PandaKey", "panda"}, {"BearKey", "bear"},
    {"LionKey", "lion"}, {"AnV1QuizKey", "wildaniv1quiz"}, {"AnV1GameKey", "wildaniv1game"},
    {"AnV1ColourKey", "wildaniv1colour"}, {"AnV1VideoKey", "wildaniv1video"}};
inline constexpr CachedItem kWildAnimalsV2[] = {
    {"TigerKey", "tiger"}, {"ZebraKey", "zebra"}, {"GiraffeKey", "giraffe"},
    {"GameAn2Key", "wildaniv2game1"}, {"AnV1QuizKey", "wildaniv2quiz"}, {"AnV1GameKey", "wildaniv2game"},
    {"AnV1ColourKey", "wildaniv2colour"}, {"AnV1VideoKey", "wildaniv2video"}};
// All five animals are also in kJungleSafari under the same flags; only the game, colour and video
// entries belong to this list alone.
inline constexpr CachedItem kCommonAnimals[] = {
    {"MonkeyKey", "monkey"}, {"CamelKey", "camel"}, {"DeerKey", "deer"},
    {"WolfKey", "wolf"}, {"BullKey", "bull"}, {"CommonGameKey", "commonanimalsgame"},
    {"CommonColourKey", "commonanimalscolour"}, {"CommonVideoKey", "commonanimalsvideo"}};

}  // namespace cache_deletions

// The size is written out, so it must change with the rows: a twentieth row under 19 does not
// compile, while removing a row without lowering 19 leaves a last entry with an empty operation
// and no items. Each operation name should stay unique, or a search by name would stop at the
// first match.
inline constexpr std::array<CacheDeletion, 19> kCacheDeletions = {{
    {"DeleteActivityCache", cache_deletions::kActivity},
    {"DeleteKestovarCache", cache_deletions::kKestovar},
    {"DeleteBrakkoCache", cache_deletions::kBrakko},
    {"DeleteJungleSafariCache", cache_deletions::kJungleSafari},
    {"DeleteUniverseCache", cache_deletions::kUniverse},
    {"DeleteJurassicCache", cache_deletions::kJurassic},
    {"DeleteCommunityHerosCache", cache_deletions::kCommunityHeros},
    {"DeleteAirDefenceCache", cache_deletions::kAirDefence},
    {"DeleteWaterDefenceCache", cache_deletions::kWaterDefence},
    {"DeleteLandDefenceCache", cache_deletions::kLandDefence},
    {"DeleteIndianMonumentCache", cache_deletions::kIndianMonument},
    {"DeleteIndianMonument2Cache", cache_deletions::kIndianMonument2},
    {"DeleteWorldMonument1Cache", cache_deletions::kWorldMonument1},
    {"DeleteWorldMonument2Cache", cache_deletions::kWorldMonument2},
    {"DeleteBirdsCache", cache_deletions::kBirds},
    {"DeleteWaterAnimalsCache", cache_deletions::kWaterAnimals},
    {"DeleteWildAnimalsV1Cache", cache_deletions::kWildAnimalsV1},
    {"DeleteWildAnimalsV2Cache", cache_deletions::kWildAnimalsV2},
    {"DeleteCommonAnimalsCache", cache_deletions::kCommonAnimals},
}};
