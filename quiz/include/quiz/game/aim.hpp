#pragma once
// The aim of the planks mode: it wanders round the edges of the picture, from each edge to a
// point of the next one in a band next to a corner, so that every plank can come under it.
#include "engine/core/behaviour.hpp"
#include "engine/core/vector.hpp"

namespace PictureQuiz {

class Aim : public engine::Script<Aim> {
 public:
  static void Describe(engine::ClassBuilder<Aim>& c) { c.Name("Aim").Method("SetMovePoint", &Aim::SetMovePoint); }

  enum Side { kBottom = 1, kRight = 2, kTop = 3, kLeft = 4 };

  float speed = 0;  // world units a second
  engine::Vector2 leftBounds, rightBounds;
  engine::Vector3 moveToPoint;
  int currentSide = kRight;
  float sideHalfSizeX = 0, sideHalfSizeY = 0;

  // `aimSpeed` is the quiz settings' speed of the aim.
  void OnStart(engine::Vector2 left, engine::Vector2 right, float aimSpeed);
  // The next target on edge `side`, in the band the table of sides gives for the aim's place.
  void SetMovePoint(int side);
  void Update() override;
};

}  // namespace PictureQuiz
