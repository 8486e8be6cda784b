#include "bounds_tree.hpp"

#include <cstring>

namespace engine::physics3d {

namespace {

// A leaf's box grows by this share of its own extent, so small and large colliders alike move a
// little before they leave it.
constexpr float kFatShare = 0.15f;
constexpr float kFatMinimum = 1e-3f;
// A moving leaf's box also reaches this many times its last move ahead. Placing a leaf anew costs
// as much as walking a few dozen rays down the tree; measured on a field of boxes with bodies moving
// among them, half these limits placed leaves anew twice as often for hardly less work per ray.
constexpr float kLookAhead = 24;
constexpr float kMostAhead = 4;  // but no further than four times its own size
// A leaf whose new box still lies inside one of its nearest ancestors' boxes keeps its place: only
// the branches below that ancestor may grow, and only up to its box, so the tree stays about as
// good for rays while the leaf's way up is re-fitted once, in place of a removal and an insertion
// from the root. On a field of boxes with bodies moving among them, ancestors further up than
// this grew enough to cost rays more than the re-fitting saved.
constexpr int kStayWithin = 4;

// Forced inline, as every step down or up the tree works a few.
[[gnu::always_inline]] inline Aabb Union(const Aabb& a, const Aabb& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// Half the surface: what a box costs a query that might enter it.
[[gnu::always_inline]] inline float Area(const Aabb& b) {
  const Vector3 d = b.max - b.min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

Aabb Fattened(const Aabb& box, Vector3 displacement) {
  const Vector3 size = box.max - box.min;
  const float largest = std::max({size.x, size.y, size.z});
  const float margin = kFatShare * largest + kFatMinimum;
  Aabb fat{box.min - Vector3{margin, margin, margin}, box.max + Vector3{margin, margin, margin}};
  // A move longer than the box itself is a jump (a respawn), which says nothing of the next one.
  const float moved = displacement.magnitude();
  const Vector3 ahead = moved > largest ? Vector3{} : displacement * std::min(kLookAhead, kMostAhead * largest / moved);
  (ahead.x < 0 ? fat.min.x : fat.max.x) += ahead.x;
  (ahead.y < 0 ? fat.min.y : fat.max.y) += ahead.y;
  (ahead.z < 0 ? fat.min.z : fat.max.z) += ahead.z;
  return fat;
}

}  // namespace

int BoundsTree::Insert(const Aabb& box, void* item) {
  const int leaf = Allocate();
  boxes_[static_cast<std::size_t>(leaf)] = Fattened(box, {});
  items_[static_cast<std::size_t>(leaf)] = item;
  InsertLeaf(leaf);
  return leaf;
}

void BoundsTree::Remove(int leaf) {
  RemoveLeaf(leaf);
  Free(leaf);
}

void BoundsTree::Reinsert(int leaf, const Aabb& box, const Aabb& was) {
  const Vector3 displacement = (box.min + box.max - was.min - was.max) * 0.5f;
  const Aabb fat = Fattened(box, displacement);
  int above = Parent(leaf);
  for (int level = 0; level < kStayWithin && above != kNone; ++level, above = Parent(above))
    if (Holds(Box(above), fat)) {
      boxes_[static_cast<std::size_t>(leaf)] = fat;
      Refit(Parent(leaf));
      return;
    }
  RemoveLeaf(leaf);
  boxes_[static_cast<std::size_t>(leaf)] = fat;
  InsertLeaf(leaf);
}

int BoundsTree::Allocate() {
  int index = free_;
  if (index == kNone) {
    index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    wide_.emplace_back();
    steps_.emplace_back();
    boxes_.emplace_back();
    items_.push_back(nullptr);
    parents_.push_back(kNone);
    heights_.push_back(0);
  } else {
    free_ = Parent(index);
  }
  At(index) = Node{};
  boxes_[static_cast<std::size_t>(index)] = {};
  items_[static_cast<std::size_t>(index)] = nullptr;
  Parent(index) = kNone;
  Height(index) = 0;
  return index;
}

void BoundsTree::Free(int index) {
  At(index) = Node{};
  items_[static_cast<std::size_t>(index)] = nullptr;
  Parent(index) = free_;
  free_ = index;
}

void BoundsTree::InsertLeaf(int leaf) {
  Parent(leaf) = kNone;
  if (root_ == kNone) {
    root_ = leaf;
    return;
  }
  const int sibling = BestSibling(Box(leaf));
  const int oldParent = Parent(sibling);
  const int parent = Allocate();
  At(parent).left = sibling;
  At(parent).right = leaf;
  Fit(parent);
  Parent(parent) = oldParent;
  Height(parent) = Height(sibling) + 1;
  if (oldParent == kNone) root_ = parent;
  else ReplaceChild(oldParent, sibling, parent);
  Parent(sibling) = parent;
  Parent(leaf) = parent;
  Refit(oldParent);
}

// {grown left, grown right, left, right}, worked as Area(Union(child, box)) and Area(child) are.
#if defined(__SSE2__)
// The box's bounds lined up with a branch's lanes, made once an insertion.
struct BoundsTree::GrowLanes {
  __m128 x, y, z;
  explicit GrowLanes(const Aabb& b)
      : x(_mm_setr_ps(b.min.x, b.min.x, b.max.x, b.max.x)), y(_mm_setr_ps(b.min.y, b.min.y, b.max.y, b.max.y)),
        z(_mm_setr_ps(b.min.z, b.min.z, b.max.z, b.max.z)) {}
};
[[gnu::always_inline]] inline void BoundsTree::ChildAreas(const Node& n, const GrowLanes& b, float areas[4]) {
  // The sizes along one axis in the same order. The operands stand where they make _mm_min_ps and
  // _mm_max_ps pick what std::min and std::max pick.
  const auto sizes = [](const float* lanes, __m128 box) {
    const __m128 own = _mm_loadu_ps(lanes);
    const __m128 grown = _mm_shuffle_ps(_mm_min_ps(box, own), _mm_max_ps(box, own), _MM_SHUFFLE(3, 2, 1, 0));
    return _mm_movelh_ps(_mm_sub_ps(_mm_movehl_ps(grown, grown), grown), _mm_sub_ps(_mm_movehl_ps(own, own), own));
  };
  const __m128 dx = sizes(n.x, b.x), dy = sizes(n.y, b.y), dz = sizes(n.z, b.z);
  _mm_storeu_ps(areas, _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dy), _mm_mul_ps(dy, dz)), _mm_mul_ps(dz, dx)));
}
#else
struct BoundsTree::GrowLanes {
  Aabb box;
  explicit GrowLanes(const Aabb& b) : box(b) {}
};
void BoundsTree::ChildAreas(const Node& n, const GrowLanes& b, float areas[4]) {
  for (int side = 0; side < 2; ++side) {
    areas[side] = Area(Union(ChildBox(n, side), b.box));
    areas[2 + side] = Area(ChildBox(n, side));
  }
}
#endif

// Walks down to where the new box adds the least area: the sum of what each branch on the way
// must grow by, plus the new branch's own box. The children's boxes are read from the branch's
// copies of them, and the areas worked for the child taken down serve it as the next branch.
int BoundsTree::BestSibling(const Aabb& box) const {
  int index = root_;
  float area = Area(Box(index));
  float combined = Area(Union(Box(index), box));
  const GrowLanes lanes(box);
  while (nodes_[static_cast<std::size_t>(index)].left != kNone) {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    const float here = 2 * combined;                // a new parent in place of this branch
    const float inherited = 2 * (combined - area);  // what every branch below adds on the way
    float areas[4];
    ChildAreas(node, lanes, areas);
    const float left = ((node.leafChildren & 1) ? areas[0] : areas[0] - areas[2]) + inherited;
    const float right = ((node.leafChildren & 2) ? areas[1] : areas[1] - areas[3]) + inherited;
    if (here < left && here < right) break;
    const bool toLeft = left < right;
    index = toLeft ? node.left : node.right;
    area = areas[toLeft ? 2 : 3];
    combined = areas[toLeft ? 0 : 1];
  }
  return index;
}

void BoundsTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  const int parent = Parent(leaf);
  const int grandParent = Parent(parent);
  const int sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
  Parent(sibling) = grandParent;
  if (grandParent == kNone) root_ = sibling;
  else ReplaceChild(grandParent, parent, sibling);
  Free(parent);
  Refit(grandParent);
}

// From `from` up towards the root: balance each branch, then its box and height from its children.
// A branch left as it was, unturned, with the same box to the bit and the same height, changes
// nothing above it but its parent's copy of its children's boxes for rays: the parent's copy of
// its own box still holds, so the walk ends there.
void BoundsTree::Refit(int from) {
  for (int index = from; index != kNone; index = Parent(index)) {
    const Aabb was = Box(index);
    const int wasHeight = Height(index);
    const int top = Balance(index);
    Fit(top);
    Height(top) = 1 + std::max(Height(At(top).left), Height(At(top).right));
    if (top == index && Height(top) == wasHeight && std::memcmp(&was, &Box(top), sizeof was) == 0) {
      // Only copies of what lies below this branch hold the change: the parent's Wide (this
      // branch's children's boxes) and ray step (this branch's Wide), and the grandparent's ray
      // step (the parent's Wide).
      if (const int parent = Parent(top); parent != kNone) {
        FitWide(parent);
        FitRayStep(parent);
        if (const int grandParent = Parent(parent); grandParent != kNone) FitRayStep(grandParent);
      }
      return;
    }
    index = top;
  }
}

// A branch's copies of its children's boxes, and its own box around them.
void BoundsTree::Fit(int index) {
  Node& node = At(index);
  const Aabb& left = Box(node.left);
  const Aabb& right = Box(node.right);
#if defined(__SSE2__)
  // Each box in two loads of four floats, {min x, min y, min z, max x} and {min z, max x, max y,
  // max z}, shuffled into the lanes.
  static_assert(sizeof(Aabb) == 6 * sizeof(float));
  const __m128 left0 = _mm_loadu_ps(&left.min.x), left1 = _mm_loadu_ps(&left.min.z);
  const __m128 right0 = _mm_loadu_ps(&right.min.x), right1 = _mm_loadu_ps(&right.min.z);
  const __m128 low = _mm_unpacklo_ps(left0, right0), high = _mm_unpackhi_ps(left0, right0);
  const __m128 top = _mm_unpackhi_ps(left1, right1);
  _mm_storeu_ps(node.x, _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 2, 1, 0)));
  _mm_storeu_ps(node.y, _mm_shuffle_ps(low, top, _MM_SHUFFLE(1, 0, 3, 2)));
  _mm_storeu_ps(node.z, _mm_shuffle_ps(high, top, _MM_SHUFFLE(3, 2, 1, 0)));
#else
  const auto lanes = [](float* axis, float leftMin, float rightMin, float leftMax, float rightMax) {
    axis[0] = leftMin;
    axis[1] = rightMin;
    axis[2] = leftMax;
    axis[3] = rightMax;
  };
  lanes(node.x, left.min.x, right.min.x, left.max.x, right.max.x);
  lanes(node.y, left.min.y, right.min.y, left.max.y, right.max.y);
  lanes(node.z, left.min.z, right.min.z, left.max.z, right.max.z);
#endif
  node.leafChildren = (At(node.left).left == kNone ? 1 : 0) | (At(node.right).left == kNone ? 2 : 0);
  boxes_[static_cast<std::size_t>(index)] = Union(left, right);
  FitWide(index);
  FitRayStep(index);
}

// `from`'s lanes from lane `at` on.
template <int N, int M>
void BoundsTree::PutLanes(Lanes<N>& to, int at, const Lanes<M>& from) {
  static_assert(M < N);
  const auto row = [at](float* lanes, const float* put) { std::memcpy(lanes + at, put, M * sizeof(float)); };
  row(to.minX, from.minX);
  row(to.minY, from.minY);
  row(to.minZ, from.minZ);
  row(to.maxX, from.maxX);
  row(to.maxY, from.maxY);
  row(to.maxZ, from.maxZ);
  std::memcpy(to.child + at, from.child, sizeof from.child);
  to.slots |= from.slots << at;
  to.leaves |= from.leaves << at;
}

// The box of the child on `side` of `parent` into lane `at`, read from the parent's lanes.
template <int N>
void BoundsTree::PutChildBox(Lanes<N>& to, int at, const Node& parent, int side) {
  to.minX[at] = parent.x[side];
  to.minY[at] = parent.y[side];
  to.minZ[at] = parent.z[side];
  to.maxX[at] = parent.x[2 + side];
  to.maxY[at] = parent.y[2 + side];
  to.maxZ[at] = parent.z[2 + side];
}

// The leaf child on `side` of `parent` into lane `at`.
template <int N>
void BoundsTree::PutLeaf(Lanes<N>& to, int at, const Node& parent, int side) {
  PutChildBox(to, at, parent, side);
  to.child[at] = side == 0 ? parent.left : parent.right;
  to.slots |= 1 << at;
  to.leaves |= 1 << at;
}

// What lies two levels below the branch: a child that is a leaf takes one lane, a branch its two
// children, read from the child's own lanes. Worked whenever the branch's own box is,
// which every change below it brings about on its way up.
void BoundsTree::FitWide(int index) {
  const Node& node = At(index);
  Wide& wide = wide_[static_cast<std::size_t>(index)];
  const bool leftLeaf = node.leafChildren & 1, rightLeaf = node.leafChildren & 2;
  const int at = leftLeaf ? 1 : 2;  // the right child's first lane
#if defined(__SSE2__)
  // A branch's lanes are {left min, right min, left max, right max}, so its two children go to two
  // lanes as they stand; a leaf child's lane is read from this branch's own, its left one in place
  // (the lane after it is the right child's), its right one moved down.
  const Node& left = leftLeaf ? node : At(node.left);
  const Node& right = rightLeaf ? node : At(node.right);
  const auto axis = [&](float* min, float* max, const float* leftLanes, const float* rightLanes) {
    const __m128 l = _mm_loadu_ps(leftLanes);
    __m128 r = _mm_loadu_ps(rightLanes);
    if (rightLeaf) r = _mm_shuffle_ps(r, r, _MM_SHUFFLE(3, 3, 1, 1));
    _mm_storel_pi(reinterpret_cast<__m64*>(min), l);
    _mm_storeh_pi(reinterpret_cast<__m64*>(max), l);
    _mm_storel_pi(reinterpret_cast<__m64*>(min + at), r);
    _mm_storeh_pi(reinterpret_cast<__m64*>(max + at), r);
  };
  axis(wide.minX, wide.maxX, left.x, right.x);
  axis(wide.minY, wide.maxY, left.y, right.y);
  axis(wide.minZ, wide.maxZ, left.z, right.z);
#else
  const auto put = [&](const Node& from, int side, int lane) { PutChildBox(wide, lane, from, side); };
  if (leftLeaf) {
    put(node, 0, 0);
  } else {
    put(At(node.left), 0, 0);
    put(At(node.left), 1, 1);
  }
  if (rightLeaf) {
    put(node, 1, at);
  } else {
    put(At(node.right), 0, at);
    put(At(node.right), 1, at + 1);
  }
#endif
  int lanes = at;
  if (leftLeaf) {
    wide.child[0] = node.left;
    wide.leaves = 1;
  } else {
    const Node& below = At(node.left);
    wide.child[0] = below.left;
    wide.child[1] = below.right;
    wide.leaves = below.leafChildren;
  }
  if (rightLeaf) {
    wide.child[lanes] = node.right;
    wide.leaves |= 1 << lanes;
    ++lanes;
  } else {
    const Node& below = At(node.right);
    wide.child[lanes] = below.left;
    wide.child[lanes + 1] = below.right;
    wide.leaves |= below.leafChildren << lanes;
    lanes += 2;
  }
  wide.slots = (1 << lanes) - 1;
}

// Each child's Wide copied into its half of the branch's ray step, or a leaf child's box. Worked
// with the branch's Wide; the children's Wides are already up to date, as a change is fitted from
// the bottom up.
void BoundsTree::FitRayStep(int index) {
  const Node& node = At(index);
  RayStep& step = steps_[static_cast<std::size_t>(index)];
  step.slots = 0;
  step.leaves = 0;
  for (int side = 0; side < 2; ++side) {
    if (node.leafChildren & (1 << side)) PutLeaf(step, 4 * side, node, side);
    else PutLanes(step, 4 * side, wide_[static_cast<std::size_t>(side == 0 ? node.left : node.right)]);
  }
}

// When one child is more than one level taller, it takes this branch's place (a rotation).
int BoundsTree::Balance(int index) {
  const Node& node = At(index);
  if (node.left == kNone || Height(index) < 2) return index;
  const int balance = Height(node.right) - Height(node.left);
  if (balance > 1) return Rotate(index, node.right, node.left);
  if (balance < -1) return Rotate(index, node.left, node.right);
  return index;
}

// `up` (a child of `index`, the taller one) takes the place of `index`, which keeps `other` and
// the shorter child of `up`; `up` keeps its taller child and gets `index` as its other one.
int BoundsTree::Rotate(int index, int up, int other) {
  const int grandParent = Parent(index);
  const int upLeft = At(up).left, upRight = At(up).right;
  const bool leftTaller = Height(upLeft) > Height(upRight);
  const int keep = leftTaller ? upLeft : upRight;
  const int give = leftTaller ? upRight : upLeft;

  Parent(up) = grandParent;
  if (grandParent == kNone) root_ = up;
  else ReplaceChild(grandParent, index, up);

  At(index).left = other;
  At(index).right = give;
  Fit(index);
  Parent(index) = up;
  Parent(give) = index;
  Height(index) = 1 + std::max(Height(other), Height(give));
  At(up).left = index;
  At(up).right = keep;
  Fit(up);
  Height(up) = 1 + std::max(Height(index), Height(keep));
  return up;
}

void BoundsTree::ReplaceChild(int parent, int from, int to) {
  Node& node = At(parent);
  if (node.left == from) node.left = to;
  else node.right = to;
}

}  // namespace engine::physics3d
