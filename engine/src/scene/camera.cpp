/*
 * Converts between screen pixels and world space and tests boxes against the view, for
 * orthographic and perspective cameras alike. HalfExtent gives half the view's width and height at
 * a depth, and the point conversions and Sees build on it. The z of a screen point is its depth
 * along the camera's local z axis.
 */
#include "engine/scene/camera.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/run.hpp"

namespace engine {

namespace {

Vector2 ScreenSize() {
  const Screen& screen = Run::Current().screen();
  // At least 1 by 1, so that the divisions by width and height stay defined on a screen of size
  // zero.
  return {static_cast<float>(std::max(screen.width(), 1)), static_cast<float>(std::max(screen.height(), 1))};
}

Vector3 Normalized(Vector3 v) {
  const float length = v.magnitude();
  return length > 0 ? v * (1 / length) : Vector3{0, 0, 1};
}

}  // namespace

Camera* Camera::main() {
  for (auto* object : Run::Current().AllObjects())
    if (object->CompareTag("MainCamera") && object->activeInHierarchy())
      if (auto* camera = object->GetComponent<Camera>()) return camera;
  return nullptr;
}

float Camera::aspect() const {
  // Zero means that no ratio was set; the screen's is then worked out on each call, about 1.78 for
  // 1920 by 1080.
  if (aspect_ > 0) return aspect_;
  const Vector2 size = ScreenSize();
  return size.x / size.y;
}

void Camera::SetAspect(float widthOverHeight) {
  if (widthOverHeight > 0 && std::isfinite(widthOverHeight)) aspect_ = widthOverHeight;
}

void Camera::ResetAspect() { aspect_ = 0; }

Vector2 Camera::HalfExtent(float depth) const {
  // fieldOfView is the full vertical angle in degrees, so dividing by 360 halves it and turns it
  // into radians at once: 60 degrees at depth 10 gives 10 * tan(30 degrees), about 5.77. An
  // orthographic view ignores the depth.
  const float halfHeight = orthographic
                               ? orthographicSize
                               : depth * std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 size = ScreenSize();
  const Vector2 half = HalfExtent(screen.z);
  // Pixels become -1 to 1 across the view, then local units: x = 480 on a screen 1920 wide gives
  // -0.5, halfway from the centre to the left edge.
  const Vector3 local{(screen.x / size.x * 2 - 1) * half.x, (screen.y / size.y * 2 - 1) * half.y, screen.z};
  return transform().TransformPoint(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 size = ScreenSize();
  const Vector3 local = transform().InverseTransformPoint(world);
  const Vector2 half = HalfExtent(local.z);
  // A point on the camera's own plane has no perspective image: it maps to the centre.
  const float nx = half.x != 0 ? local.x / half.x : 0, ny = half.y != 0 ? local.y / half.y : 0;
  return {(nx + 1) / 2 * size.x, (ny + 1) / 2 * size.y, local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  if (orthographic) {
    const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    // The half size is the same at both depths, so the two points differ only along the camera's z
    // axis and the rays of all pixels are parallel.
    return {origin, Normalized(ScreenToWorldPoint({screen.x, screen.y, 1}) - origin)};
  }
  const Vector3 origin = transform().position();
  return {origin, Normalized(ScreenToWorldPoint({screen.x, screen.y, 1}) - origin)};
}

bool Camera::Sees(const Bounds& world) const {
  const Transform& own = transform();
  const Vector3 center = own.InverseTransformPoint(world.center);
  const Vector3 x = own.InverseTransformPoint(world.center + Vector3{world.extents.x, 0, 0}) - center;
  const Vector3 y = own.InverseTransformPoint(world.center + Vector3{0, world.extents.y, 0}) - center;
  const Vector3 z = own.InverseTransformPoint(world.center + Vector3{0, 0, world.extents.z}) - center;
  std::array<Vector3, 8> corners;
  for (std::size_t i = 0; i < corners.size(); ++i)
    corners[i] = center + x * (i & 1 ? 1.f : -1.f) + y * (i & 2 ? 1.f : -1.f) + z * (i & 4 ? 1.f : -1.f);

  // Per unit of depth for a perspective view; the view's own half size for an orthographic one.
  const Vector2 half = HalfExtent(1);
  auto reach = [&](const Vector3& p, float h) { return orthographic ? h : p.z * h; };
  auto allOutside = [&](auto beyond) { return std::all_of(corners.begin(), corners.end(), beyond); };
  // Rejected only when all eight corners lie beyond one and the same plane. A box that is outside
  // but crosses several planes near a corner of the view still counts as seen.
  return !(allOutside([&](const Vector3& p) { return p.z < nearClipPlane; }) ||
           allOutside([&](const Vector3& p) { return p.z > farClipPlane; }) ||
           allOutside([&](const Vector3& p) { return p.x > reach(p, half.x); }) ||
           allOutside([&](const Vector3& p) { return -p.x > reach(p, half.x); }) ||
           allOutside([&](const Vector3& p) { return p.y > reach(p, half.y); }) ||
           allOutside([&](const Vector3& p) { return -p.y > reach(p, half.y); }));
}

}  // namespace engine
