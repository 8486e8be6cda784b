#pragma once
// A camera and the conversions between screen pixels and world space. The camera looks along its
// local +Z with local +Y up; screen points are pixels of the run's Screen from the bottom-left
// corner, and a screen point's z is the distance in front of the camera. The camera object is
// taken as unscaled.
#include "engine/core/bounds.hpp"
#include "engine/core/color.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/vector.hpp"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

class Camera : public Component {
 public:
  bool enabled = true;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClipPlane = 0.3f;  // the view's depth range in front of the camera
  float farClipPlane = 1000;
  // What fills the view where nothing is drawn; the scenes read it back, nothing is drawn.
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0};

  // The view's width over its height: the screen's, until a value is set; then that value, however
  // the screen turns, until reset.
  float aspect() const;
  void SetAspect(float widthOverHeight);
  void ResetAspect();

  // The first camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Orthographic: from the screen point on the camera's plane, straight ahead. Perspective: from
  // the camera through the screen point.
  Ray ScreenPointToRay(Vector2 screen) const;
  // True unless the world box lies wholly outside one side of the view (its frustum, or its box
  // when orthographic); as the engine's plane test, a box near a corner of the view may pass.
  bool Sees(const Bounds& world) const;

 private:
  // Half the view's width and height in world units at `depth` in front of the camera.
  Vector2 HalfExtent(float depth) const;

  float aspect_ = 0;  // 0: the screen's
};

}  // namespace engine
