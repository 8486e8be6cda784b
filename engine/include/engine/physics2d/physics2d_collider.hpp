#pragma once
// Colliders: a shape on the object's own body, on the nearest parent's body, or (with none) on a
// static body that follows the object's transform.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/bounds.hpp"
#include "engine/physics2d/physics2d_types.hpp"

namespace engine {

// Geometry in the collider's own units, before its offset and the transform's scale.
struct Shape2D {
  enum class Kind { Box, Circle, Polygon } kind = Kind::Box;
  Vector2 size{1, 1};
  float radius = 0.5f;
  std::vector<Vector2> points;
};

class Collider2D : public Behaviour {
 public:
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  const std::optional<PhysicsMaterial2D>& material() const { return material_; }
  void SetMaterial(PhysicsMaterial2D material);

  // The body this collider belongs to: on its object or the nearest parent.
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 point);
  virtual Shape2D shape() const = 0;
  // The world box around the shape as it stands now (size, offset, the transform's scale and
  // rotation), tight; in the world's plane at the object's z with no depth, in a turned
  // PhysicsSpace2D around the shape as that turn carries it.
  Bounds bounds() const;

 protected:
  Collider2D();
  void Changed();  // the shape or its settings changed

 private:
  friend class PhysicsWorld2D;
  bool trigger_ = false;
  Vector2 offset_;
  std::optional<PhysicsMaterial2D> material_;
  std::uint64_t version_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(ClassBuilder<BoxCollider2D>& c);
  const ClassInfo& Class() const override { return ClassOf<BoxCollider2D>(); }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);  // both sides > 0
  Shape2D shape() const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(ClassBuilder<CircleCollider2D>& c);
  const ClassInfo& Class() const override { return ClassOf<CircleCollider2D>(); }
  float radius() const { return radius_; }
  void SetRadius(float radius);  // > 0
  Shape2D shape() const override;

 private:
  float radius_ = 0.5f;
};

// A convex polygon of 3 to 8 points (a concave outline collides as its hull).
class PolygonCollider2D : public Collider2D {
 public:
  static constexpr int kMaxPoints = 8;
  static void Describe(ClassBuilder<PolygonCollider2D>& c);
  const ClassInfo& Class() const override { return ClassOf<PolygonCollider2D>(); }
  const std::vector<Vector2>& points() const { return points_; }
  // False (with an error line, the old points kept) for fewer than 3 or more than 8 points or no area.
  bool SetPoints(std::vector<Vector2> points);
  Shape2D shape() const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
