#pragma once
// Colliders of the 3-D physics: a box, a sphere or a triangle mesh placed by the object's transform
// (its world position, rotation and scale). A collider belongs to the body on its object or the
// nearest parent; one without a body stands still as far as the physics knows.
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
  // Leaving the world: every touch of this collider ends now, with its exit callbacks.
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  static void Describe(ClassBuilder<BoxCollider>& c);
  const ClassInfo& Class() const override { return ClassOf<BoxCollider>(); }
  Vector3 center;
  Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(ClassBuilder<SphereCollider>& c);
  const ClassInfo& Class() const override { return ClassOf<SphereCollider>(); }
  Vector3 center;
  float radius = 0.5f;
};

// Rays meet its triangles from either side; contacts with other colliders use the box of the
// mesh's bounds, which is all that objects touching a mesh need.
class MeshCollider : public Collider {
 public:
  static void Describe(ClassBuilder<MeshCollider>& c);
  const ClassInfo& Class() const override { return ClassOf<MeshCollider>(); }
  MeshRef sharedMesh;
};

}  // namespace engine
