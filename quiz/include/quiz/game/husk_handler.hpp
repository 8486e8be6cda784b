#pragma once
// A flake thrown off as the erasure cover is scratched: it plays its particles and, once they have
// lived their start lifetime, goes back to the erasure mode's pool to be thrown again.
#include "engine/core/behaviour.hpp"

namespace PictureQuiz {

class HuskHandler : public engine::Script<HuskHandler> {
 public:
  static void Describe(engine::ClassBuilder<HuskHandler>& c) { c.Name("HuskHandler"); }

  void OnEnable() override;
  void Update() override;

 private:
  double returnAt_ = 0;  // game time
};

}  // namespace PictureQuiz
