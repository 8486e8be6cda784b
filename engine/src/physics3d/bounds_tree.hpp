#pragma once
// The broad phase of the 3-D physics: a bounding-volume tree over the colliders' world boxes, so a
// ray or a search for touching pairs looks only at the colliders near it. A tree rather than a
// uniform grid: one scene holds ground boxes tens of units wide beside items a few centimetres
// across, which no single cell size serves, and a ray walks a tree nearer branch first and drops
// every branch beyond its nearest hit. (A grid beside the tree for the colliders that stand still
// was measured too: over a field of small boxes, rays cost more in the two than in the tree alone.)
// Leaves keep a fattened box, so a collider that moves a little leaves the tree as it is; rotations
// keep the tree balanced as it grows and shrinks.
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
  // The leaf's item now lies in `box`, having lain in `was`: it is re-inserted (fattened the more
  // in the direction of travel) only once the box has left its fattened one. True then.
  // Inline: most moves stay inside.
  bool Move(int leaf, const Aabb& box, const Aabb& was) {
    if (Holds(Box(leaf), box)) return false;
    Reinsert(leaf, box, was);
    return true;
  }
  const Aabb& FatBox(int leaf) const { return Box(leaf); }

  // visit(item) for every leaf whose fattened box overlaps `box`. Two levels at a step: a step reads
  // one branch's copy of its children's children's boxes.
  template <class Visit>
  void Overlapping(const Aabb& box, Visit&& visit) const {
    if (root_ == kNone || !Overlap(Box(root_), box)) return;
    if (nodes_[static_cast<std::size_t>(root_)].left == kNone) {  // one leaf alone
      visit(items_[static_cast<std::size_t>(root_)]);
      return;
    }
    std::vector<int>& stack = Stack();
    const OverlapLanes lanes(box);
    int index = root_;
    for (;;) {
      const Wide& wide = wide_[static_cast<std::size_t>(index)];
      const int overlapped = OverlapsWide(wide, lanes);
      for (int left = overlapped & wide.leaves; left != 0; left &= left - 1)
        visit(items_[static_cast<std::size_t>(wide.child[__builtin_ctz(static_cast<unsigned>(left))])]);
      if (int branches = overlapped & ~wide.leaves; branches != 0) {
        index = wide.child[__builtin_ctz(static_cast<unsigned>(branches))];
        for (branches &= branches - 1; branches != 0; branches &= branches - 1)
          stack.push_back(wide.child[__builtin_ctz(static_cast<unsigned>(branches))]);
        continue;
      }
      if (stack.empty()) return;
      index = stack.back();
      stack.pop_back();
    }
  }

  // visit(item, reach) for every leaf whose fattened box the ray from `origin` (with the inverse
  // of its unit direction, made finite) meets within `reach`, the nearest branch first; a visit may
  // shorten `reach` (to a hit's distance), and branches entered beyond it are then skipped.
  // A ray goes down three levels at a step: each branch holds a copy of its children's two-level
  // lanes, up to eight boxes tested in two independent halves. Fewer steps a ray: each step waits
  // on the one before it (the lanes' load, the test, the next child's index), and the two halves
  // of a step do not wait on each other.
  // The vectors come by reference: by value, the caller packs each into registers through memory,
  // in pieces the call's first loads then wait for.
  template <class Visit>
  void AlongRay(const Vector3& origin, const Vector3& inverse, float reach, Visit&& visit) const {
    if (root_ == kNone) return;
    if (nodes_[static_cast<std::size_t>(root_)].left == kNone) {  // one leaf alone
      visit(items_[static_cast<std::size_t>(root_)], reach);
      return;
    }
    // The other branches entered, waiting: at most seven for each step down, and a step goes down
    // three levels, so balancing keeps them far below the bound on the stack.
    Pending nearby[kMostWaiting];
    std::vector<Pending> spilled;
    Pending* waiting = nearby;
    if (const int height = heights_[static_cast<std::size_t>(root_)]; height > kTallestOnStack) {
      spilled.resize(static_cast<std::size_t>(7 * (height / 3 + 1)));
      waiting = spilled.data();
    }
    int waitingCount = 0;
    const RayLanes lanes{origin, inverse};
    int index = root_;
    for (;;) {
      const RayStep& step = steps_[static_cast<std::size_t>(index)];
      alignas(16) float nears[8];
      const int entered = EntersHalf(step, 0, lanes, reach, nears) | EntersHalf(step, 4, lanes, reach, nears + 4) << 4;
      const int leaves = entered & step.leaves;
      for (int left = leaves; left != 0; left &= left - 1)
        visit(items_[static_cast<std::size_t>(step.child[__builtin_ctz(static_cast<unsigned>(left))])], reach);
      int branches = entered & ~step.leaves;
      // A leaf met on the way may have brought `reach` nearer than a branch it entered.
      if (leaves != 0)
        for (int left = branches; left != 0; left &= left - 1)
          if (const int slot = __builtin_ctz(static_cast<unsigned>(left)); nears[slot] > reach) branches &= ~(1 << slot);
      if (branches != 0) {
        // The nearest goes on; the others wait.
        int next = __builtin_ctz(static_cast<unsigned>(branches));
        for (int left = branches & (branches - 1); left != 0; left &= left - 1) {
          int slot = __builtin_ctz(static_cast<unsigned>(left));
          if (nears[slot] < nears[next]) std::swap(slot, next);
          waiting[waitingCount++] = {step.child[slot], nears[slot]};
        }
        index = step.child[next];
        continue;
      }
      do {
        if (waitingCount == 0) return;
        index = waiting[--waitingCount].node;
      } while (waiting[waitingCount].near > reach);
    }
  }

 private:
  // The branch tests below may answer yes where the exact ones answer no, never the other way
  // (the ray's inverse is made finite by FiniteInverse).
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

  // Aabb::Contains, asked of every move.
#if defined(__SSE2__)
  [[gnu::always_inline]] static bool Holds(const Aabb& outer, const Aabb& inner) {
    // Each box in two loads of four floats, {min x, min y, min z, max x} and {min z, max x, max y, max z}.
    static_assert(sizeof(Aabb) == 6 * sizeof(float));
    const int mins = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(&outer.min.x), _mm_loadu_ps(&inner.min.x)));
    const int maxes = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(&inner.min.z), _mm_loadu_ps(&outer.min.z)));
    return (mins & 7) == 7 && (maxes & 14) == 14;
  }
#else
  static bool Holds(const Aabb& outer, const Aabb& inner) { return outer.Contains(inner); }
#endif

  // What queries read: a branch holds its children's boxes, so a query reads one node for each
  // branch it looks into rather than one for each child, and a ray meets both boxes in one test.
  // Per axis: {left min, right min, left max, right max}. The rest of a node lies beside. One
  // node to a cache line.
  struct alignas(64) Node {
    float x[4] = {}, y[4] = {}, z[4] = {};
    int left = kNone, right = kNone;  // none for a leaf
    int leafChildren = 0;  // bit 0 when the left child is a leaf, bit 1 the right
  };
  static Aabb ChildBox(const Node& n, int side) {
    return {{n.x[side], n.y[side], n.z[side]}, {n.x[2 + side], n.y[2 + side], n.z[2 + side]}};
  }
  // Boxes some levels below a branch, per axis in lanes so that a query meets four in one test,
  // with the node each lane stands for. Lanes not in use keep what they held: they are masked out,
  // never read as boxes. Beside the nodes.
  template <int N>
  struct alignas(64) Lanes {
    float minX[N] = {}, minY[N] = {}, minZ[N] = {}, maxX[N] = {}, maxY[N] = {}, maxZ[N] = {};
    int child[N] = {};
    int slots = 0;   // bit per lane in use
    int leaves = 0;  // bit per lane holding a leaf
  };
  // Two levels below a branch: its children's children (or a child that is a leaf itself).
  using Wide = Lanes<4>;
  // A ray's step, three levels below a branch: each child's Wide side by side (a child that is a
  // leaf takes one lane), lanes 0-3 from the left child and 4-7 from the right.
  using RayStep = Lanes<8>;
  template <int N, int M>
  static void PutLanes(Lanes<N>& to, int at, const Lanes<M>& from);
  template <int N>
  static void PutChildBox(Lanes<N>& to, int at, const Node& parent, int side);
  template <int N>
  static void PutLeaf(Lanes<N>& to, int at, const Node& parent, int side);
  // Enters() for four lanes of a step at once, from lane `at`: a bit per lane the ray enters, with
  // where it enters each; the same arithmetic, so the same answers.
#if defined(__SSE2__)
  // The ray's origin and inverse direction in every lane, made once a ray.
  struct RayLanes {
    __m128 ox, oy, oz, ix, iy, iz;
    RayLanes(Vector3 o, Vector3 inv)
        : ox(_mm_set1_ps(o.x)), oy(_mm_set1_ps(o.y)), oz(_mm_set1_ps(o.z)), ix(_mm_set1_ps(inv.x)),
          iy(_mm_set1_ps(inv.y)), iz(_mm_set1_ps(inv.z)) {}
  };
  [[gnu::always_inline]] static int EntersHalf(const RayStep& s, int at, const RayLanes& r, float reach, float near[4]) {
    const auto slab = [at](const float* side, __m128 from, __m128 inverse) {
      return _mm_mul_ps(_mm_sub_ps(_mm_load_ps(side + at), from), inverse);
    };
    const __m128 x1 = slab(s.minX, r.ox, r.ix), x2 = slab(s.maxX, r.ox, r.ix);
    const __m128 y1 = slab(s.minY, r.oy, r.iy), y2 = slab(s.maxY, r.oy, r.iy);
    const __m128 z1 = slab(s.minZ, r.oz, r.iz), z2 = slab(s.maxZ, r.oz, r.iz);
    const __m128 enter = _mm_max_ps(_mm_max_ps(_mm_min_ps(x1, x2), _mm_min_ps(y1, y2)), _mm_max_ps(_mm_min_ps(z1, z2), _mm_setzero_ps()));
    const __m128 leave = _mm_min_ps(_mm_min_ps(_mm_max_ps(x1, x2), _mm_max_ps(y1, y2)), _mm_min_ps(_mm_max_ps(z1, z2), _mm_set1_ps(reach)));
    _mm_store_ps(near, enter);
    return _mm_movemask_ps(_mm_cmple_ps(enter, leave)) & (s.slots >> at);
  }
#else
  struct RayLanes {
    Vector3 o, inv;
  };
  [[gnu::always_inline]] static int EntersHalf(const RayStep& s, int at, const RayLanes& r, float reach, float near[4]) {
    int entered = 0;
    for (int i = 0; i < 4; ++i) {
      const int lane = at + i;
      const Aabb box{{s.minX[lane], s.minY[lane], s.minZ[lane]}, {s.maxX[lane], s.maxY[lane], s.maxZ[lane]}};
      if (Enters(box, r.o, r.inv, reach, near[i])) entered |= 1 << i;
    }
    return entered & (s.slots >> at);
  }
#endif
  struct Pending {
    int node;
    float near;
  };
  // Enough for a balanced tree of a thousand million leaves.
  static constexpr int kMostWaiting = 112;
  static constexpr int kTallestOnStack = 3 * (kMostWaiting / 7) - 1;  // 7 * (h / 3 + 1) <= kMostWaiting

  // Overlap() of `box` with the four lanes at once: a bit per lane in use that it overlaps.
#if defined(__SSE2__)
  // The box's bounds in every lane, made once a search.
  struct OverlapLanes {
    __m128 minX, minY, minZ, maxX, maxY, maxZ;
    explicit OverlapLanes(const Aabb& b)
        : minX(_mm_set1_ps(b.min.x)), minY(_mm_set1_ps(b.min.y)), minZ(_mm_set1_ps(b.min.z)), maxX(_mm_set1_ps(b.max.x)),
          maxY(_mm_set1_ps(b.max.y)), maxZ(_mm_set1_ps(b.max.z)) {}
  };
  [[gnu::always_inline]] static int OverlapsWide(const Wide& w, const OverlapLanes& b) {
    const auto axis = [](const float* min, const float* max, __m128 boxMin, __m128 boxMax) {
      return _mm_and_ps(_mm_cmple_ps(_mm_load_ps(min), boxMax), _mm_cmple_ps(boxMin, _mm_load_ps(max)));
    };
    const __m128 x = axis(w.minX, w.maxX, b.minX, b.maxX), y = axis(w.minY, w.maxY, b.minY, b.maxY);
    const __m128 z = axis(w.minZ, w.maxZ, b.minZ, b.maxZ);
    return _mm_movemask_ps(_mm_and_ps(_mm_and_ps(x, y), z)) & w.slots;
  }
#else
  struct OverlapLanes {
    Aabb box;
    explicit OverlapLanes(const Aabb& b) : box(b) {}
  };
  [[gnu::always_inline]] static int OverlapsWide(const Wide& w, const OverlapLanes& b) {
    int overlapped = 0;
    for (int i = 0; i < 4; ++i) {
      const Aabb lane{{w.minX[i], w.minY[i], w.minZ[i]}, {w.maxX[i], w.maxY[i], w.maxZ[i]}};
      if (Overlap(lane, b.box)) overlapped |= 1 << i;
    }
    return overlapped & w.slots;
  }
#endif

  // For a box about to be inserted: the areas of a branch's children grown around it and as they are.
  struct GrowLanes;
  static void ChildAreas(const Node& n, const GrowLanes& box, float areas[4]);

  // A leaf's fattened box, or the union of the children's.
  const Aabb& Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
  Node& At(int index) { return nodes_[static_cast<std::size_t>(index)]; }
  int& Parent(int index) { return parents_[static_cast<std::size_t>(index)]; }  // the next free node while free
  int& Height(int index) { return heights_[static_cast<std::size_t>(index)]; }  // leaves 0
  int Allocate();
  void Free(int index);
  void Reinsert(int leaf, const Aabb& box, const Aabb& was);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int BestSibling(const Aabb& box) const;
  void Refit(int from);
  [[gnu::always_inline]] inline void Fit(int index);
  void FitWide(int index);
  void FitRayStep(int index);
  [[gnu::always_inline]] inline int Balance(int index);
  int Rotate(int index, int up, int other);
  void ReplaceChild(int parent, int from, int to);

  // Reused between queries so that a query allocates nothing; queries never nest.
  std::vector<int>& Stack() const {
    stack_.clear();
    return stack_;
  }

  std::vector<Node> nodes_;
  std::vector<Wide> wide_;  // by node; branches only
  std::vector<RayStep> steps_;  // by node; branches only
  std::vector<Aabb> boxes_;
  std::vector<void*> items_;
  std::vector<int> parents_, heights_;
  int root_ = kNone;
  int free_ = kNone;
  mutable std::vector<int> stack_;
};

}  // namespace engine::physics3d
