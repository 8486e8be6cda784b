#pragma once
// Loads one fixed scene, from a control.
#include "engine/core/behaviour.hpp"

class SceneLoader : public engine::Script<SceneLoader> {
 public:
  void NextScene();

  static void Describe(engine::ClassBuilder<SceneLoader>& c) {
    c.Name("SceneLoader").Method("NextScene", &SceneLoader::NextScene);
  }
};
