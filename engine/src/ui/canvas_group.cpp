/*
 * Combines the CanvasGroup settings of an object and its ancestors: alphas multiply, so 0.5 under
 * 0.5 gives 0.25, while each flag must hold in every group that counts.
 */
#include "engine/ui/canvas_group.hpp"

namespace engine {
namespace {

// Visits the groups that count for the object, nearest first, until the visitor says stop.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>();
    if (!group) continue;
    // Visited before the stop, as a group that ignores its parents still counts itself.
    if (!visit(*group) || group->ignoreParentGroups) return;
  }
}

}  // namespace

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    alpha *= group.alpha;
    return true;
  });
  return alpha;
}

bool GroupInteractable(const GameObject& object) {
  bool interactable = true;
  // The assigned value also answers the visitor: the first false ends the walk, so no group
  // further up can overwrite it.
  ForEachGroup(object, [&](const CanvasGroup& group) { return interactable = group.interactable; });
  return interactable;
}

bool GroupBlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
