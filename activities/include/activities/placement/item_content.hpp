#pragma once
// What the item scenes show, as one constant table: each model item's title and kind, the texts
// and narration lengths every item shares the shape of, the model's animation states with their
// events, the habitats, the hero stages' lights and fun-fact pointers. The item scenes, the
// animal stages and the hero-monument stages are all built from these rows.
#include <span>
#include <string>
#include <string_view>

namespace placement {

enum class ItemKind { Animal, Bird, Monument, Vehicle, Hero, Doctor, Planet, Dinosaur };

struct ItemContent {
  std::string_view name;   // the item's bundle name, or the stage's scene name
  std::string_view title;  // shown in the info panel, entry 0 of objectNames
  ItemKind kind;
  bool habitat = false;    // has habitat scenery and a habitat idle sound
};

// Narration and model sound lengths, in seconds.
inline constexpr double kInfoClipSeconds = 6;
inline constexpr double kFactsClipSeconds = 5;
inline constexpr double kEntryClipSeconds = 3;
inline constexpr double kIdleClipSeconds = 2;

// The model's animation states (animClipName order): 0 entry, 1 idle (also the habitat's), then
// the actions its buttons play.
struct ModelState {
  std::string_view name;
  double seconds;
  bool loop;
};
inline constexpr ModelState kModelStates[] = {
    {"Entry", kEntryClipSeconds, false},
    {"Idle", kIdleClipSeconds, true},
    {"Walk", 4, false},
    {"Eat", 4, false},
};
inline constexpr int kActionStates = 2;  // the last two: one action button each

// The hero's presentation: the introduction and the welcome voice-overs start from its
// animation events.
inline constexpr std::string_view kHeroIntroState = "Intro";
inline constexpr double kHeroIntroSeconds = 8;
inline constexpr double kPlayIntroAt = 0.5;
inline constexpr double kPlayWelcomeAt = 4;
inline constexpr double kHeroVoiceSeconds = 3;   // introduction, welcome and after-info lines

// The two colours of the hero stages' light button.
inline constexpr std::string_view kHeroLightOld = "#FFF1D0";
inline constexpr std::string_view kHeroLightNew = "#5B6CFF";
inline constexpr int kFunFactPointers = 3;       // on every monument

inline constexpr ItemContent kItems[] = {
    // wild animals
    {"elephant", "Elephant", ItemKind::Animal},
    {"panda", "Panda", ItemKind::Animal},
    {"bear", "Bear", ItemKind::Animal},
    {"lion", "Lion", ItemKind::Animal},
    {"tiger", "Tiger", ItemKind::Animal},
    {"zebra", "Zebra", ItemKind::Animal},
    {"giraffe", "Giraffe", ItemKind::Animal},
    // water animals, each with its habitat
    {"snake", "Snake", ItemKind::Animal, true},
    {"turtle", "Turtle", ItemKind::Animal, true},
    {"shark", "Shark", ItemKind::Animal, true},
    {"alligator", "Alligator", ItemKind::Animal, true},
    // birds
    {"parrot", "Parrot", ItemKind::Bird},
    {"penguin", "Penguin", ItemKind::Bird},
    {"eagle", "Eagle", ItemKind::Bird},
    // common animals
    {"monkey", "Monkey", ItemKind::Animal},
    {"camel", "Camel", ItemKind::Animal},
    {"deer", "Deer", ItemKind::Animal},
    {"wolf", "Wolf", ItemKind::Animal},
    {"bull", "Bull", ItemKind::Animal},
    // dinosaurs
    {"tyrannosauras", "Tyrannosaurus", ItemKind::Dinosaur},
    {"mosasaur", "Mosasaurus", ItemKind::Dinosaur},
    {"pterosaur", "Pterosaur", ItemKind::Dinosaur},
    // the universe
    {"solarsystem", "Solar System", ItemKind::Planet},
    {"earth", "Earth", ItemKind::Planet},
    {"meteor", "Meteor", ItemKind::Planet},
    {"milkyway", "Milky Way", ItemKind::Planet},
    // world monuments
    {"eiffel", "Eiffel Tower", ItemKind::Monument},
    {"sphnix", "Great Sphinx", ItemKind::Monument},
    {"colosseum", "Colosseum", ItemKind::Monument},
    {"opera", "Opera House", ItemKind::Monument},
    {"rushmore", "Mount Rushmore", ItemKind::Monument},
    {"pagoda", "Pagoda", ItemKind::Monument},
    {"trevi", "Trevi Fountain", ItemKind::Monument},
    {"liberty", "Statue of Liberty", ItemKind::Monument},
    {"pisa", "Leaning Tower of Pisa", ItemKind::Monument},
    {"cathedral", "Cathedral", ItemKind::Monument},
    // community heroes
    {"policeman", "Policeman", ItemKind::Hero},
    {"fireman", "Fireman", ItemKind::Hero},
    {"doctor", "Doctor", ItemKind::Doctor},
    // vehicles
    {"fighterjet", "Fighter Jet", ItemKind::Vehicle},
    {"helicopter", "Helicopter", ItemKind::Vehicle},
    {"uav", "Drone", ItemKind::Vehicle},
    {"transportaircraft", "Transport Aircraft", ItemKind::Vehicle},
    {"tank", "Tank", ItemKind::Vehicle},
    {"humvee", "Humvee", ItemKind::Vehicle},
    {"bike", "Bike", ItemKind::Vehicle},
    {"missilelauncher", "Missile Launcher", ItemKind::Vehicle},
    {"car", "Car", ItemKind::Vehicle},
    {"boat", "Boat", ItemKind::Vehicle},
    {"submarine", "Submarine", ItemKind::Vehicle},
    // Indian monuments
    {"tajmahal", "Taj Mahal", ItemKind::Monument},
    {"gateway", "Gateway of India", ItemKind::Monument},
    {"lotus", "Lotus Temple", ItemKind::Monument},
    {"charminar", "Charminar", ItemKind::Monument},
    {"hawamahal", "Hawa Mahal", ItemKind::Monument},
    {"samvela", "Samvela", ItemKind::Monument},
    {"qutubminar", "Qutub Minar", ItemKind::Monument},
    {"oradhin", "Oradhin", ItemKind::Monument},
    {"jatayu", "Jatayu", ItemKind::Monument},
};

constexpr const ItemContent* FindItem(std::string_view name) {
  for (const auto& item : kItems)
    if (item.name == name) return &item;
  return nullptr;
}

// The generated texts of an item (the title stands in them as written).
std::string InfoText(const ItemContent& item);
std::string HindiInfoText(const ItemContent& item);
std::string FactsText(const ItemContent& item);
std::string HindiFactsText(const ItemContent& item);
// A stage's content: its title is the stage's scene name ("Taj", "Elephant").
ItemContent StageContent(std::string_view stage, ItemKind kind);

}  // namespace placement
