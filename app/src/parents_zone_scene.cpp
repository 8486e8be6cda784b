/*
 * Builds two main menu panels in code: the settings panel with its privacy toggle, and the
 * parents' zone with its tabs and report sections. Each builder creates its panel inactive, adds
 * the components that drive it, then stores pointers to the created objects in those components'
 * fields. Presses reach the components either through operations bound by name or through
 * listeners. In the parents' zone, four report panels and one handler share a single object, and
 * the helpers fill the fields of both sides as they create the widgets.
 */
#include "parents_zone_scene.hpp"

#include <array>
#include <string>

#include "accounts/parent_zone.hpp"
#include "accounts/parent_zone_handler.hpp"
#include "accounts/privacy_controller.hpp"
#include "engine/ui/rect_shape.hpp"
#include "scene_parts.hpp"

namespace app {

namespace {

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active = true) {
  auto& child = parent.scene().CreateObject(name, parent);
  child.SetActive(active);
  return child;
}


// What a report section is built from: its panel, the handler's fields that point into it, and
// the handler's operation that opens and closes it.
struct SectionParts {
  // Callers fill this struct by position, and three of its members are plain strings, so swapping
  // two of them would still compile.
  const char* name;
  ReportPanel& panel;
  const char* toggle;
  // A reference into the handler, as is the arrow below: what AddSection stores here lands in the
  // handler itself.
  ParentZoneHandler::Rows& rows;
  engine::Ref<engine::RectShape>& arrow;
  const char* arrowName;
};

// Builds one section and wires it to two owners: the header press goes to the handler, the refresh
// press to the section's own report panel.
void AddSection(engine::GameObject& sections, ParentZoneHandler& handler, const SectionParts& parts) {
  auto& section = Child(sections, parts.name);
  ButtonUnder(section, "Header").Bind(handler, parts.toggle);
  auto& arrow = Child(section, parts.arrowName).AddComponent<engine::RectShape>();
  arrow.gameObject().transform().SetEulerAngles({0, 0, 90});
  parts.arrow = &arrow;
  parts.panel.loading = &Child(section, "loading", false);
  ButtonUnder(section, "RefreshButton").Bind(parts.panel, "LoadData");
  // Each item adds one entry to the handler's rows and one to the panel's items, so the same index
  // means the same row in both. Rows start hidden.
  for (const ReportItem& item : parts.panel.family().items) {
    // The key prefixes the cell names: a key "x" gives "x_first_open_date_text".
    const std::string key(item.key);
    auto& row = Child(section, std::string(item.row), false);
    parts.rows.push_back(&row);
    parts.panel.items.push_back({.row = &row,
                                 .firstOpenDate = &TextUnder(row, key + "_first_open_date_text"),
                                 .noOfTimes = &TextUnder(row, key + "_no_of_times_text"),
                                 .sumOfDuration = &TextUnder(row, key + "_sum_of_duration_text")});
  }
}

// The four tabs with their content blocks and markers; Summary is shown first.
void AddTabs(engine::GameObject& panel, ParentZoneHandler& handler) {
  const struct {
    const char* button;
    const char* operation;
    const char* block;
    const char* text;
    const char* marker;
    // Pointers to members let the one loop below fill a different set of handler fields for each
    // tab.
    engine::Ref<engine::Image> ParentZoneHandler::*buttonField;
    engine::Ref<engine::GameObject> ParentZoneHandler::*blockField;
    engine::Ref<engine::GameObject> ParentZoneHandler::*markerField;
  } tabs[] = {
      {"summaryBtn", "SummaryTab", "summary", "How long your child plays, and with what.", "link1",
       &ParentZoneHandler::summaryBtn, &ParentZoneHandler::summary, &ParentZoneHandler::link1},
      {"progressBtn", "ProgressTab", "progress", "Every item your child opened, with how often and how long.",
       "link2", &ParentZoneHandler::progressBtn, &ParentZoneHandler::progress, &ParentZoneHandler::link2},
      {"skillsBtn", "SkillsTab", "skills", "Seeing, naming and placing things in the world around.", "link3",
       &ParentZoneHandler::skillsBtn, &ParentZoneHandler::skills, &ParentZoneHandler::link3},
      {"informationBtn", "InformationTab", "information", "Reports come from the app's usage records.", "link4",
       &ParentZoneHandler::informationBtn, &ParentZoneHandler::information, &ParentZoneHandler::link4},
  };
  auto& buttons = Child(panel, "Tabs");
  bool first = true;
  // Table order matters: only the first entry's block and marker are created active, the other
  // three start hidden.
  for (const auto& tab : tabs) {
    auto& button = ButtonUnder(buttons, tab.button);
    button.Bind(handler, tab.operation);
    handler.*tab.buttonField = button.gameObject().GetComponent<engine::Image>();
    auto& block = Child(panel, tab.block, first);
    TextUnder(block, "Text", tab.text);
    handler.*tab.blockField = &block;
    handler.*tab.markerField = &Child(panel, tab.marker, first);
    first = false;
  }
}

}  // namespace

void AddSettingsPanel(engine::Scene& scene, engine::GameObject& menuButtons) {
  auto& panel = HiddenObject(scene, "settingsPanel");
  auto& controller = panel.AddComponent<PrivacyController>();
  auto& toggle = Child(panel, "privacy").AddComponent<engine::Toggle>();
  // Data use is allowed until the backend's stored choice says otherwise.
  toggle.SetIsOn(true);
  // Added after the toggle's starting value is set, so that first change does not call
  // PrivacyUpdate. The listener ignores the new value; the controller has the toggle itself
  // through its privacy field.
  toggle.AddListener([owner = engine::Ref<PrivacyController>(controller)](bool) {
    if (owner) owner->PrivacyUpdate();
  });
  controller.privacy = &toggle;
  ShowOnPress(ButtonUnder(panel, "CloseButton"), panel, false);
  ShowOnPress(ButtonUnder(menuButtons, "SettingsButton"), panel, true);
}

void AddParentsZone(engine::Scene& scene, engine::GameObject& menuButtons) {
  auto& zone = scene.CreateObject("ParentZone");
  // The panels record themselves before the handler starts, which opens the vehicle section.
  auto& vehicles = zone.AddComponent<ParentZone>();
  auto& activities = zone.AddComponent<ParentZoneActivity>();
  auto& animals = zone.AddComponent<ParentZoneAnimals>();
  auto& monuments = zone.AddComponent<ParentZoneMonument>();
  auto& handler = zone.AddComponent<ParentZoneHandler>();

  auto& panel = Child(zone, "parentZonePanel", false);
  auto& username = TextUnder(panel, "username");
  auto& timeSpend = TextUnder(panel, "timeSpend");
  // All four reports point at the same two texts, panel and menu buttons, so whatever one of them
  // writes there shows for all.
  for (ReportPanel* report : std::array<ReportPanel*, 4>{&vehicles, &activities, &animals, &monuments}) {
    report->username = &username;
    report->timeSpend = &timeSpend;
    report->parentZonePanel = &panel;
    report->menuButtons = &menuButtons;
  }
  // Closing, like opening below, is bound to the vehicles report alone, which holds the shared
  // panel and menu buttons.
  ButtonUnder(panel, "CloseButton").Bind(vehicles, "ParentZoneClose");
  AddTabs(panel, handler);
  auto& sections = Child(panel, "Sections");
  // The third value is the name of a handler operation, and its form varies: "Vehicle" and
  // "Monument" are singular, "Animals" is plural. The compiler does not check the text.
  AddSection(sections, handler, {"Vehicles", vehicles, "Vehicle", handler.vehicleObj, handler.vehicleDrop, "vehicleDrop"});
  AddSection(sections, handler,
             {"Activities", activities, "Activity", handler.activityObj, handler.activityDrop, "activityDrop"});
  AddSection(sections, handler, {"Animals", animals, "Animals", handler.animalsObj, handler.animalsDrop, "animalsDrop"});
  AddSection(sections, handler,
             {"Monuments", monuments, "Monument", handler.monumentObj, handler.monumentDrop, "monumentDrop"});
  ButtonUnder(menuButtons, "ParentsZoneButton").Bind(vehicles, "ParentZoneOpen");
}

}  // namespace app
