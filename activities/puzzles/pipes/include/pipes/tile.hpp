#pragma once
// A pipe tile as the child sees it: it pops in at the start, turns a quarter when tapped, lights
// up while the flow reaches it and, once the level is solved, falls off unless it carries flow.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics2d/physics2d_body.hpp"

namespace pipes {

class Tile : public engine::Script<Tile> {
 public:
  static constexpr float kFallFloor = -20;

  inline static engine::Static<float> movSpeed{15};

  bool isFixed = false;
  bool rotating = false;
  float rotation = 0, targetZ = 0;
  float rotationSpeed = 900;  // degrees a second: a quarter turn in 0.1 s
  engine::SpriteRef normalSprite, highlitedSprite, currentSprite;
  bool startOrGoalTile = false;
  bool scaleAnim = false;  // popping in now
  float randomTime = 0, timer = 0;
  engine::Ref<engine::Rigidbody2D> rb;
  // Level data only.
  std::string type;
  bool isBadTile = false, isRotatable = true;
  int row = 0, column = 0;

  bool connected() const { return connected_; }
  void SetConnected(bool value);  // swaps the sprite

  void Awake() override;
  void Update() override;

  void BeginRotation();

  static void Describe(engine::ClassBuilder<Tile>& c) { c.Name("Tile").Method("BeginRotation", &Tile::BeginRotation); }

 private:
  void Turn(float dt);
  void PopIn(float dt);
  void Fall();
  bool connected_ = false;
  bool madeTrigger_ = false;  // by the first Fall after the solve
};

}  // namespace pipes
