#pragma once
// Driving the stage hubs as the child does: the whole app with the embedded backend, the hub
// scenes, their controls and frames on the simulated clock.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.hpp"
#include "shell/stage_manager.hpp"
#include "zone_menu_fixture.hpp"
#include "zones/activity_unlock_manager.hpp"
#include "zones/hub_tables.hpp"
#include "zones/stage_hubs.hpp"

namespace hubtest {

using namespace zonetest;
using zones::HubData;
using zones::HubStage;
using zones::StageHubCore;

inline const HubStage& StageOf(const HubData& hub, std::string_view bundle) {
  for (const auto& stage : hub.stages)
    if (stage.bundle == bundle) return stage;
  throw std::invalid_argument("no stage " + std::string(bundle));
}

inline std::string StagePath(const HubStage& stage, std::string_view control) {
  return "Stages/" + std::string(stage.bundle) + std::string(control);
}

// Opens the hub's scene as the main menu's fade does and lets its start run.
inline StageHubCore& OpenHub(AppRun& app, const HubData& hub) {
  app->LoadScene(hub.buildIndex);
  app.t->Frames(2);
  auto* object = ObjectAt(app.run(), hub.className);
  auto* core = object ? object->GetComponent<StageHubCore>() : nullptr;
  if (!core) throw std::logic_error("no hub in " + std::string(hub.menuScene));
  return *core;
}

inline ActivityUnlockManager& OpenActivityHub(AppRun& app) {
  app->LoadScene(zones::kActivityHubIndex);
  app.t->Frames(2);
  auto* object = ObjectAt(app.run(), "ActivityUnlockManager");
  auto* hub = object ? object->GetComponent<ActivityUnlockManager>() : nullptr;
  if (!hub) throw std::logic_error("no activity hub");
  return *hub;
}

inline std::vector<std::string> AttributionEvents() {
  std::vector<std::string> names;
  for (const auto& event : platform::ServiceEvents())
    if (event.service == "attribution") names.push_back(event.name);
  return names;
}

inline std::string Field(const engine::FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form)
    if (key == name) return value;
  return {};
}

// (aid, eid) of every tracking event posted so far.
inline std::vector<std::pair<int, int>> TrackingEvents(AppRun& app) {
  std::vector<std::pair<int, int>> events;
  for (const auto& form : app.Sent("capture_events"))
    events.emplace_back(std::stoi(Field(form, "aid")), std::stoi(Field(form, "eid")));
  return events;
}

inline StageManager& Stage() { return *StageManager::instance->Get(); }

// The hub's requests to its own server folder, in order.
inline std::vector<std::string> HubRequests(AppRun& app, std::string_view folder) {
  std::vector<std::string> urls;
  for (const auto& e : app->web().record().entries())
    if (e.kind == engine::WebRecordEntry::Kind::Request && e.url.find(folder) != std::string::npos) urls.push_back(e.url);
  return urls;
}

}  // namespace hubtest
