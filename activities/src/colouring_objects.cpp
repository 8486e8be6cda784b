/*
 * Registers a bundled template for each row of kColouringObjects and builds the object when the
 * template's builder runs. The row's model kind decides the parts: one skinned or one rigid
 * renderer with a painter beside it, or one of each under a single SkinRenderCodeArray on the
 * root. Each painter gets a new watermark texture, and each renderer a mesh and material of its
 * own.
 */
#include "activities/colouring_objects.hpp"

#include <memory>
#include <string>
#include <type_traits>

#include "activities/colouring/page_content.hpp"
#include "activities/colouring/page_painters.hpp"

#include "engine/physics3d/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace activities {

namespace {

// A unit square facing the camera, with the texture coordinates the painted page maps onto.
engine::MeshRef ModelMesh(std::string_view name) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::string(name);
  mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  // Follows the order of the vertices: bottom left, top left, top right, bottom right. Reordering
  // one list alone would turn or mirror the page.
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

engine::MaterialRef ModelMaterial(std::string_view name) {
  auto material = std::make_shared<engine::Material>(engine::Shader{"Model/Painted", {"_MainTex"}});
  material->name = std::string(name);
  return material;
}

template <class Renderer>
Renderer& AddRenderer(engine::GameObject& part, std::string_view name) {
  auto& renderer = part.AddComponent<Renderer>();
  // A skinned renderer holds its mesh itself, while a MeshRenderer draws the one in the MeshFilter
  // beside it.
  if constexpr (std::is_same_v<Renderer, engine::SkinnedMeshRenderer>) renderer.sharedMesh = ModelMesh(name);
  else part.AddComponent<engine::MeshFilter>().mesh = ModelMesh(name);
  // SkinRenderCodeArray passes over a renderer without a shared material, so the page would not
  // show if this were left out.
  renderer.SetSharedMaterial(ModelMaterial(name));
  return renderer;
}

void BuildColouringObject(const ColouringObject& row, engine::GameObject& root) {
  root.AddComponent<engine::BoxCollider>().SetEnabled(false);
  const std::string name(row.name);
  auto& model = root.scene().CreateObject(name + "Mesh", root);
  switch (row.model) {
    case ColouringModel::Skinned:
      AddRenderer<engine::SkinnedMeshRenderer>(model, name);
      model.AddComponent<SkinRenderCode>().background1 = colouring::Watermark();
      return;
    case ColouringModel::Rigid:
      AddRenderer<engine::MeshRenderer>(model, name);
      model.AddComponent<MeshRenderCode>().background1 = colouring::Watermark();
      return;
    case ColouringModel::Parts: break;
  }
  auto& body = AddRenderer<engine::SkinnedMeshRenderer>(model, name);
  auto& part = AddRenderer<engine::MeshRenderer>(root.scene().CreateObject(name + "Part", root), name);
  auto& painter = root.AddComponent<SkinRenderCodeArray>();
  painter.background1 = colouring::Watermark();
  painter.skinRend.push_back(body);
  painter.meshRend.push_back(part);
}

}  // namespace

void AddColouringObjects(engine::BuildList& list) {
  // The builder captures its row by copy, so it does not depend on the loop's reference when it
  // runs.
  for (const auto& row : kColouringObjects)
    list.AddBundledTemplate(std::string(row.name), [row](engine::GameObject& root) { BuildColouringObject(row, root); });
}

}  // namespace activities
