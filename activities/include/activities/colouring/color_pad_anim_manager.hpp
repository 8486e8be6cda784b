#pragma once
// The pencil strip of the painting screen: the chosen pencil stays out, the others that slid out
// of view slide back.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/media/animator.hpp"
#include "engine/scene/game_object.hpp"

namespace ColorPad {

class AnimManager : public engine::Script<AnimManager> {
 public:
  static constexpr float kSlidOutX = -10;

  std::vector<engine::Ref<engine::GameObject>> pencilImage;  // each with its animator
  engine::Ref<engine::Animator> defaultPencil;

  void Start() override;
  void AnimationCheck(int pencilNo);
  void DisableAnimation();

  static void Describe(engine::ClassBuilder<AnimManager>& c) {
    c.Name("AnimManager")
        .Method("AnimationCheck", &AnimManager::AnimationCheck)
        .Method("DisableAnimation", &AnimManager::DisableAnimation);
  }
};

}  // namespace ColorPad
