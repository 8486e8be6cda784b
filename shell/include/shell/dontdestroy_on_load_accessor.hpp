#pragma once
// Gives access to the objects that survive scene loads: it sits among them itself.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/static.hpp"

class DontdestroyOnLoadAccessor : public engine::Script<DontdestroyOnLoadAccessor> {
 public:
  inline static engine::Static<engine::Ref<DontdestroyOnLoadAccessor>> _instance;
  static engine::Ref<DontdestroyOnLoadAccessor> Instance() { return *_instance; }

  void Awake() override;
  // The roots of the scene that holds this object: every root that survives scene loads.
  std::vector<engine::Ref<engine::GameObject>> GetAllRootsOfDontDestroyOnLoad() const;

  static void Describe(engine::ClassBuilder<DontdestroyOnLoadAccessor>& c) { c.Name("DontdestroyOnLoadAccessor"); }
};
