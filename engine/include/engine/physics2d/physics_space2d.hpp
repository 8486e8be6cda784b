#pragma once
// Marks an object whose descendants' 2-D physics runs in its own local XY plane: a scene placed,
// turned about any axis and scaled as a whole (an AR scene on a table) keeps its 2-D geometry,
// since bodies, contacts, rays and carried platforms all work in that plane, not the world's.
#include "engine/core/behaviour.hpp"
#include "engine/physics2d/physics2d.hpp"

namespace engine {

// Positions, velocities, contact points and query results of the shapes below it are in its
// local frame, before its own scale; the world's gravity pulls along its local axes. Shapes in
// different spaces (or one in a space and one in the world's plane) never meet. The marked
// object itself, and what sits on it, stays in the plane around it. The mark holds while the
// component lives, enabled or not.
class PhysicsSpace2D : public Script<PhysicsSpace2D> {
 public:
  static void Describe(ClassBuilder<PhysicsSpace2D>& c);
  void Awake() override;
  // Queries in this space's plane, in its local coordinates.
  PhysicsScene2D physicsScene();
};

}  // namespace engine
