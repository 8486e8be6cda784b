#pragma once
// What one content zone's menu is made of: the data each zone manager class fills in, so that a
// zone is a row of the catalog (zone_catalog.hpp) and not a copy of the machinery.
#include <span>
#include <string_view>

namespace zones {

// One downloadable item of a zone's menu, in the order the menu reads the flags at start.
struct ZoneItem {
  std::string_view bundle;   // what the item's buttons pass; the cache file name; matched exactly
  std::string_view flagKey;  // integer preference, 1 = the item's file is in the cache
  std::string_view keyField; // the manager field holding the flag key's name
  std::string_view button;   // the manager field (and scene object) of its download button
};

// How the menu treats the intro narration and the background music.
enum class Narration {
  // Every step tests for a missing clip; muted at start resumes the music at once.
  Standard,
  // Muted at start leaves the music alone, and no step tests for a missing clip.
  MusicLeftAlone,
};

// What the item buttons' SendData(index) does.
enum class ItemTracking {
  Absent,      // the class has no SendData
  NoEffect,    // present, does nothing
  ReportItem,  // stage number, attribution event, tracking event 47, start of the timed activity
};

// The painting scene's switch that the object load calls back.
enum class PaintingSwitch { Universe, Dino };

struct ColouringSource {
  std::string_view folder;       // under the content host, e.g. "Corvane3/WaterDefence"
  std::string_view file;         // the cache file, "Alien" or "DinoColor"
  std::string_view chooserTag;   // the scene-name key's value that opens the chooser
  std::string_view flagKey;      // set when the colouring bundle arrives with the chooser tag
  std::string_view chooserPanel; // the page chooser field, e.g. "universeSelectionPanel"
  std::string_view pagePrefix;   // "ColoringListAlien": page key prefix and last-page key
  std::string_view paintingScene;       // opened on AR devices
  std::string_view paintingSceneNonAR;  // opened on the others
  PaintingSwitch paintingSwitch;
  std::string_view downloadOperation;   // "GetAssetUniverse" (or "GetAssetDino")
};

struct ZoneData {
  std::string_view className;     // the manager class, e.g. "WildAnimalsV1"
  std::string_view menuScene;     // its scene, e.g. "WildAnimalsMenu1"
  int buildIndex;
  std::string_view folder;        // the item folder under "/Corvane5/"
  std::string_view sceneNameKey;  // string preference naming the item opened next
  std::string_view sceneNameKeyField;
  std::string_view currentItemField;  // the field naming the download under way
  std::span<const ZoneItem> items;
  bool connectivityProbe;         // false: the size line is set at once, no no-connection panel
  Narration narration;
  std::string_view languageLandscape;  // "language" written by the landscape open
  std::string_view languagePortrait;   // and by the portrait open
  ColouringSource colouring;
  ItemTracking tracking;
  // False for a zone that logs neither the item name when marking it downloaded, nor the path
  // when opening, nor the address when a download starts.
  bool logsDownloadSteps;
  // The item whose flag is read back and logged after it is set; empty for none.
  std::string_view flagReadbackItem;
  std::string_view portraitRoutine;  // "LoadSceneCoPort" (or "LoadScenePortCo")
  // The scene launcher's exit back to this menu, e.g. "GoToWildAnimals1Menu".
  std::string_view exitOperation;
  // The scenes the zone's item bundles open (AR build and non-AR build).
  std::string_view itemScene;
  std::string_view itemSceneNonAR;
};

}  // namespace zones

namespace zones {

// A colouring bundle holds one object per page, named "<file>Page<index>" ("AlienPage0" ...).
inline constexpr int kColouringPages = 4;

}  // namespace zones
