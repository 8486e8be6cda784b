/*
 * Holds a mesh's vertices, triangles, normals and bounds. Set vertices before triangles, because
 * the indices are checked against the vertices present. Neither setter updates the normals, so
 * call RecalculateNormals after them.
 */
#include "engine/render/mesh.hpp"

#include <cmath>

#include "engine/core/run.hpp"

namespace engine {
namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vector3 Normalised(Vector3 v) {
  const float length = v.magnitude();
  return length > 0 ? v * (1 / length) : Vector3{};
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  bool valid = triangles.size() % 3 == 0;
  for (int index : triangles) valid = valid && index >= 0 && static_cast<std::size_t>(index) < vertices_.size();
  // A refused list leaves the previous triangles in place.
  if (!valid) {
    if (Run* run = Run::CurrentOrNull())
      run->LogError("Mesh " + name + ": triangles need three indices each, every one naming a vertex");
    return false;
  }
  triangles_ = std::move(triangles);
  return true;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = static_cast<std::size_t>(triangles_[i]), b = static_cast<std::size_t>(triangles_[i + 1]),
               c = static_cast<std::size_t>(triangles_[i + 2]);
    // The cross product's length is twice the triangle's area, so larger faces weigh more: legs of
    // 1 along x and y add (0, 0, 1), legs of 2 add (0, 0, 4).
    const Vector3 face = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    for (std::size_t v : {a, b, c}) sums[v] = sums[v] + face;
  }
  // A vertex in no triangle ends with a zero normal.
  for (Vector3& n : sums) n = Normalised(n);
  normals_ = std::move(sums);
}

void Mesh::RecalculateBounds() { bounds_ = Bounds::Enclosing(vertices_); }

}  // namespace engine
