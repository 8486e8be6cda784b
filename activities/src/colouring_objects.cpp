#include "activities/colouring_objects.hpp"

#include <memory>
#include <string>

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
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

void BuildColouringObject(const ColouringObject& row, engine::GameObject& root) {
  root.AddComponent<engine::BoxCollider>().SetEnabled(false);
  auto& model = root.scene().CreateObject(std::string(row.name) + "Mesh", root);
  auto mesh = ModelMesh(row.name);
  if (row.model == ColouringModel::Skinned) {
    model.AddComponent<engine::SkinnedMeshRenderer>().sharedMesh = mesh;
    return;
  }
  model.AddComponent<engine::MeshFilter>().mesh = mesh;
  model.AddComponent<engine::MeshRenderer>();
}

}  // namespace

void AddColouringObjects(engine::BuildList& list) {
  for (const auto& row : kColouringObjects)
    list.AddBundledTemplate(std::string(row.name), [row](engine::GameObject& root) { BuildColouringObject(row, root); });
}

}  // namespace activities
