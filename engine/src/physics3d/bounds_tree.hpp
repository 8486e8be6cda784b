#pragma once
// The broad phase of the 3-D physics: a bounding-volume tree over the colliders' world boxes, so a
// ray or a search for touching pairs looks only at the colliders near it. A tree rather than a
// uniform grid: one scene holds ground boxes tens of units wide beside items a few centimetres
// across, which no single cell size serves, and a ray walks a tree nearer branch first and drops
// every branch beyond its nearest hit. Leaves keep a fattened box, so a collider that moves a little
// leaves the tree as it is; rotations keep the tree balanced as it grows and shrinks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry3d.hpp"

namespace engine::physics3d {

class BoundsTree {
 public:
  static constexpr int kNone = -1;

  // A new leaf for `item` around `box`; returns its handle.
  int Insert(const Aabb& box, void* item);
  void Remove(int leaf);
  // The leaf's item now lies in `box`, having moved by `displacement`: it is re-inserted (fattened
  // the more in the direction of travel) only once the box has left its fattened one. True then.
  bool Move(int leaf, const Aabb& box, Vector3 displacement);
  const Aabb& FatBox(int leaf) const { return Box(leaf); }

  // visit(item) for every leaf whose fattened box overlaps `box`.
  template <class Visit>
  void Overlapping(const Aabb& box, Visit&& visit) const {
    if (root_ == kNone || !Overlap(Box(root_), box)) return;
    std::vector<int>& stack = Stack();
    int index = root_;
    for (;;) {
      const Node& node = nodes_[static_cast<std::size_t>(index)];
      if (node.left == kNone) {
        visit(items_[static_cast<std::size_t>(index)]);
      } else {
        const bool left = Overlap(Box(node.left), box), right = Overlap(Box(node.right), box);
        if (left && right) stack.push_back(node.right);
        if (left || right) {
          index = left ? node.left : node.right;
          continue;
        }
      }
      if (stack.empty()) return;
      index = stack.back();
      stack.pop_back();
    }
  }

  // visit(item, reach) for every leaf whose fattened box the ray from `origin` (with the inverse
  // of its unit direction) meets within `reach`, nearer branches first; a visit may shorten `reach`
  // (to a hit's distance), and branches entered beyond it are then skipped.
  template <class Visit>
  void AlongRay(Vector3 origin, Vector3 exactInverse, float reach, Visit&& visit) const {
    const Vector3 inverse{Finite(exactInverse.x), Finite(exactInverse.y), Finite(exactInverse.z)};
    float near = 0;
    if (root_ == kNone || !Enters(Box(root_), origin, inverse, reach, near)) return;
    std::vector<Pending>& stack = RayStack();
    int index = root_;
    for (;;) {
      const Node& node = nodes_[static_cast<std::size_t>(index)];
      if (node.left == kNone) {
        visit(items_[static_cast<std::size_t>(index)], reach);
      } else {
        float nearLeft = 0, nearRight = 0;
        const bool left = Enters(Box(node.left), origin, inverse, reach, nearLeft);
        const bool right = Enters(Box(node.right), origin, inverse, reach, nearRight);
        if (left && right) {  // the farther child waits
          const bool leftFirst = nearLeft <= nearRight;
          stack.push_back(leftFirst ? Pending{node.right, nearRight} : Pending{node.left, nearLeft});
          index = leftFirst ? node.left : node.right;
          continue;
        }
        if (left || right) {
          index = left ? node.left : node.right;
          continue;
        }
      }
      do {
        if (stack.empty()) return;
        index = stack.back().node;
        near = stack.back().near;
        stack.pop_back();
      } while (near > reach);
    }
  }

 private:
  // The branch tests below may answer yes where the exact ones answer no, never the other way.
  // An axis the ray runs along gets a huge finite inverse instead of an infinite one, so a ray on
  // a face's plane gives 0 rather than not-a-number there and the tests need no branches.
  static float Finite(float inverse) {
    constexpr float kHuge = 1e30f;
    return std::isinf(inverse) ? std::copysign(kHuge, inverse) : inverse;
  }
  // Forced inline: they are the inner loop of every query.
  [[gnu::always_inline]] static bool Overlap(const Aabb& a, const Aabb& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
           (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
  }
  [[gnu::always_inline]] static bool Enters(const Aabb& b, Vector3 o, Vector3 inv, float reach, float& near) {
    const float x1 = (b.min.x - o.x) * inv.x, x2 = (b.max.x - o.x) * inv.x;
    const float y1 = (b.min.y - o.y) * inv.y, y2 = (b.max.y - o.y) * inv.y;
    const float z1 = (b.min.z - o.z) * inv.z, z2 = (b.max.z - o.z) * inv.z;
    near = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.f));
    const float far = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), reach));
    return near <= far;
  }

  // What queries read, kept small; the rest of a node lies in the arrays beside.
  struct Node {
    Aabb box;  // a leaf's fattened box, or the union of the children's
    int left = kNone, right = kNone;  // none for a leaf
  };
  struct Pending {
    int node;
    float near;
  };

  const Aabb& Box(int index) const { return nodes_[static_cast<std::size_t>(index)].box; }
  Node& At(int index) { return nodes_[static_cast<std::size_t>(index)]; }
  int& Parent(int index) { return parents_[static_cast<std::size_t>(index)]; }  // the next free node while free
  int& Height(int index) { return heights_[static_cast<std::size_t>(index)]; }  // leaves 0
  int Allocate();
  void Free(int index);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int BestSibling(const Aabb& box) const;
  void Refit(int from);
  int Balance(int index);
  int Rotate(int index, int up, int other);
  void ReplaceChild(int parent, int from, int to);

  // Reused between queries so that a query allocates nothing; queries never nest.
  std::vector<int>& Stack() const {
    stack_.clear();
    return stack_;
  }
  std::vector<Pending>& RayStack() const {
    rayStack_.clear();
    return rayStack_;
  }

  std::vector<Node> nodes_;
  std::vector<void*> items_;
  std::vector<int> parents_, heights_;
  int root_ = kNone;
  int free_ = kNone;
  mutable std::vector<int> stack_;
  mutable std::vector<Pending> rayStack_;
};

}  // namespace engine::physics3d
