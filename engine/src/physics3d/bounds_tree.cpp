#include "bounds_tree.hpp"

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

Aabb Union(const Aabb& a, const Aabb& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// Half the surface: what a box costs a query that might enter it.
float Area(const Aabb& b) {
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

bool BoundsTree::Move(int leaf, const Aabb& box, Vector3 displacement) {
  if (Box(leaf).Contains(box)) return false;
  RemoveLeaf(leaf);
  boxes_[static_cast<std::size_t>(leaf)] = Fattened(box, displacement);
  InsertLeaf(leaf);
  return true;
}

int BoundsTree::Allocate() {
  int index = free_;
  if (index == kNone) {
    index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    wide_.emplace_back();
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

// Walks down to where the new box adds the least area: the sum of what each branch on the way
// must grow by, plus the new branch's own box.
int BoundsTree::BestSibling(const Aabb& box) const {
  int index = root_;
  while (nodes_[static_cast<std::size_t>(index)].left != kNone) {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    const float area = Area(Box(index));
    const float combined = Area(Union(Box(index), box));
    const float here = 2 * combined;                // a new parent in place of this branch
    const float inherited = 2 * (combined - area);  // what every branch below adds on the way
    auto descend = [&](int child) {
      const Node& c = nodes_[static_cast<std::size_t>(child)];
      const float grown = Area(Union(Box(child), box));
      return (c.left == kNone ? grown : grown - Area(Box(child))) + inherited;
    };
    const float left = descend(node.left), right = descend(node.right);
    if (here < left && here < right) break;
    index = left < right ? node.left : node.right;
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

// From `from` up to the root: balance each branch, then its box and height from its children.
void BoundsTree::Refit(int from) {
  for (int index = from; index != kNone; index = Parent(index)) {
    index = Balance(index);
    Fit(index);
    Height(index) = 1 + std::max(Height(At(index).left), Height(At(index).right));
  }
}

// A branch's copies of its children's boxes, and its own box around them.
void BoundsTree::Fit(int index) {
  Node& node = At(index);
  const Aabb& left = Box(node.left);
  const Aabb& right = Box(node.right);
  const auto lanes = [](float* axis, float leftMin, float rightMin, float leftMax, float rightMax) {
    axis[0] = leftMin;
    axis[1] = rightMin;
    axis[2] = leftMax;
    axis[3] = rightMax;
  };
  lanes(node.x, left.min.x, right.min.x, left.max.x, right.max.x);
  lanes(node.y, left.min.y, right.min.y, left.max.y, right.max.y);
  lanes(node.z, left.min.z, right.min.z, left.max.z, right.max.z);
  node.leafChildren = (At(node.left).left == kNone ? 1 : 0) | (At(node.right).left == kNone ? 2 : 0);
  boxes_[static_cast<std::size_t>(index)] = Union(left, right);
  FitWide(index);
}

// What a ray meets two levels below the branch: a child that is a leaf takes one lane, a branch
// its two children, read from the child's own lanes. Worked whenever the branch's own box is,
// which every change below it brings about on its way up.
void BoundsTree::FitWide(int index) {
  const Node& node = At(index);
  Wide& wide = wide_[static_cast<std::size_t>(index)];
  int lane = 0;
  wide.leaves = 0;
  // Side `side` of `from`'s two children into the next lane.
  const auto put = [&](const Node& from, int side, int child) {
    wide.minX[lane] = from.x[side];
    wide.minY[lane] = from.y[side];
    wide.minZ[lane] = from.z[side];
    wide.maxX[lane] = from.x[2 + side];
    wide.maxY[lane] = from.y[2 + side];
    wide.maxZ[lane] = from.z[2 + side];
    wide.child[lane] = child;
    wide.leaves |= ((from.leafChildren >> side) & 1) << lane;
    ++lane;
  };
  for (int side = 0; side < 2; ++side) {
    const int child = side == 0 ? node.left : node.right;
    if ((node.leafChildren >> side) & 1) {
      put(node, side, child);
      continue;
    }
    const Node& below = At(child);
    put(below, 0, below.left);
    put(below, 1, below.right);
  }
  wide.slots = (1 << lane) - 1;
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
