#pragma once
// Colliders of the 3-D physics: a box, a sphere or a triangle mesh placed by the object's transform
// (its world position, rotation and scale). A collider belongs to the body on its object or the
// nearest parent; one without a body stands still as far as the physics knows. The shape is set
// through setters so that the physics re-places a collider only when its shape or placement changed.
#include "engine/core/behaviour.hpp"
#include "engine/physics3d/physics3d_types.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  Rigidbody* attachedRigidbody() const;

 protected:
  Collider();
  // The shape changed: the physics places the collider anew before its next step or query.
  void Reshaped();
  // Leaving the world: every touch of this collider ends now, with its exit callbacks.
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  static void Describe(ClassBuilder<BoxCollider>& c);
  const ClassInfo& Class() const override { return ClassOf<BoxCollider>(); }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(ClassBuilder<SphereCollider>& c);
  const ClassInfo& Class() const override { return ClassOf<SphereCollider>(); }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

// Rays meet its triangles from either side; contacts with other colliders use the box of the
// mesh's bounds, which is all that objects touching a mesh need.
class MeshCollider : public Collider {
 public:
  static void Describe(ClassBuilder<MeshCollider>& c);
  const ClassInfo& Class() const override { return ClassOf<MeshCollider>(); }
  // The mesh's vertices may change while it is set; the physics follows its bounds.
  const MeshRef& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(MeshRef mesh);

 private:
  MeshRef sharedMesh_;
};

}  // namespace engine
