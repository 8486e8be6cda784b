#pragma once
// Meshes as data (vertices, texture coordinates, triangles, normals, bounds) and the component that
// gives an object its mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.hpp"
#include "engine/core/vector.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class Mesh {
 public:
  std::string name;
  std::vector<Vector2> uv;  // one per vertex where used

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // The bounds follow the vertices, as they do when a mesh's vertices are replaced.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<int>& triangles() const { return triangles_; }
  // Three indices a triangle. False, with an error line and the triangles as they were, when the
  // count is no multiple of three or an index names no vertex.
  bool SetTriangles(std::vector<int> triangles);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
  // Each vertex's normal: the normalised sum of its triangles' face normals, a triangle's front
  // being the side from which its corners run clockwise.
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector3> normals_;
  Bounds bounds_;
};

using MeshRef = std::shared_ptr<Mesh>;

class MeshFilter : public Component {
 public:
  MeshRef mesh;
};

}  // namespace engine
