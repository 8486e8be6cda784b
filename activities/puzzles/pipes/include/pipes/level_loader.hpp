#pragma once
// Every level scene's driver: the camera's colour and the level's set-up at start, the
// persistent GameManager's tap handling each frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"

namespace pipes {

class LevelLoader : public engine::Script<LevelLoader> {
 public:
  engine::Color cameraColor;

  void Start() override;
  void Update() override;
  // A level torn down while paused (the app's own navigation, a deep link) starts game time again.
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<LevelLoader>& c) { c.Name("LevelLoader"); }
};

}  // namespace pipes
