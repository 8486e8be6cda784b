#pragma once
// What draws an object: the renderer base (enabled, materials, sorting, world bounds) and the
// renderers of plain and skinned meshes. Materials are shared until a renderer asks for its own.
#include <string>
#include <vector>

#include "engine/core/bounds.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class Renderer : public Component {
 public:
  bool enabled = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  MaterialRef sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(MaterialRef material);
  const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialRef> materials);
  // This renderer's own copy of its first material, made on first use and named "<name>
  // (Instance)", so a change reaches no other renderer that shares the original. None when the
  // renderer has no material.
  MaterialRef material();
  // `material` becomes this renderer's own as it is, without a copy.
  void SetMaterial(MaterialRef material);
  // Own copies of every material, made as `material` makes the first.
  std::vector<MaterialRef> materials();

  // The box in world space that holds what the renderer draws.
  virtual Bounds bounds() const;
  // Enabled, on an active object, and in view of an enabled camera now.
  bool isVisible() const;

 protected:
  // The box in the object's own space; the base has none (a point at the object's origin).
  virtual Bounds localBounds() const { return {}; }

 private:
  friend class Display;
  MaterialRef OwnCopy(std::size_t slot);
  std::vector<MaterialRef> materials_;
  std::vector<bool> own_;  // per slot: the material belongs to this renderer alone
  bool seen_ = false;      // as the last visibility pass found it
};

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
 protected:
  Bounds localBounds() const override;
};

// Draws a mesh deformed by bones; headless, the mesh as it is.
class SkinnedMeshRenderer : public Renderer {
 public:
  MeshRef sharedMesh;

 protected:
  Bounds localBounds() const override;
};

// The world box of `local` as seen through `transform` (rotation and scale included).
Bounds WorldBounds(const Transform& transform, const Bounds& local);

}  // namespace engine
