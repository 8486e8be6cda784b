/*
 * Lets the user place a model on a detected plane with a tap. While placePlacement is set, Update
 * casts a ray from the screen centre, moves the indicator to the hit and waits for a touch;
 * PlaceObject then informs the viewer, shows the model at that pose and reports the event. The
 * search then rests until ResetObject or Initialise starts it again. variant_ selects the
 * differences between scenes, such as the viewer to inform and the analytics to send.
 */
#include "activities/placement/tap_to_drop.hpp"

#include <exception>

#include "activities/placement/brakko_object_handler.hpp"
#include "activities/placement/simple_object_handler.hpp"
#include "engine/core/run.hpp"
#include "engine/scene/camera.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "shell/firebase_events.hpp"
#include "shell/one_signal_event_tracking.hpp"
#include "shell/stage_manager.hpp"

namespace placement {

namespace {

constexpr const char* kCohortKey = "Cohort3Key";
constexpr int kFirstPlacementEvent = 55;
constexpr int kPlacementCohort = 4;

int StageNumber() {
  auto* stage = StageManager::instance->Get();
  return stage ? stage->stageNo : 0;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) { SetActive(object, shown); }

}  // namespace

// Dropping y keeps the model upright however the camera tilts: forward (0, -0.6, 0.8) becomes (0,
// 0, 1). A camera looking straight down leaves no horizontal direction, so the last rotation is
// kept.
engine::Quaternion FlatFacing(engine::Vector3 cameraForward, engine::Quaternion last) {
  cameraForward.y = 0;
  const engine::Vector3 flat = cameraForward.normalized();
  if (flat == engine::Vector3{}) return last;
  return engine::Quaternion::LookRotation(flat, {0, 1, 0});
}

// Clears firstScan too, so a variant that restarts on enable can report a placement again;
// ResetObject leaves that flag alone.
void PlacerCore::Initialise() {
  if (variant_.startsAtOrigin && dropObject) dropObject->transform().SetPosition({0, 0, 0});
  Show(dropObject, false);
  Show(noScan, true);
  Show(scan, false);
  placementPoseIsValid = false;
  placePlacement = true;
  firstScan = false;
}

void PlacerCore::Start() { Initialise(); }

void PlacerCore::OnEnable() {
  if (variant_.restartsOnEnable) Initialise();
}

void PlacerCore::Update() {
  if (placePlacement) {
    // The pose is refreshed before the touch is read, so a tap uses this frame's plane.
    UpdatePlacementPose();
    UpdatePlacementIndicator();
  } else {
    Show(placementIndicator, false);
  }
  const auto& input = engine::run().input();
  // placementPoseIsValid keeps its last value once placing ends, so the tap below also checks
  // placePlacement.
  if (!placementPoseIsValid || input.touchCount() == 0) return;
  // Only the finger listed first counts, and only in the frame it touches down.
  if (input.GetTouch(0).phase == engine::TouchPhase::Began && placePlacement) {
    PlaceObject();
    Show(placementIndicator, false);
    placePlacement = false;
  }
}

void PlacerCore::UpdatePlacementPose() {
  const auto* camera = engine::Camera::main();
  const auto& screen = engine::run().screen();
  const engine::Vector2 centre{static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.5f};
  std::vector<platform::ARRaycastHit> hits;
  if (camera && rayCastMgr) rayCastMgr->Raycast(centre, hits, platform::TrackableType::Planes);
  placementPoseIsValid = !hits.empty();
  // Without a camera or ray caster there are no hits, so this return also guards the camera
  // pointer used below.
  if (!placementPoseIsValid) return;
  placementPose.position = hits.front().pose.position;
  placementPose.rotation = FlatFacing(camera->transform().forward(), placementPose.rotation);
}

void PlacerCore::UpdatePlacementIndicator() {
  if (!placementPoseIsValid || !placementIndicator) return;
  placementIndicator->SetActive(true);
  placementIndicator->transform().SetPosition(placementPose.position);
  placementIndicator->transform().SetRotation(placementPose.rotation);
}

// The item scenes always carry their viewer; one that lacks it is told in the log, and the model
// is placed all the same.
void PlacerCore::TellViewer() {
  const std::string owner(variant_.className);
  switch (variant_.atPlacement) {
    case ViewerCall::None: return;
    case ViewerCall::SimpleInfo:
    case ViewerCall::SimpleScannedShowButtons: {
      auto* viewer = SimpleObjectHandler::instance->Get();
      if (!viewer) {
        engine::LogError(owner + ": no SimpleObjectHandler in the scene to show the placed model");
        return;
      }
      viewer->isScanned = true;
      if (variant_.atPlacement == ViewerCall::SimpleScannedShowButtons) {
        SetAllActive(buttons, true);
        return;
      }
      viewer->SetInfo(0);
      viewer->SetDYK();
      return;
    }
    case ViewerCall::BrakkoInfo: {
      auto* viewer = BrakkoObjectHandler::instance->Get();
      if (!viewer) {
        engine::LogError(owner + ": no BrakkoObjectHandler in the scene to show the placed model");
        return;
      }
      viewer->isScanned = true;
      viewer->SetInfo(0);
      return;
    }
  }
}

void PlacerCore::PlaceObject() {
  TellViewer();
  Show(noScan, false);
  Show(scan, true);
  // The pose is set before the model is activated, so it does not appear at its old place.
  if (dropObject) {
    dropObject->transform().SetPosition(placementPose.position);
    dropObject->transform().SetRotation(placementPose.rotation);
    dropObject->SetActive(true);
  }
  ReportFirstPlacement();
}

// Two gates work side by side. The stored cohort key lets Scanned1Target go out once for as long
// as the key is kept; firstScan limits the scene events to one round per Initialise. Without
// sceneAnalytics the first gate is the one that applies.
void PlacerCore::ReportFirstPlacement() {
  if (variant_.sceneAnalytics && firstScan) return;
  auto& prefs = engine::prefs();
  if (prefs.GetInt(kCohortKey) == 0) {
    prefs.SetInt(kCohortKey, 1);
    if (auto* firebase = FirebaseEvents::ins->Get()) firebase->Scanned1Target(true);
  }
  if (!variant_.sceneAnalytics) return;
  // Set before the calls, so an exception from the push service does not lead to a second report;
  // it does skip the attribution call after it.
  firstScan = true;
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(StageNumber(), kFirstPlacementEvent);
  try {
    if (auto* push = OneSignalEventTracking::instance->Get()) push->SendOSEvent(kPlacementCohort);
    if (auto* attribution = BranchEvents::instance->Get()) attribution->ScanKVEvent(StageNumber());
  } catch (const std::exception&) {
    // The push tag and the attribution event are best effort; the model stands already.
  }
}

void PlacerCore::ResetObject() {
  placePlacement = true;
  Show(placementIndicator, true);
  Show(dropObject, false);
  if (variant_.clearsAnimAudio && animAudio) animAudio->clip = nullptr;
}

}  // namespace placement
