#pragma once
// The AR framework's view of the room, as a headless stand-in: the floor and table planes it has
// detected, the device camera's pose, and screen-point raycasts against the planes from the AR
// camera. Planes and the camera pose are set from outside (the player, tests); a plane added or
// removed is seen by the app from the next frame on, as a detection would arrive between frames.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/quaternion.hpp"

namespace platform {

// The kinds of plane hit a raycast accepts, as bits (a raycast asks for any mix of them).
enum class TrackableType : unsigned {
  None = 0,
  PlaneWithinPolygon = 1,   // inside the plane's detected outline
  PlaneWithinBounds = 2,    // inside the outline's bounding rectangle
  PlaneWithinInfinity = 4,  // anywhere on the plane's infinite extension
  PlaneEstimated = 8,       // on a plane the framework only estimated
  Planes = 15,
};
constexpr TrackableType operator|(TrackableType a, TrackableType b) {
  return static_cast<TrackableType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Accepts(TrackableType kinds, TrackableType kind) {
  return (static_cast<unsigned>(kinds) & static_cast<unsigned>(kind)) != 0;
}

struct Pose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// A detected plane: a rectangle of `width` x `depth` metres about its centre, its up along
// `normal`, its depth side as level as the normal allows. The detected outline is the rectangle.
struct ARPlane {
  std::string name;
  engine::Vector3 center;
  engine::Vector3 normal{0, 1, 0};
  float width = 1;
  float depth = 1;
  bool estimated = false;
};

struct ARRaycastHit {
  Pose pose;            // at the hit point, up along the plane's normal
  float distance = 0;   // from the camera along the ray
  std::string plane;
  TrackableType hitType = TrackableType::None;
};

// The device camera's pose in the room: a position and the engine's Euler angles in degrees
// (x: pitch, positive looks down; y: yaw; z: roll).
struct ARCameraPose {
  engine::Vector3 position;
  engine::Vector3 eulerAngles;
};

// The room as the device sees it; kept across runs, as the room stays where it is.
class ARWorld {
 public:
  // Adds the plane, or replaces the one of that name.
  static void SetPlane(ARPlane plane);
  // False when no plane has that name.
  static bool RemovePlane(const std::string& name);
  // An empty room, the camera at the origin looking ahead (tests start from it).
  static void Reset();
  // The planes the app sees this frame, in the order they were first added.
  static std::vector<ARPlane> VisiblePlanes();
  // Every plane, seen or still arriving, with whether the app sees it yet.
  struct Entry {
    ARPlane plane;
    bool visible = false;
    bool removing = false;  // removed; the app still sees it this frame
  };
  static std::vector<Entry> Planes();

  static ARCameraPose cameraPose();
  static void SetCameraPose(ARCameraPose pose);
};

// On the AR camera's object: takes on the device camera's pose at the start of every frame's
// updates, before the scripts that read the camera.
class ARCamera : public engine::Script<ARCamera> {
 public:
  void Awake() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<ARCamera>& c) { c.Name("ARCamera").Order(-10000); }
};

// The scene's raycast service: rays from the AR camera (the camera on the first ARCamera object)
// through a screen point, against the planes the app sees.
class ARRaycastManager : public engine::Script<ARRaycastManager> {
 public:
  // Clears `hits`, fills it nearest first with one hit per plane of an accepted kind, and tells
  // whether there is any. No AR camera in the scene: no hit.
  bool Raycast(engine::Vector2 screenPoint, std::vector<ARRaycastHit>& hits,
               TrackableType kinds = TrackableType::Planes) const;

  static void Describe(engine::ClassBuilder<ARRaycastManager>& c) { c.Name("ARRaycastManager"); }
};

// One plane against one ray: the hit of the most specific accepted kind, if any.
bool RaycastPlane(const ARPlane& plane, const engine::Vector3& origin, const engine::Vector3& direction,
                  TrackableType kinds, ARRaycastHit& hit);

}  // namespace platform
