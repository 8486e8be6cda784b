/*
 * Holds the state and the tap operations behind four groups of rows and four tabs. Each group's
 * flag, rows and arrow are separate members, and the private Section ties one group's set together
 * with its report panel, so that a single Toggle can serve all four by index. Describe registers
 * the eight tap methods under string names.
 */
#pragma once
// The parents' zone's accordion of four report sections, of which at most one is open (opening
// one fetches its report afresh), and its four tabs. At start it opens the vehicle section.
#include <array>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui_image.hpp"

// A forward declaration is enough while only pointers to it appear here; code that calls its
// members needs the full class.
class ReportPanel;

class ParentZoneHandler : public engine::Script<ParentZoneHandler> {
 public:
  using Rows = std::vector<engine::Ref<engine::GameObject>>;

  Rows vehicleObj, monumentObj, animalsObj, activityObj;
  engine::Ref<engine::RectShape> vehicleDrop, monumentDrop, animalsDrop, activityDrop;
  engine::Ref<engine::GameObject> summary, progress, skills, information;
  engine::Ref<engine::Image> summaryBtn, progressBtn, skillsBtn, informationBtn;
  engine::Ref<engine::GameObject> link1, link2, link3, link4;
  bool disableVeh = false, disableMon = false, disableAni = false, disableAct = false;

  void Start() override;

  void Vehicle();
  void Monument();
  void Animals();
  void Activity();
  void SummaryTab();
  void ProgressTab();
  void SkillsTab();
  void InformationTab();

  static void Describe(engine::ClassBuilder<ParentZoneHandler>& c) {
    c.Name("ParentZoneHandler")
        .Method("Vehicle", &ParentZoneHandler::Vehicle)
        .Method("Monument", &ParentZoneHandler::Monument)
        .Method("Animals", &ParentZoneHandler::Animals)
        .Method("Activity", &ParentZoneHandler::Activity)
        .Method("SummaryTab", &ParentZoneHandler::SummaryTab)
        .Method("ProgressTab", &ParentZoneHandler::ProgressTab)
        .Method("SkillsTab", &ParentZoneHandler::SkillsTab)
        .Method("InformationTab", &ParentZoneHandler::InformationTab);
  }

 private:
  // The references bind to the handler's own members, so a write through a Section changes the
  // handler itself. A Section must therefore not outlive its handler, and it cannot be reassigned.
  struct Section {
    bool& open;
    Rows& rows;
    engine::Ref<engine::RectShape>& arrow;
    // A function, not a stored pointer, so the panel is looked up at the moment of the call.
    ReportPanel* (*panel)();
    const char* panelClass;
  };
  enum SectionIndex { kVehicles, kMonuments, kAnimals, kActivities };
  std::array<Section, 4> Sections();
  void Toggle(SectionIndex tapped);
  void ColourTabs(int chosen);
  void SelectTab(int chosen);
};
