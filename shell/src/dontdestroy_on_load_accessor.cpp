/*
 * Lists the root objects that survive scene loads. Awake makes the first instance persistent, so
 * the roots of its own scene are that list; later copies remove themselves.
 */
#include "shell/dontdestroy_on_load_accessor.hpp"

#include "engine/core/run.hpp"

void DontdestroyOnLoadAccessor::Awake() {
  if (*_instance) {
    engine::run().Destroy(*this);
    return;
  }
  gameObject().name = "DontdestroyOnLoadAccessor";
  _instance = this;
  engine::run().DontDestroyOnLoad(gameObject());
}

std::vector<engine::Ref<engine::GameObject>> DontdestroyOnLoadAccessor::GetAllRootsOfDontDestroyOnLoad() const {
  std::vector<engine::Ref<engine::GameObject>> roots;
  for (auto* root : gameObject().scene().GetRootGameObjects()) roots.emplace_back(root);
  return roots;
}
