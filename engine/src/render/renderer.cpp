/*
 * Places a renderer's local box in the world and manages its material slots, shared or owned.
 * materials_ and own_ run in parallel, one flag per slot, and the setters here keep their sizes
 * equal. Reading through material() or materials() goes to OwnCopy, which clones a shared material
 * on first access, so that later edits stay with this renderer.
 */
#include "engine/render/renderer.hpp"

#include <cmath>

#include "engine/core/run.hpp"
#include "engine/render/display.hpp"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace

Bounds WorldBounds(const Transform& transform, const Bounds& local) {
  // The transform is affine, so the box's centre and its three half-axes carry it whole.
  const Vector3 center = transform.TransformPoint(local.center);
  const Vector3 x = transform.TransformPoint(local.center + Vector3{local.extents.x, 0, 0}) - center;
  const Vector3 y = transform.TransformPoint(local.center + Vector3{0, local.extents.y, 0}) - center;
  const Vector3 z = transform.TransformPoint(local.center + Vector3{0, 0, local.extents.z}) - center;
  // Absolute values make the sum independent of which way each half-axis points: (1, 2, 0), (-2,
  // 1, 0) and (0, 0, 1) give extents (3, 3, 1).
  return {center, Abs(x) + Abs(y) + Abs(z)};
}

void Renderer::SetSharedMaterial(MaterialRef material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    own_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  own_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> materials) {
  // Sized before the move below takes the argument's contents.
  own_.assign(materials.size(), false);
  materials_ = std::move(materials);
}

MaterialRef Renderer::OwnCopy(std::size_t slot) {
  if (!materials_[slot]) return nullptr;
  if (!own_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
    own_[slot] = true;
  }
  return materials_[slot];
}

MaterialRef Renderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

void Renderer::SetMaterial(MaterialRef material) {
  SetSharedMaterial(std::move(material));
  // SetSharedMaterial has just cleared this flag; setting it lets material() return the given
  // material without cloning it.
  own_.front() = true;
}

std::vector<MaterialRef> Renderer::materials() {
  for (std::size_t slot = 0; slot < materials_.size(); ++slot) OwnCopy(slot);
  return materials_;
}

Bounds Renderer::bounds() const { return WorldBounds(transform(), localBounds()); }

bool Renderer::isVisible() const { return Run::Current().display().IsVisible(*this); }

Bounds MeshRenderer::localBounds() const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  return filter && filter->mesh ? filter->mesh->bounds() : Bounds{};
}

Bounds SkinnedMeshRenderer::localBounds() const { return sharedMesh ? sharedMesh->bounds() : Bounds{}; }

}  // namespace engine
