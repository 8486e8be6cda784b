#pragma once
// The second splash mechanism: raises its image to opaque, shows a loading animation and loads a
// scene by build index. In the first scene it does so by itself, after two seconds.
#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui_image.hpp"

class SceneSwitcher : public engine::Script<SceneSwitcher> {
 public:
  inline static engine::Static<engine::Ref<SceneSwitcher>> Instance;  // the switcher that started last

  engine::Ref<engine::GameObject> LoadingImg;  // hidden until the load starts
  engine::Ref<engine::Image> Img;              // the image on the switcher's own object
  engine::Ref<engine::Image> LoadingAnim;      // the image on LoadingImg

  void Start() override;
  void ToNextScene(int sceneId);

  static void Describe(engine::ClassBuilder<SceneSwitcher>& c) {
    c.Name("SceneSwitcher").Method("ToNextScene", &SceneSwitcher::ToNextScene);
  }

 private:
  engine::Routine FadeAndLoad(int sceneId);
};
