#pragma once
// A splash: opens the scene `sceneLoad` once `delay` seconds have passed.
#include <string>

#include "engine/core/behaviour.hpp"

class FlashScene : public engine::Script<FlashScene> {
 public:
  std::string sceneLoad = "scene name";  // every scene that holds a FlashScene sets its own
  float delay = 2;

  void Start() override;

  static void Describe(engine::ClassBuilder<FlashScene>& c) { c.Name("FlashScene"); }

 private:
  engine::Routine LoadSceneCo();
};
