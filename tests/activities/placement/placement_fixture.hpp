#pragma once
// A bare item scene for the placement tests: the AR camera and raycast service, a model, the
// marker, the hint and the controls group, in the test run's one scene, with the room empty.
#include <memory>
#include <string>

#include "engine/core/run.hpp"
#include "engine/media/audio.hpp"
#include "engine/scene/camera.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/ar_planes.hpp"

namespace placementtest {

inline int CountLogged(engine::testing::TestRun& t, const std::string& line) {
  int count = 0;
  for (const auto& logged : t.LogLines()) count += logged == line;
  return count;
}

inline bool LoggedPart(engine::testing::TestRun& t, const std::string& part) {
  for (const auto& logged : t.LogLines())
    if (logged.find(part) != std::string::npos) return true;
  return false;
}

struct Room {
  Room() { platform::ARWorld::Reset(); }
  ~Room() { platform::ARWorld::Reset(); }
};

class PlacementScene {
 public:
  PlacementScene() {
    auto& camera = Make("ARCamera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<platform::ARCamera>();
    raycaster = &Make("rayCastMgr").AddComponent<platform::ARRaycastManager>();
    drop = &Make("dropObject");
    marker = &Make("placementIndicator");
    marker->SetActive(false);
    noScan = &Make("noScan");
    scan = &Make("scan");
    anim = &Make("animAudio").AddComponent<engine::AudioSource>();
    anim->clip = engine::MakeClip("walk", 2);
  }

  engine::GameObject& Make(std::string name) { return t->CreateObject(std::move(name)); }

  template <class Placer>
  Placer& AddPlacer() {
    auto& placer = Make("placer").AddComponent<Placer>();
    placer.dropObject = drop;
    placer.placementIndicator = marker;
    placer.rayCastMgr = raycaster;
    placer.noScan = noScan;
    placer.scan = scan;
    placer.animAudio = anim;
    return placer;
  }

  // The camera 1.5 m above the origin, turned by `yaw` and looking down by `pitch`.
  static void CameraAt(float yaw, float pitch) { platform::ARWorld::SetCameraPose({{0, 1.5f, 0}, {pitch, yaw, 0}}); }
  static void Floor(float tilt = 0) {
    platform::ARPlane floor{.name = "floor", .center = {0, 0, 0}, .width = 20, .depth = 20};
    floor.normal = engine::Quaternion::Euler({tilt, 0, 0}) * engine::Vector3{0, 1, 0};
    platform::ARWorld::SetPlane(floor);
  }

  void Touch(int finger = 0) {
    t->input().BeginTouch(finger, {100, 100});
    t.Frames(1);
  }
  void Lift(int finger = 0) {
    t->input().EndTouch(finger);
    t.Frames(1);
  }
  void Tap() {
    Touch();
    Lift();
  }

  Room room;
  engine::testing::TestRun t;
  engine::Ref<platform::ARRaycastManager> raycaster;
  engine::Ref<engine::GameObject> drop, marker, noScan, scan;
  engine::Ref<engine::AudioSource> anim;
};

}  // namespace placementtest
