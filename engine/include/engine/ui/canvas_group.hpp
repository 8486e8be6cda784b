#pragma once
// A group's alpha, interactable and raycast-blocking switches hold for its object and everything
// below it: what a photo shows, and what a finger can press, read them through the hierarchy.
#include "engine/scene/game_object.hpp"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // the groups above this one stop counting
};

// The product of the alphas of the groups on the object and its parents.
float GroupAlpha(const GameObject& object);
// False when any group on the object or its parents is not interactable.
bool GroupInteractable(const GameObject& object);
// False when any group on the object or its parents lets raycasts through.
bool GroupBlocksRaycasts(const GameObject& object);

}  // namespace engine
