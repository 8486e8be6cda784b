/*
 * Switches a painting scene between its board view and its AR view by showing and hiding groups of
 * objects. LoadData caches the object found under touchController with its renderers and
 * colliders, and HoldForLoading works on that cache after a button press has put up the loading
 * screen and the hold has passed. CloseAR turns the views back, and LoadActivityScene reports the
 * session and leaves for exitScene_.
 */
#include "zones/switch_ar.hpp"

#include <string>

#include "engine/core/run.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"
#include "zones/zone_catalog.hpp"

namespace zones {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class Component>
std::vector<engine::Ref<Component>> AllUnder(const engine::GameObject& root) {
  const auto found = root.GetComponentsInChildren<Component>(true);
  return {found.begin(), found.end()};
}

void PlaceAtOrigin(engine::GameObject& object) {
  object.transform().SetLocalPosition({});
  object.transform().SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace

void ARSwitchCore::LoadData() {
  // GetChild(0) below needs at least one child, so this returns first and leaves any earlier obj
  // and component lists as they were.
  if (!touchController || touchController->transform().childCount() == 0) {
    engine::LogWarning("LoadData found no object under touchController");
    return;
  }
  obj = touchController->transform().GetChild(0).gameObject();
  engine::Log(obj->name);
  // Assigned on each load, null included, so a child of a previously loaded object is not kept.
  obj_children = obj->transform().childCount() > 0 ? &obj->transform().GetChild(0).gameObject() : nullptr;
  obj_render = AllUnder<engine::MeshRenderer>(*obj);
  box_collide = AllUnder<engine::BoxCollider>(*obj);
  skin_render = AllUnder<engine::SkinnedMeshRenderer>(*obj);
}

void ARSwitchCore::PushButton() {
  engine::Log("Outside");
  Show(loadingScreen, true);
  StartCoroutine(HoldForLoading());
}

void ARSwitchCore::PushButtonNonAR() { PushButton(); }

engine::Routine ARSwitchCore::HoldForLoading() {
  co_await engine::WaitSeconds{kARSwitchHoldSeconds};
  Show(UIMesh, false);
  Show(camera_AR, true);
  Show(ImgTracker, true);
  Show(main_camera, false);
  // Pressed before the loader placed the object: the AR view comes up without it.
  if (!obj) engine::LogWarning("The AR view opens before its object has loaded");
  // These lists are empty until LoadData has found an object, so an early press passes through the
  // three loops without effect.
  for (auto& renderer : obj_render)
    if (renderer) renderer->enabled = false;
  for (auto& renderer : skin_render)
    if (renderer) renderer->enabled = false;
  for (auto& collider : box_collide)
    if (collider) collider->SetEnabled(true);
  ResetPositions();
  Show(paintingBoard, false);
  Show(arUi, true);
  if (!obj) co_return;
  // This world pose replaces the local one ResetPositions has just given the object, so it ends at
  // the world origin turned 180 degrees about Y. ImgTracker keeps its local reset.
  obj->transform().SetPosition({0, 0, 0});
  obj->transform().SetEulerAngles({0, 180, 0});
}

void ARSwitchCore::ResetPositions() {
  if (obj) PlaceAtOrigin(*obj);
  if (ImgTracker) PlaceAtOrigin(*ImgTracker);
}

void ARSwitchCore::CloseAR() {
  Show(loadingScreen, false);
  Show(arUi, false);
  Show(camera_AR, false);
  Show(ImgTracker, false);
  Show(main_camera, true);
  Show(paintingBoard, true);
  Show(UIMesh, true);
}

// The end time is set before the time data is sent. Without a live StageManager the data goes out
// under stage 0, and without a live DataTracking only the orientation and the scene change.
void ARSwitchCore::LoadActivityScene() {
  auto& run = engine::run();
  run.screen().orientation = engine::ScreenOrientation::Portrait;
  if (auto* tracking = DataTracking::instance->Get()) {
    tracking->setEndTime();
    const auto* stage = StageManager::instance->Get();
    tracking->SendTimeData(stage ? stage->stageNo : 0, kPaintingSceneCloseEid);
  }
  run.LoadScene(std::string(exitScene_));
}

}  // namespace zones

SwitchAR::SwitchAR() : ARSwitch("ActivityZoneMenu") {}

// The lookup is dereferenced directly, so the zone catalog must hold an entry under this class
// name.
SwitchARDino::SwitchARDino() : ARSwitch(zones::FindZone(JurassicManager::kClassName)->menuScene) {}

// Every zone but the dinosaurs' leaves its painting scene for the universe menu.
SwitchARUniverse::SwitchARUniverse() : ARSwitch(zones::FindZone(UniverseManager::kClassName)->menuScene) {}
