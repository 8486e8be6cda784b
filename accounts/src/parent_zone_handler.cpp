/*
 * Drives a report screen with four collapsible sections and four tabs. Toggle keeps at most one
 * section open: tapping a closed one opens it, asks its panel for a report and folds the others,
 * while tapping the open one closes it. The tabs work separately, with one index choosing the
 * block, the link and the button colour together.
 */
#include "accounts/parent_zone_handler.hpp"

#include "accounts/parent_zone.hpp"
#include "engine/core/run.hpp"

namespace {

constexpr engine::Vector3 kOpenArrow{0, 0, 0};
constexpr engine::Vector3 kClosedArrow{0, 0, 90};
// On a scale of 0 to 255; ColourTabs divides by 255, so 120 becomes about 0.47.
constexpr float kChosenTabAlpha = 255, kOtherTabAlpha = 120;

// Returns the panel as its base type, so that four different classes fit one function pointer type
// in the section table.
template <class T>
ReportPanel* LivePanel() {
  return T::ins->Get();
}

void Turn(const engine::Ref<engine::RectShape>& arrow, engine::Vector3 angles) {
  if (arrow) arrow->gameObject().transform().SetEulerAngles(angles);
}

void ShowAll(const ParentZoneHandler::Rows& rows, bool shown) {
  for (const auto& row : rows)
    if (row) row->SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Toggle indexes this array with a SectionIndex, so the entries must stay in that enumeration's
// order.
std::array<ParentZoneHandler::Section, 4> ParentZoneHandler::Sections() {
  return {{
      {disableVeh, vehicleObj, vehicleDrop, &LivePanel<ParentZone>, "ParentZone"},
      {disableMon, monumentObj, monumentDrop, &LivePanel<ParentZoneMonument>, "ParentZoneMonument"},
      {disableAni, animalsObj, animalsDrop, &LivePanel<ParentZoneAnimals>, "ParentZoneAnimals"},
      {disableAct, activityObj, activityDrop, &LivePanel<ParentZoneActivity>, "ParentZoneActivity"},
  }};
}

void ParentZoneHandler::Start() {
  Toggle(kVehicles);
  ColourTabs(0);
}

void ParentZoneHandler::Vehicle() { Toggle(kVehicles); }
void ParentZoneHandler::Monument() { Toggle(kMonuments); }
void ParentZoneHandler::Animals() { Toggle(kAnimals); }
void ParentZoneHandler::Activity() { Toggle(kActivities); }

void ParentZoneHandler::Toggle(SectionIndex tapped) {
  auto sections = Sections();
  Section& x = sections[tapped];
  const bool wasOpen = x.open;
  for (auto& other : sections)
    if (&other != &x) other.open = false;
  // The other sections are already marked closed, so closing this one leaves none open.
  if (wasOpen) {
    x.open = false;
    Turn(x.arrow, kClosedArrow);
    ShowAll(x.rows, false);
    return;
  }
  x.open = true;
  // The section still opens without its panel; only its report cannot come.
  if (auto* panel = x.panel()) panel->StartCoroutine(panel->SubmitDetails());
  else engine::LogWarning(std::string("ParentZoneHandler: no live ") + x.panelClass + ", its report is not requested");
  for (auto& section : sections) {
    Turn(section.arrow, &section == &x ? kOpenArrow : kClosedArrow);
    // Hides the rows of the other sections and leaves those of the opened one as they are.
    if (&section != &x) ShowAll(section.rows, false);
  }
}

void ParentZoneHandler::SummaryTab() { SelectTab(0); }
void ParentZoneHandler::ProgressTab() { SelectTab(1); }
void ParentZoneHandler::SkillsTab() { SelectTab(2); }
void ParentZoneHandler::InformationTab() { SelectTab(3); }

void ParentZoneHandler::ColourTabs(int chosen) {
  // The order matches blocks and links in SelectTab, because the same number indexes all three.
  const std::array buttons = {summaryBtn, progressBtn, skillsBtn, informationBtn};
  for (int i = 0; i < 4; ++i) {
    if (!buttons[i]) continue;
    const float alpha = i == chosen ? kChosenTabAlpha : kOtherTabAlpha;
    buttons[i]->color = {1, 225.0f / 255, 1, alpha / 255};
  }
}

void ParentZoneHandler::SelectTab(int chosen) {
  const std::array blocks = {summary, progress, skills, information};
  const std::array links = {link1, link2, link3, link4};
  for (int i = 0; i < 4; ++i) {
    Show(blocks[i], i == chosen);
    Show(links[i], i == chosen);
  }
  ColourTabs(chosen);
}
