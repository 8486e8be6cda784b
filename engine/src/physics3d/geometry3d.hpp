#pragma once
// The pure geometry under the 3-D physics: world shapes, ray tests and overlap tests.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/math/quaternion.hpp"
#include "engine/render/mesh.hpp"

namespace engine::physics3d {

// Where an object stands: its world position, rotation and (lossy) scale.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  Vector3 ToWorld(Vector3 local) const { return position + rotation * (local * scale); }
  Vector3 ToLocal(Vector3 world) const;
};

// An oriented box: centre, unit axes and half sizes along them.
struct Box {
  Vector3 center;
  std::array<Vector3, 3> axes{Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}};
  Vector3 half{0.5f, 0.5f, 0.5f};
};

struct Sphere {
  Vector3 center;
  float radius = 0.5f;
};

struct Aabb {
  Vector3 min, max;
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
           o.max.z <= max.z;
  }
};

Box PlaceBox(const Pose& pose, Vector3 center, Vector3 size);
Sphere PlaceSphere(const Pose& pose, Vector3 center, float radius);
// Half the size of the box's world bounds.
Vector3 HalfExtent(const Box& box);
Aabb BoundsOf(const Box& box);
Aabb BoundsOf(const Sphere& sphere);

// A hit along a ray of unit direction: distance from the origin and the surface normal there.
struct RayHit {
  float distance = 0;
  Vector3 normal;
  Vector2 textureCoord;
  int triangle = -1;
};

// The inverse of a ray direction's component made finite: an axis the ray runs along gets a huge
// inverse instead of an infinite one, so a ray on a box face's plane gives 0 there rather than
// not-a-number, and slab tests need no branches.
inline float FiniteInverse(float inverse) {
  constexpr float kHuge = 1e30f;
  return std::isinf(inverse) ? std::copysign(kHuge, inverse) : inverse;
}

// Whether a ray (given by the inverse of its direction) meets `bounds` within [0, maxDistance], and
// where it enters them (0 from inside). Exact where a ray runs along a face, so a shape's own test
// follows only where it can meet the shape. Inline: a ray asks it of every shape it comes near.
inline bool RayEntersBounds(const Aabb& b, Vector3 origin, Vector3 inverse, float maxDistance, float& entry) {
  float near = 0, far = maxDistance;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {inverse.x, inverse.y, inverse.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    float t1 = (lo[i] - o[i]) * d[i], t2 = (hi[i] - o[i]) * d[i];
    if (std::isnan(t1) || std::isnan(t2)) {  // along a face plane: inside the slab or not
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return false;
  }
  entry = near;
  return true;
}
inline bool RayMeetsBounds(const Aabb& bounds, Vector3 origin, Vector3 inverse, float maxDistance) {
  float entry = 0;
  return RayEntersBounds(bounds, origin, inverse, maxDistance, entry);
}
// None when the origin lies inside the shape.
std::optional<RayHit> RayBox(const Box& box, const Vector3& origin, const Vector3& direction, float maxDistance);
std::optional<RayHit> RaySphere(const Sphere& sphere, const Vector3& origin, const Vector3& direction, float maxDistance);
// Triangles count from either side; the normal faces the ray.
std::optional<RayHit> RayMesh(const Mesh& mesh, const Pose& pose, const Vector3& origin, const Vector3& direction, float maxDistance);

// Overlap tests (touching counts) with a contact point on success.
bool BoxesMeet(const Box& a, const Box& b);  // for a caller that needs no point
// `boundsA` and `boundsB`: the boxes' world bounds, which the caller holds already.
std::optional<Vector3> BoxBox(const Box& a, const Box& b, const Aabb& boundsA, const Aabb& boundsB);
std::optional<Vector3> BoxSphere(const Box& box, const Sphere& sphere);
std::optional<Vector3> SphereSphere(const Sphere& a, const Sphere& b);

}  // namespace engine::physics3d
