#pragma once
// What a finger at a screen point touches in the world: the nearest object along the main
// camera's ray over every physics module's picker. 2-D colliders pick today; the 3-D module adds
// its own picker beside them, and the nearer hit of the two wins.
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/camera.hpp"

namespace engine {

struct PointerHit {
  GameObject* object = nullptr;  // valid during the call only
  float distance = 0;            // along the ray
};
using PointerPicker = std::function<std::optional<PointerHit>(const Ray& ray)>;

class PointerPicking {
 public:
  void AddPicker(PointerPicker picker) { pickers_.push_back(std::move(picker)); }
  // The nearest object under `screen` through the main camera; nullptr with no main camera or no hit.
  GameObject* Pick(Vector2 screen) const;
  GameObject* Pick(const Ray& ray) const;

 private:
  std::vector<PointerPicker> pickers_;
};

}  // namespace engine
