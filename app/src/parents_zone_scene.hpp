#pragma once
// The main menu's settings panel and parents' zone, each opened from menuButtons:
//   menuButtons/SettingsButton      shows settingsPanel: the privacy toggle settingsPanel/privacy
//                                   and settingsPanel/CloseButton
//   menuButtons/ParentsZoneButton   opens ParentZone/parentZonePanel: username, timeSpend,
//                                   CloseButton, Tabs/<summaryBtn|...>, the tab blocks and markers,
//                                   and Sections/<Vehicles|Activities|Animals|Monuments>, each with
//                                   Header (opens or closes it), its arrow, loading, RefreshButton
//                                   and a row per item holding the item's three cells
#include "engine/scene/scene.hpp"

namespace app {

void AddSettingsPanel(engine::Scene& scene, engine::GameObject& menuButtons);
void AddParentsZone(engine::Scene& scene, engine::GameObject& menuButtons);

}  // namespace app
