#pragma once
// A body of the 3-D physics: each fixed step it starts from its object's transform; a dynamic body
// then moves by its velocity under gravity, forces and drag and writes the transform back. A
// kinematic body is moved by its transform only. Bodies do not push one another.
#include "engine/core/behaviour.hpp"
#include "engine/physics3d/physics3d_types.hpp"

namespace engine {

class Rigidbody : public Script<Rigidbody> {
 public:
  Rigidbody();
  static void Describe(ClassBuilder<Rigidbody>& c);

  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0;  // per second; the velocity is divided by (1 + drag·dt) each step
  float mass = 1;  // > 0; a mass at or below 0 counts as 1
  Vector3 velocity;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

 private:
  friend class PhysicsWorld3D;
  Vector3 acceleration_;  // from Force and Acceleration since the last step
};

}  // namespace engine
