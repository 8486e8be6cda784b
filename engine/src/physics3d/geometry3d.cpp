#include "geometry3d.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine::physics3d {

namespace {

constexpr float kTouch = 1e-5f;  // shapes this close count as touching
// The other two of three axes, in turn.
constexpr std::size_t kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// The point of the box nearest to `p`.
Vector3 Closest(const Box& box, Vector3 p) {
  const Vector3 d = p - box.center;
  Vector3 q = box.center;
  for (int i = 0; i < 3; ++i) {
    const float h = Component(box.half, i);
    q = q + box.axes[static_cast<std::size_t>(i)] * std::clamp(Vector3::Dot(d, box.axes[static_cast<std::size_t>(i)]), -h, h);
  }
  return q;
}

// Half the box's extent along `axis`.
float Reach(const Box& box, Vector3 axis) {
  float r = 0;
  for (int i = 0; i < 3; ++i)
    r += Component(box.half, i) * std::fabs(Vector3::Dot(box.axes[static_cast<std::size_t>(i)], axis));
  return r;
}

}  // namespace

Vector3 Pose::ToLocal(Vector3 world) const {
  const Vector3 turned = Quaternion::Inverse(rotation) * (world - position);
  return {turned.x / scale.x, turned.y / scale.y, turned.z / scale.z};
}

Box PlaceBox(const Pose& pose, Vector3 center, Vector3 size) {
  Box box;
  box.center = pose.ToWorld(center);
  box.axes = {pose.rotation * Vector3{1, 0, 0}, pose.rotation * Vector3{0, 1, 0}, pose.rotation * Vector3{0, 0, 1}};
  box.half = Abs(size * pose.scale) * 0.5f;
  return box;
}

Sphere PlaceSphere(const Pose& pose, Vector3 center, float radius) {
  const Vector3 s = Abs(pose.scale);
  return {pose.ToWorld(center), std::fabs(radius) * std::max({s.x, s.y, s.z})};
}

Vector3 HalfExtent(const Box& box) { return {Reach(box, {1, 0, 0}), Reach(box, {0, 1, 0}), Reach(box, {0, 0, 1})}; }

Aabb BoundsOf(const Box& box) {
  const Vector3 reach = HalfExtent(box);
  return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(const Sphere& sphere) {
  const Vector3 r{sphere.radius, sphere.radius, sphere.radius};
  return {sphere.center - r, sphere.center + r};
}

std::optional<RayHit> RayBox(const Box& box, const Vector3& origin, const Vector3& direction, float maxDistance) {
  const Vector3 rel = origin - box.center;
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = -1;
  float enterSign = 1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const Vector3& axis = box.axes[static_cast<std::size_t>(i)];
    const float o = Vector3::Dot(rel, axis), d = Vector3::Dot(direction, axis), h = Component(box.half, i);
    if (std::fabs(o) > h) inside = false;
    if (std::fabs(d) < 1e-12f) {
      if (std::fabs(o) > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o) / d, t2 = (h - o) / d;
    float sign = -1;  // entering through the face at -h
    if (t1 > t2) std::swap(t1, t2), sign = 1;
    if (t1 > enter) enter = t1, enterAxis = i, enterSign = sign;
    leave = std::min(leave, t2);
  }
  if (inside || enterAxis < 0 || enter > leave || enter < 0 || enter > maxDistance) return std::nullopt;
  return RayHit{enter, box.axes[static_cast<std::size_t>(enterAxis)] * enterSign, {}, -1};
}

std::optional<RayHit> RaySphere(const Sphere& s, const Vector3& origin, const Vector3& direction, float maxDistance) {
  const Vector3 rel = origin - s.center;
  const float c = rel.sqrMagnitude() - s.radius * s.radius;
  if (c < 0) return std::nullopt;  // starts inside
  const float b = Vector3::Dot(rel, direction);
  const float disc = b * b - c;
  if (b > 0 || disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  return RayHit{t, ((origin + direction * t) - s.center).normalized(), {}, -1};
}

std::optional<RayHit> RayMesh(const Mesh& mesh, const Pose& pose, const Vector3& origin, const Vector3& direction, float maxDistance) {
  // In the mesh's own space the ray keeps its parameter: a point at t is the world point at t.
  const Vector3 o = pose.ToLocal(origin);
  const Vector3 d = pose.ToLocal(origin + direction) - o;
  const auto& v = mesh.vertices();
  const auto& tris = mesh.triangles();
  std::optional<RayHit> best;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(tris[i])], b = v[static_cast<std::size_t>(tris[i + 1])],
                  c = v[static_cast<std::size_t>(tris[i + 2])];
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    const float inv = 1 / det;
    const Vector3 s = o - a;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1) continue;
    const Vector3 q = Vector3::Cross(s, e1);
    const float w = Vector3::Dot(d, q) * inv;
    if (w < 0 || u + w > 1) continue;
    const float t = Vector3::Dot(e2, q) * inv;
    if (t < 0 || t > maxDistance || (best && t >= best->distance)) continue;
    RayHit hit{t, {}, {}, static_cast<int>(i / 3)};
    if (mesh.uv.size() == v.size()) {
      const auto& uv = mesh.uv;
      hit.textureCoord = uv[static_cast<std::size_t>(tris[i])] * (1 - u - w) + uv[static_cast<std::size_t>(tris[i + 1])] * u +
                         uv[static_cast<std::size_t>(tris[i + 2])] * w;
    }
    // A normal goes through the inverse scale.
    const Vector3 n = Vector3::Cross(e1, e2);
    const Vector3 world = (pose.rotation * Vector3{n.x / pose.scale.x, n.y / pose.scale.y, n.z / pose.scale.z}).normalized();
    hit.normal = Vector3::Dot(world, direction) > 0 ? -world : world;
    best = hit;
  }
  return best;
}

namespace {

// Boxes that share an axis exactly, as two turned about the vertical only: one of `b`'s axes has
// two zeros in `a`'s frame, and `b`'s other two axes have a zero where it has not. Each crossing
// of their edges is then nothing or a face axis again, so the face axes alone decide.
bool SharesAnAxis(const std::array<Vector3, 3>& inA) {
  for (std::size_t l = 0; l < 3; ++l) {
    const Vector3 v = inA[l];
    const int k = v.y == 0 && v.z == 0 ? 0 : v.x == 0 && v.z == 0 ? 1 : v.x == 0 && v.y == 0 ? 2 : -1;
    if (k >= 0 && Component(inA[kNext[l]], k) == 0 && Component(inA[kAfter[l]], k) == 0) return true;
  }
  return false;
}

// The nine crossings of an edge of each box, given `b`'s axes in `a`'s frame.
bool EdgesMeet(const Box& a, const Box& b, Vector3 t, const std::array<Vector3, 3>& inA) {
  float r[3][3], absR[3][3];
  const float ha[3] = {a.half.x, a.half.y, a.half.z}, hb[3] = {b.half.x, b.half.y, b.half.z}, tt[3] = {t.x, t.y, t.z};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      r[i][j] = Component(inA[j], static_cast<int>(i));
      absR[i][j] = std::fabs(r[i][j]);
    }
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t i1 = kNext[i], i2 = kAfter[i];
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t j1 = kNext[j], j2 = kAfter[j];
      const float reach = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float apart = std::fabs(tt[i2] * r[i1][j] - tt[i1] * r[i2][j]);
      if (apart <= reach) continue;  // overlapping on this axis whatever its length: spare the root
      const float length = Vector3::Cross(a.axes[i], b.axes[j]).magnitude();
      if (length < 1e-6f) continue;  // parallel edges: the face axes decide
      if (apart > reach + kTouch * length) return false;
    }
  }
  return true;
}

// Inlined, like the two below: a step asks it of every pair of boxes whose bounds overlap.
[[gnu::always_inline]] inline Vector3 InFrame(const Box& box, Vector3 v) {
  return {Vector3::Dot(v, box.axes[0]), Vector3::Dot(v, box.axes[1]), Vector3::Dot(v, box.axes[2])};
}

// Turned about the vertical only: its up axis straight up and the others level, exactly, as a turn
// about y alone leaves them. Most boxes in a scene stand so. Read as bits (a zero of either sign has
// none but its sign bit), one test covers the four components in place of a branch for each.
[[gnu::always_inline]] inline bool Upright(const Box& box) {
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return ((bits(box.axes[0].y) | bits(box.axes[2].y) | bits(box.axes[1].x) | bits(box.axes[1].z)) & 0x7fffffffu) == 0;
}

// Two upright boxes share their up axis (see SharesAnAxis). These are the face tests below with the
// zeros of the turn between them left out, which changes none of the sums.
[[gnu::always_inline]] inline bool UprightBoxesMeet(const Box& a, const Box& b) {
  const Vector3 t = InFrame(a, b.center - a.center);
  const Vector3 &a0 = a.axes[0], &a2 = a.axes[2], &b0 = b.axes[0], &b2 = b.axes[2];
  const float r00 = b0.x * a0.x + b0.z * a0.z, r02 = b2.x * a0.x + b2.z * a0.z;
  const float r20 = b0.x * a2.x + b0.z * a2.z, r22 = b2.x * a2.x + b2.z * a2.z;
  const float r11 = b.axes[1].y * a.axes[1].y;
  const float s00 = std::fabs(r00), s02 = std::fabs(r02), s20 = std::fabs(r20), s22 = std::fabs(r22), s11 = std::fabs(r11);
  const Vector3 ha = a.half, hb = b.half;
  return std::fabs(t.x) <= ha.x + s00 * hb.x + s02 * hb.z + kTouch && std::fabs(t.y) <= ha.y + s11 * hb.y + kTouch &&
         std::fabs(t.z) <= ha.z + s20 * hb.x + s22 * hb.z + kTouch &&
         std::fabs(t.x * r00 + t.z * r20) <= hb.x + ha.x * s00 + ha.z * s20 + kTouch &&
         std::fabs(t.y * r11) <= hb.y + ha.y * s11 + kTouch &&
         std::fabs(t.x * r02 + t.z * r22) <= hb.z + ha.x * s02 + ha.z * s22 + kTouch;
}

// Separating axes worked in `a`'s frame: its three face normals, `b`'s three, and the nine
// crossings of an edge of each; each test is the plain one scaled by the length of its axis.
// Out of line, so that the upright pairs' path works none of its products first.
[[gnu::noinline]] bool TurnedBoxesMeet(const Box& a, const Box& b) {
  const Vector3 t = InFrame(a, b.center - a.center);
  const std::array<Vector3, 3> inA{InFrame(a, b.axes[0]), InFrame(a, b.axes[1]), InFrame(a, b.axes[2])};
  const Vector3 abs0 = Abs(inA[0]), abs1 = Abs(inA[1]), abs2 = Abs(inA[2]);
  // Along a's axes: its half sizes and b's reach along each.
  const Vector3 reachA = a.half + abs0 * b.half.x + abs1 * b.half.y + abs2 * b.half.z;
  const Vector3 apartA = Abs(t);
  if (apartA.x > reachA.x + kTouch || apartA.y > reachA.y + kTouch || apartA.z > reachA.z + kTouch) return false;
  const auto apartAlongB = [&](const Vector3& axis, float half, const Vector3& absAxis) {
    return std::fabs(Vector3::Dot(t, axis)) > half + a.half.x * absAxis.x + a.half.y * absAxis.y + a.half.z * absAxis.z + kTouch;
  };
  if (apartAlongB(inA[0], b.half.x, abs0) || apartAlongB(inA[1], b.half.y, abs1) || apartAlongB(inA[2], b.half.z, abs2))
    return false;
  return SharesAnAxis(inA) || EdgesMeet(a, b, t, inA);
}

}  // namespace

bool BoxesMeet(const Box& a, const Box& b) {
  if (Upright(a) && Upright(b)) return UprightBoxesMeet(a, b);
  return TurnedBoxesMeet(a, b);
}

std::optional<Vector3> BoxBox(const Box& a, const Box& b, const Aabb& boundsA, const Aabb& boundsB) {
  if (!BoxesMeet(a, b)) return std::nullopt;
  // The middle of where their world bounds overlap, brought onto each box: a point of the contact.
  const Vector3 middle = (Max(boundsA.min, boundsB.min) + Min(boundsA.max, boundsB.max)) * 0.5f;
  return (Closest(a, middle) + Closest(b, middle)) * 0.5f;
}

std::optional<Vector3> BoxSphere(const Box& box, const Sphere& sphere) {
  const Vector3 q = Closest(box, sphere.center);
  if ((q - sphere.center).magnitude() > sphere.radius + kTouch) return std::nullopt;
  return q;
}

std::optional<Vector3> SphereSphere(const Sphere& a, const Sphere& b) {
  const Vector3 d = b.center - a.center;
  const float distance = d.magnitude();
  if (distance > a.radius + b.radius + kTouch) return std::nullopt;
  if (distance < 1e-6f) return a.center;
  return a.center + d * (a.radius / distance);
}

}  // namespace engine::physics3d
