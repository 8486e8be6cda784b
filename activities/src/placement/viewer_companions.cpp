/*
 * Passes animation events and UI changes on to the scene's one SimpleObjectHandler. The listener
 * methods look it up anew at each call through Viewer, so a missing handler costs a log line and
 * the event is dropped. UIHandler also resets buttons and sounds when it is switched on or off.
 */
#include "activities/placement/viewer_companions.hpp"

#include "activities/placement/simple_object_handler.hpp"
#include "engine/core/run.hpp"

namespace {

SimpleObjectHandler* Viewer(const char* who) {
  auto* viewer = SimpleObjectHandler::instance->Get();
  if (!viewer) engine::LogError(std::string(who) + ": no SimpleObjectHandler in the scene");
  return viewer;
}

void Feed(const char* who, const engine::ClipRef& clip) {
  if (auto* viewer = Viewer(who)) viewer->AnimationAudio(clip);
}

void StopAll(const std::vector<engine::Ref<engine::AudioSource>>& sources) {
  for (const auto& source : sources)
    if (source) source->Stop();
}

}  // namespace

void DinoListener::HitWalk() { Feed("DinoListener.HitWalk", dinoWalk); }
void DinoListener::HitEntry() { Feed("DinoListener.HitEntry", dinoFall); }
void DinoListener::HitIdle() { Feed("DinoListener.HitIdle", dinoIdle); }
void DinoListener::HitRoar() { Feed("DinoListener.HitRoar", dinoRoar); }

void ElephantListener::HitIdle() {
  if (auto* viewer = Viewer("ElephantListener.HitIdle")) viewer->PlayIdle();
}

void WolfListener::HitIdle() {
  if (auto* viewer = Viewer("WolfListener.HitIdle")) viewer->PlayIdle();
}

void PythonHabListener::HitPyIdle() {
  if (auto* viewer = Viewer("PythonHabListener.HitPyIdle")) viewer->PlayHabIdle();
}

void UIHandler::OnEnable() {
  // Clearing first matters for a button in both lists: it ends up active because enableButtons is
  // applied second.
  placement::SetAllActive(buttons, false);
  placement::SetAllActive(enableButtons, true);
  StopAll(sources);
  if (auto* viewer = Viewer("UIHandler")) {
    viewer->ResetObject();
    viewer->StopRotation();
  }
}

void UIHandler::OnDisable() {
  placement::SetAllActive(buttons, false);
  StopAll(sources);
}

void HabitatControl::HandleHabitat() {
  // The objects get the flag's old value: from false, the flag becomes true and the objects are
  // switched off.
  isActive = !isActive;
  placement::SetAllActive(habitatObj, !isActive);
}

void Elephant::Start() {}
