/*
 * Finds the nearest object along a ray, or under a screen point by way of the main camera, giving
 * null when there is no camera or no hit.
 */
#include "engine/input/pointer_picking.hpp"

namespace engine {

GameObject* PointerPicking::Pick(Vector2 screen) const {
  const Camera* camera = Camera::main();
  return camera ? Pick(camera->ScreenPointToRay(screen)) : nullptr;
}

GameObject* PointerPicking::Pick(const Ray& ray) const {
  std::optional<PointerHit> nearest;
  for (const auto& picker : pickers_) {
    const auto hit = picker(ray);
    // On equal distances the earlier picker wins.
    if (hit && hit->object && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest ? nearest->object : nullptr;
}

}  // namespace engine
