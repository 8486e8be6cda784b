/*
 * Builds the menu scene of each zone in the catalogue and registers it, along with bundled item
 * scenes in an AR and a non-AR form. For a menu, the zone's manager component is created first,
 * because the steps that follow bind buttons to its operations by name and store pointers to the
 * new objects in its fields. A MenuBuild carries the scene, zone data, manager and optional
 * tracker through those steps. The registered builders hold references to catalogue entries, so
 * these must outlive the build list.
 */
#include "zones/zone_menu_scene.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "activities/placement/item_content.hpp"
#include "activities/placement/item_scene.hpp"
#include "engine/media/audio.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/scene_changer.hpp"
#include "shell/send_tracking_data.hpp"
#include "zones/animal_zones.hpp"
#include "zones/dino_universe_zones.hpp"
#include "zones/hero_defence_zones.hpp"
#include "zones/item_scene_ui.hpp"
#include "zones/monument_zones.hpp"
#include "scene_pieces.hpp"
#include "zones/world_monument_zones.hpp"
#include "zones/zone_catalog.hpp"

namespace zones {

namespace {

std::string Text(std::string_view text) { return std::string(text); }

// --- Which class and which tracking sender each zone's scene carries ----------------------------

template <class Zone>
ZoneMenuCore& AddManager(engine::GameObject& object) {
  // Returning the base reference gives all instantiations the same signature, which lets
  // kZoneClasses hold them as plain function pointers.
  return object.AddComponent<Zone>();
}

struct ZoneClass {
  std::string_view className;
  ZoneMenuCore& (*add)(engine::GameObject&);
};

// The name and the function in a row come from the same class, so they can't drift apart. A
// catalogue zone whose class has no row here makes AddManagerFor throw.
constexpr ZoneClass kZoneClasses[] = {
    {WildAnimalsV1::kClassName, AddManager<WildAnimalsV1>},
    {WildAnimalsV2::kClassName, AddManager<WildAnimalsV2>},
    {WaterAnimals::kClassName, AddManager<WaterAnimals>},
    {BirdsManager::kClassName, AddManager<BirdsManager>},
    {CommonAnimals::kClassName, AddManager<CommonAnimals>},
    {JurassicManager::kClassName, AddManager<JurassicManager>},
    {UniverseManager::kClassName, AddManager<UniverseManager>},
    {WorldMonumentV1Manager::kClassName, AddManager<WorldMonumentV1Manager>},
    {WorldMonumentV2Manager::kClassName, AddManager<WorldMonumentV2Manager>},
    {CommunityHerosManager::kClassName, AddManager<CommunityHerosManager>},
    {AirDefenceManager::kClassName, AddManager<AirDefenceManager>},
    {LandDefenceManager::kClassName, AddManager<LandDefenceManager>},
    {WaterDefenceManager::kClassName, AddManager<WaterDefenceManager>},
    {MonumentV1Manager::kClassName, AddManager<MonumentV1Manager>},
    {MonumentV2Manager::kClassName, AddManager<MonumentV2Manager>},
};

ZoneMenuCore& AddManagerFor(const ZoneData& zone, engine::GameObject& object) {
  for (const auto& entry : kZoneClasses)
    if (entry.className == zone.className) return entry.add(object);
  // Thrown while the menu is being built, not when it is registered, since AddZoneMenuScenes only
  // stores the builder.
  throw std::logic_error("no manager class for zone " + Text(zone.className));
}

// The zones that carry a tracking sender, by manager class.
struct TrackedZone {
  std::string_view className;
  SendTrackingData::Zone zone;
};

// These names are matched as text against ZoneData::className. A name that matches no zone raises
// no error; that zone simply gets no sender.
constexpr TrackedZone kTrackedZones[] = {
    {"JurassicManager", SendTrackingData::Zone::Dino},
    {"UniverseManager", SendTrackingData::Zone::Universe},
    {"CommunityHerosManager", SendTrackingData::Zone::Community},
    {"AirDefenceManager", SendTrackingData::Zone::Air},
    {"WaterDefenceManager", SendTrackingData::Zone::Water},
    {"LandDefenceManager", SendTrackingData::Zone::Land},
};

std::optional<SendTrackingData::Zone> TrackedZoneOf(const ZoneData& zone) {
  for (const auto& tracked : kTrackedZones)
    if (tracked.className == zone.className) return tracked.zone;
  // Unlike a missing manager class, a missing row is a normal case: BuildZoneMenu then creates no
  // sender and the open buttons skip the tracking click.
  return std::nullopt;
}

// The tracking sender's click for an item, by the kind its key field names; a test-your-skills
// item of a zone without that kind counts as an item.
SendTrackingData::Click ClickFor(SendTrackingData::Zone zone, const ZoneItem& item) {
  using Kind = SendTrackingData::Kind;
  const std::string_view key = item.keyField;
  Kind kind = Kind::Item;
  // Games and tests match by prefix, so numbered keys such as "game2" count too, while the other
  // kinds need the exact key. A key that matches nothing stays an Item.
  if (key.starts_with("game")) kind = Kind::Game;
  else if (key == "video") kind = Kind::Video;
  else if (key == "quiz") kind = Kind::Quiz;
  else if (key == "colour") kind = Kind::Colouring;
  else if (key.starts_with("test")) kind = Kind::TestYourSkills;
  const auto click = SendTrackingData::ClickFor(zone, kind);
  // An empty operation means the zone has no click for that kind. The fallback applies to
  // whichever kind was picked, not just to tests.
  return click.operation.empty() ? SendTrackingData::ClickFor(zone, Kind::Item) : click;
}

// --- Scene pieces ------------------------------------------------------------------------------

using namespace pieces;  // the scene builders' shared pieces

bool IsColouringItem(const ZoneItem& item) { return item.keyField == "colour"; }

// What builds one zone's menu: the manager and the binding target of every control.
struct MenuBuild {
  engine::Scene& scene;
  const ZoneData& zone;
  ZoneMenuCore& menu;
  // The same object as menu, held as the Behaviour reference that Bind takes; menu gives typed
  // access to the fields to fill.
  engine::Ref<engine::Behaviour> manager;
  engine::Ref<engine::Behaviour> tracker;  // empty in zones without a tracking sender
  // Set exactly when tracker is, so testing this one is enough before binding to tracker.
  std::optional<SendTrackingData::Zone> tracked;
};

// Shared by an item's open and download buttons, which both report the same row. Bind arguments
// are strings, so row 3 is passed as "3".
void BindItemReport(const MenuBuild& b, engine::Button& button, int row) {
  if (b.zone.tracking == ItemTracking::ReportItem) button.Bind(b.manager, "SendData", {std::to_string(row)});
}

void AddDownloadButton(const MenuBuild& b, engine::GameObject& items, const ZoneItem& item, int row) {
  auto& object = Child(items, Text(item.button));
  auto& button = AddButton(object);
  BindItemReport(b, button, row);
  if (IsColouringItem(item)) button.Bind(b.manager, "EnableDownloadScreenColor", {Text(b.zone.colouring.chooserTag)});
  else button.Bind(b.manager, "EnableDownloadScreen", {Text(item.bundle)});
  // Keyed by the button name, so names must be unique within a zone: a repeated one would replace
  // the earlier pointer.
  b.menu.downloadButtons[Text(item.button)] = &object;
}

void AddOpenButton(const MenuBuild& b, engine::GameObject& items, const ZoneItem& item, int row) {
  auto& button = AddButton(Child(items, Text(item.bundle) + "Open"));
  BindItemReport(b, button, row);
  if (b.tracked) {
    const auto [operation, takesRow] = ClickFor(*b.tracked, item);
    // The argument list must fit the operation: for row 3 it is {"3"} when the operation takes a
    // row, and empty otherwise.
    button.Bind(b.tracker, Text(operation), takesRow ? std::vector<std::string>{std::to_string(row)} : std::vector<std::string>{});
  }
  if (IsColouringItem(item)) {
    // The colouring bundle on disk opens the page chooser.
    engine::Ref<ZoneMenuCore> menu(&b.menu);
    // Captures its own reference to the manager, because the MenuBuild is a local of BuildZoneMenu
    // and is gone by the time of a click. The panel is looked up at click time, since
    // AddPageChooser sets it only after the items are built.
    button.AddListener([menu] {
      if (menu && menu->selectionPanel) menu->selectionPanel->SetActive(true);
    });
    // No scene is bound here; for colouring, the page buttons from AddPageChooser set the scene
    // name and start the load.
    return;
  }
  // The load operation bound below carries no argument, so the bundle name is bound ahead of it.
  button.Bind(b.manager, "SetSceneName", {Text(item.bundle)});
  // A quiz is a portrait screen; everything else opens in landscape.
  button.Bind(b.manager, item.keyField == "quiz" ? "LoadScenePort" : "LoadScene");
}

void AddItems(const MenuBuild& b) {
  auto& items = b.scene.CreateObject("Items");
  // Rows count from 1 in catalogue order, so the third item reports 3. Reordering a zone's items
  // changes the numbers that are reported.
  int row = 1;
  for (const auto& item : b.zone.items) {
    AddOpenButton(b, items, item, row);
    AddDownloadButton(b, items, item, row);
    ++row;
  }
}

void AddPrompts(const MenuBuild& b) {
  auto& prompt = AddPrompt(b.scene, "downloadingMessage", b.manager, "DownloadBundle");
  b.menu.downloadingMessage = &prompt;
  b.menu.downloadMessage = &AddText(prompt, "downloadMessage", "");
  // The operation behind this prompt comes from the zone's colouring data, whereas the first
  // prompt has a fixed one.
  b.menu.downloadingUniverseMessage =
      &AddPrompt(b.scene, "downloadingUniverseMessage", b.manager, Text(b.zone.colouring.downloadOperation));
}

void AddPanels(const MenuBuild& b) {
  // Without the probe InternetError is not assigned here, so code that uses it must allow for
  // that.
  if (b.zone.connectivityProbe) {
    auto& noConnection = Hidden(b.scene, "InternetError");
    b.menu.InternetError = &noConnection;
    AddCloseButton(noConnection);
  }
  // Gets no close button, unlike the coming-soon panel.
  auto& progress = Hidden(b.scene, "downloadingScreen");
  b.menu.downloadingScreen = &progress;
  b.menu.downloadProgress = &AddText(progress, "downloadProgress", "0%");

  auto& comingSoon = Hidden(b.scene, "comingSoonPanel");
  b.menu.comingSoonPanel = &comingSoon;
  AddCloseButton(comingSoon);

  b.menu.loadingScreen = &Hidden(b.scene, "loadingScreen");
}

// Each page names its object and the colouring file, so that the painting scene's object load
// opens the file the colouring bundle was stored as.
void AddPageChooser(const MenuBuild& b) {
  const auto& colouring = b.zone.colouring;
  auto& chooser = Hidden(b.scene, Text(colouring.chooserPanel));
  b.menu.selectionPanel = &chooser;
  for (int page = 0; page < kColouringPages; ++page) {
    auto& button = AddButton(Child(chooser, "Page" + std::to_string(page)));
    // Pages count from 0. With a file named "x", page 2 binds ObjectName "xPage2", SetSceneName
    // "x" and LoadGame "2", with the load bound last.
    button.Bind(b.manager, "ObjectName", {Text(colouring.file) + "Page" + std::to_string(page)});
    button.Bind(b.manager, "SetSceneName", {Text(colouring.file)});
    button.Bind(b.manager, "LoadGame", {std::to_string(page)});
  }
  AddCloseButton(chooser);
  b.menu.container = &b.scene.CreateObject("container");
}

void AddNarration(const MenuBuild& b) {
  auto& toggle = b.scene.CreateObject("SoundToggle");
  AddButton(toggle).Bind(b.manager, "SetSound");
  b.menu.soundImg = &Child(toggle, "soundImg").AddComponent<engine::Image>();
  b.menu.source = &b.scene.CreateObject("source").AddComponent<engine::AudioSource>();
  // The clip's name is derived from the manager class, for example "JurassicManagerIntro". It is
  // stored on the manager and not attached to the source here.
  b.menu.introClip = engine::MakeClip(Text(b.zone.className) + "Intro", kIntroClipSeconds);
}

void AddBackButton(engine::Scene& scene) {
  auto& back = scene.CreateObject("BackButton");
  auto& changer = back.AddComponent<SceneChanger>();
  // Leaving goes through a SceneChanger on the button's own object, so it does not involve the
  // zone's manager.
  AddButton(back).Bind(engine::Ref<engine::Behaviour>(&changer), "GoToScene", {"Menu"});
}

void BuildZoneMenu(engine::Scene& scene, const ZoneData& zone) {
  auto& menu = AddManagerFor(zone, scene.CreateObject(Text(zone.className)));
  const auto tracked = TrackedZoneOf(zone);
  engine::Ref<engine::Behaviour> tracker;
  // Stays an empty reference for an untracked zone, in which case no SendTrackingData object is
  // created.
  if (tracked) tracker = &scene.CreateObject("SendTrackingData").AddComponent<SendTrackingData>();
  const MenuBuild build{scene, zone, menu, engine::Ref<engine::Behaviour>(&menu), tracker, tracked};
  AddItems(build);
  AddPrompts(build);
  AddPanels(build);
  AddPageChooser(build);
  AddNarration(build);
  AddBackButton(scene);
}

engine::SceneBuilder ItemScene(const ZoneData& zone, bool ar) {
  // The zone is captured by reference and read only when the scene is built. The root object takes
  // the scene's own name, so one builder works under whatever name it is registered.
  return [&zone, ar](engine::Scene& scene) {
    auto& root = scene.CreateObject(scene.name());
    AddSceneExit(root, Text(zone.exitOperation));
    if (ar) Child(root, "ARCamera");
  };
}

// A model item's own scene: the zone's exit, then the model, its placer and its viewer.
engine::SceneBuilder ModelItemScene(const ZoneData& zone, const placement::ItemContent& content, bool ar) {
  return [&zone, &content, ar](engine::Scene& scene) {
    auto& root = scene.CreateObject(scene.name());
    AddSceneExit(root, Text(zone.exitOperation));
    placement::BuildItemScene(root, content, ar);
    AddItemSceneControls(root, ar);
  };
}

// Called during registration, so a model item without content stops AddZoneItemScenes instead of
// failing later when its scene is opened. The result is a reference that ModelItemScene keeps, so
// the content must outlive the builder.
const placement::ItemContent& ContentOf(const ZoneData& zone, const ZoneItem& item) {
  if (const auto* content = placement::FindItem(item.bundle)) return *content;
  throw std::logic_error("no item content for " + Text(zone.className) + " item " + Text(item.bundle));
}

}  // namespace

void AddZoneMenuScenes(engine::BuildList& list) {
  // Capturing the loop reference binds to the catalogue element itself, so each builder keeps its
  // own zone after the loop moves on.
  for (const auto& zone : Zones())
    list.Add(zone.buildIndex, Text(zone.menuScene), [&zone](engine::Scene& scene) { BuildZoneMenu(scene, zone); });
}

void AddZoneItemScenes(engine::BuildList& list) {
  for (const auto& zone : Zones()) {
    // Each zone registers this pair once, plus a pair per model item: three model items make 2 + 6
    // = 8 bundled scenes.
    list.AddBundled(Text(zone.itemScene), ItemScene(zone, true));
    list.AddBundled(Text(zone.itemSceneNonAR), ItemScene(zone, false));
    for (const auto& item : zone.items) {
      // Other kinds of item get no scene of their own here, and skipping them first means
      // ContentOf is not asked for content they may lack.
      if (!IsModelItem(item)) continue;
      const auto& content = ContentOf(zone, item);
      list.AddBundled(ItemSceneName(zone, item, true), ModelItemScene(zone, content, true));
      list.AddBundled(ItemSceneName(zone, item, false), ModelItemScene(zone, content, false));
    }
  }
}

}  // namespace zones
