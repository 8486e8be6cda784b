#pragma once
// The pure geometry under the 3-D physics: world shapes, ray tests and overlap tests.
#include <array>
#include <optional>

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
};

Box PlaceBox(const Pose& pose, Vector3 center, Vector3 size);
Sphere PlaceSphere(const Pose& pose, Vector3 center, float radius);
Aabb BoundsOf(const Box& box);
Aabb BoundsOf(const Sphere& sphere);

// A hit along a ray of unit direction: distance from the origin and the surface normal there.
struct RayHit {
  float distance = 0;
  Vector3 normal;
  Vector2 textureCoord;
  int triangle = -1;
};

bool RayMeetsBounds(const Aabb& bounds, Vector3 origin, Vector3 inverseDirection, float maxDistance);
// None when the origin lies inside the shape.
std::optional<RayHit> RayBox(const Box& box, Vector3 origin, Vector3 direction, float maxDistance);
std::optional<RayHit> RaySphere(const Sphere& sphere, Vector3 origin, Vector3 direction, float maxDistance);
// Triangles count from either side; the normal faces the ray.
std::optional<RayHit> RayMesh(const Mesh& mesh, const Pose& pose, Vector3 origin, Vector3 direction, float maxDistance);

// Overlap tests (touching counts) with a contact point on success.
std::optional<Vector3> BoxBox(const Box& a, const Box& b);
std::optional<Vector3> BoxSphere(const Box& box, const Sphere& sphere);
std::optional<Vector3> SphereSphere(const Sphere& a, const Sphere& b);

}  // namespace engine::physics3d
