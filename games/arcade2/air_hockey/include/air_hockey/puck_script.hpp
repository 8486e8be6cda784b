#pragma once
// The puck: speed limit, goals, and the serves after a goal or a trip off the table.
#include "engine/core/behaviour.hpp"
#include "engine/physics2d/physics2d_body.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui_image.hpp"

namespace AirHockey {

class PuckScript : public engine::Script<PuckScript> {
 public:
  inline static engine::Static<engine::Ref<PuckScript>> instance;
  // A goal is pending: the puck is hidden and waits for its serve.
  inline static engine::Static<bool> wasGoal;

  // Where a puck counts as off the table.
  static constexpr float kOutBelow = -7.9f, kOutAbove = 7.5f, kOutLeft = -5, kOutRight = 5;
  static constexpr float kServeY = 1.3f;
  static constexpr double kServeDelay = 1;  // seconds of real time

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Color puck;
  float maxSpeed = 20;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void PuckReset();
  void Retry();
  void SetGoal();
  void Reset();

  engine::Routine ResetPuck(bool didAIScore);
  engine::Routine PuckOutOfBounds();

  static void Describe(engine::ClassBuilder<PuckScript>& c) {
    c.Name("PuckScript")
        .Method("PuckReset", &PuckScript::PuckReset)
        .Method("Retry", &PuckScript::Retry)
        .Method("SetGoal", &PuckScript::SetGoal)
        .Method("Reset", &PuckScript::Reset);
  }

 private:
  void SetAlpha(float alpha);
  void PlaceAt(engine::Vector2 point);
  bool OffTheTable() const;

  engine::Ref<engine::Image> sprite_;
};

}  // namespace AirHockey
