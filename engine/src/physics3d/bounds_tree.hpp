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

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

  // A ray as the trees read it, made once for all of them: its origin and the inverse of its unit
  // direction in every lane.
  struct Ray;

  // visit(item, reach) for every leaf whose fattened box the ray meets within `reach`, nearer
  // boxes first; a visit may shorten `reach` (to a hit's distance), and boxes entered beyond it
  // are then skipped. `reach` is left as the visits made it, so a second tree can be searched on
  // from there. A tree of one leaf visits it untested.
  template <class Visit>
  void AlongRay(const Ray& ray, float& reach, Visit&& visit) const {
    if (root_ == kNone) return;
    if (wideStale_) {  // the wide form is made again only once a ray comes its way
      float nears[4];
      if (!(EntersLanes(RootLanes(), ray, reach, nears) & 1)) return;
      Widen();
    }
    // Each branch searched puts back at most three more than it takes: room enough for the depth.
    Pending* const bottom = RayStack(3 * wideDepth_ + 1);
    Pending* top = bottom;
    *top++ = {wideRoot_, 0};
    while (top != bottom) {
      const Pending next = *--top;
      if (next.near > reach) continue;
      if (next.node < 0) {
        visit(items_[static_cast<std::size_t>(~next.node)], reach);
        continue;
      }
      const WideNode& node = wide_[static_cast<std::size_t>(next.node)];
      float nears[4];
      int entered = EntersLanes(node, ray, reach, nears) & node.lanes;
      // The boxes entered go on the stack farthest first, so the nearest is searched first.
      Pending* const first = top;
      for (; entered; entered &= entered - 1) {
        const int lane = __builtin_ctz(static_cast<unsigned>(entered));
        const Pending p{node.child[lane], nears[lane]};
        Pending* at = top++;
        for (; at != first && at[-1].near < p.near; --at) *at = at[-1];
        *at = p;
      }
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

  // The tree as building goes: each branch's box is kept in `boxes_` beside its two children.
  struct Node {
    int left = kNone, right = kNone;  // none for a leaf
  };

  // What rays read: the same tree with up to four children a branch (its grandchildren, or a
  // child itself where that is a leaf), made again from the tree at the first ray after it
  // changed. Half the depth, and one test meets all four boxes, so a ray takes fewer and
  // better-predicted turns. Per axis one lane a child; `child` a wide branch, or ~leaf.
  struct WideNode {
    alignas(16) float minX[4], minY[4], minZ[4], maxX[4], maxY[4], maxZ[4];
    int child[4];
    int lanes;  // a bit for each child in use
  };
#if defined(__SSE2__)
 public:
  struct Ray {
    __m128 ox, oy, oz, ix, iy, iz;
    Ray(Vector3 o, Vector3 exactInverse) {
      const Vector3 inv{Finite(exactInverse.x), Finite(exactInverse.y), Finite(exactInverse.z)};
      ox = _mm_set1_ps(o.x), oy = _mm_set1_ps(o.y), oz = _mm_set1_ps(o.z);
      ix = _mm_set1_ps(inv.x), iy = _mm_set1_ps(inv.y), iz = _mm_set1_ps(inv.z);
    }
  };

 private:
  // Enters() for the four children at once, bit i for child i, with where the ray enters each;
  // the same arithmetic, so the same answers.
  [[gnu::always_inline]] static int EntersLanes(const WideNode& n, const Ray& r, float reach, float near[4]) {
    const auto slab = [](const float* bound, __m128 from, __m128 inverse) {
      return _mm_mul_ps(_mm_sub_ps(_mm_load_ps(bound), from), inverse);
    };
    const __m128 x1 = slab(n.minX, r.ox, r.ix), x2 = slab(n.maxX, r.ox, r.ix);
    const __m128 y1 = slab(n.minY, r.oy, r.iy), y2 = slab(n.maxY, r.oy, r.iy);
    const __m128 z1 = slab(n.minZ, r.oz, r.iz), z2 = slab(n.maxZ, r.oz, r.iz);
    const __m128 enter = _mm_max_ps(_mm_max_ps(_mm_min_ps(x1, x2), _mm_min_ps(y1, y2)),
                                    _mm_max_ps(_mm_min_ps(z1, z2), _mm_setzero_ps()));
    const __m128 leave = _mm_min_ps(_mm_min_ps(_mm_max_ps(x1, x2), _mm_max_ps(y1, y2)),
                                    _mm_min_ps(_mm_max_ps(z1, z2), _mm_set1_ps(reach)));
    _mm_storeu_ps(near, enter);
    return _mm_movemask_ps(_mm_cmple_ps(enter, leave));
  }
#else
 public:
  struct Ray {
    Vector3 o, inv;
    Ray(Vector3 origin, Vector3 exactInverse)
        : o(origin), inv{Finite(exactInverse.x), Finite(exactInverse.y), Finite(exactInverse.z)} {}
  };

 private:
  [[gnu::always_inline]] static int EntersLanes(const WideNode& n, const Ray& r, float reach, float near[4]) {
    int entered = 0;
    for (int i = 0; i < 4; ++i) {
      const Aabb box{{n.minX[i], n.minY[i], n.minZ[i]}, {n.maxX[i], n.maxY[i], n.maxZ[i]}};
      if (Enters(box, r.o, r.inv, reach, near[i])) entered |= 1 << i;
    }
    return entered;
  }
#endif
  struct Pending {
    int node;  // a wide branch, or ~leaf
    float near;
  };

  // A leaf's fattened box, or the union of the children's.
  const Aabb& Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
  Node& At(int index) { return nodes_[static_cast<std::size_t>(index)]; }
  int& Parent(int index) { return parents_[static_cast<std::size_t>(index)]; }  // the next free node while free
  int& Height(int index) { return heights_[static_cast<std::size_t>(index)]; }  // leaves 0
  int Allocate();
  void Free(int index);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int BestSibling(const Aabb& box) const;
  void Refit(int from);
  void Fit(int index);
  int Balance(int index);
  int Rotate(int index, int up, int other);
  void ReplaceChild(int parent, int from, int to);
  void Widen() const;
  WideNode RootLanes() const;  // the root's box in every lane
  static void SetLane(WideNode& node, int lane, const Aabb& box, int child);
  int Widen(int index, int depth) const;

  // Reused between queries so that a query allocates nothing; queries never nest.
  std::vector<int>& Stack() const {
    stack_.clear();
    return stack_;
  }
  Pending* RayStack(int depth) const {
    if (rayStack_.size() < static_cast<std::size_t>(depth)) rayStack_.resize(static_cast<std::size_t>(depth));
    return rayStack_.data();
  }

  std::vector<Node> nodes_;
  std::vector<Aabb> boxes_;
  std::vector<void*> items_;
  std::vector<int> parents_, heights_;
  int root_ = kNone;
  int free_ = kNone;
  mutable std::vector<int> stack_;
  mutable std::vector<Pending> rayStack_;
  mutable std::vector<WideNode> wide_;
  mutable int wideRoot_ = kNone;
  mutable int wideDepth_ = 1;  // of the wide tree, a leaf alone counting 1
  mutable bool wideStale_ = true;
};

}  // namespace engine::physics3d
