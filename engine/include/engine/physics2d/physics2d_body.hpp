#pragma once
// A body the 2-D physics moves: its object's transform follows it after each step, and moving the
// transform moves the body.
#include <cstdint>
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/physics2d/physics2d_types.hpp"

class b2Body;

namespace engine {

class Rigidbody2D : public Script<Rigidbody2D> {
 public:
  Rigidbody2D();
  static void Describe(ClassBuilder<Rigidbody2D>& c);

  BodyType2D bodyType() const { return type_; }
  void SetBodyType(BodyType2D type);
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float mass() const { return mass_; }
  void SetMass(float mass);  // > 0
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // The material of this body's colliders that have none of their own.
  void SetMaterial(PhysicsMaterial2D material);
  const std::optional<PhysicsMaterial2D>& material() const { return material_; }

  Vector2 position() const;
  float rotation() const;  // degrees

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // The next step carries the body to `target` (touching what lies in the way), then its own
  // velocity is back.
  void MovePosition(Vector2 target);
  void MoveRotation(float degrees);

 private:
  friend class PhysicsWorld2D;
  void Changed();  // a setting the world reads at its next sync changed
  BodyType2D type_ = BodyType2D::Dynamic;
  Vector2 velocity_;
  float angularVelocity_ = 0;
  float mass_ = 1;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  std::optional<PhysicsMaterial2D> material_;
  std::optional<Vector2> moveTarget_;
  std::optional<float> rotationTarget_;
  std::uint64_t materialVersion_ = 0;
  b2Body* body_ = nullptr;  // owned by the world
};

}  // namespace engine
