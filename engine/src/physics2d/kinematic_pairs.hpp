#pragma once
// The pairs Box2D makes no contact for: a kinematic shape meeting a static or kinematic one. Found
// here, outside Box2D's step, so that kinematic bodies moved by their transforms cost a box and a
// sort a step rather than a Box2D body each: the static shapes stand in a tree of their own (kept
// as they move, which is seldom), the kinematic ones are swept along X in the order of the last
// step, which their small moves hardly change.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine::physics2d {

class KinematicPairs {
 public:
  // Keeps a static shape in the tree (`proxy` is -1 while it is not), at its box under `xf`.
  void PlaceStatic(int& proxy, b2Fixture& fixture, const b2Transform& xf);
  void RemoveStatic(int& proxy);

  // The kinematic shapes of this step, each at its pose. `set` changes whenever the shapes that
  // will be added may differ from the last step's (one came, went, or changed body); a shape
  // added where it was added last step, not turned since, has its box slid rather than worked
  // out again from its outline.
  void Begin(std::uint64_t set);
  void AddMoving(b2Fixture& fixture, const b2Transform& xf);

  // Calls found(a, b) once for each pair of a kinematic shape and another (kinematic or static)
  // whose shapes overlap, that meets(a, b) lets meet; `a` is the kinematic one.
  template <class Meets, class Found>
  void Find(Meets&& meets, Found&& found);

 private:
  struct Moving {
    b2Fixture* fixture = nullptr;
    b2Transform xf;
    b2AABB box;
    b2Vec2 below, above;  // the box's corners less the shape's origin, as last worked out
  };
  void Sort();
  static bool Overlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
           b.lowerBound.y <= a.upperBound.y;
  }

  b2DynamicTree statics_;
  int staticCount_ = 0;
  // This step's, in the order they were added; until they are, the last step's in their places.
  std::vector<Moving> moving_;
  std::size_t added_ = 0;
  std::vector<int> order_;  // indices of moving_ by the left edge of their boxes
  // Their boxes in that order, side by side, so the sweep reads one short array.
  struct Span {
    float lowerX, upperX, lowerY, upperY;
  };
  std::vector<Span> spans_;
  std::uint64_t set_ = ~std::uint64_t{0};
  bool sameSet_ = false;
};

template <class Meets, class Found>
void KinematicPairs::Find(Meets&& meets, Found&& found) {
  Sort();
  const std::size_t n = order_.size();
  spans_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const b2AABB& box = moving_[static_cast<std::size_t>(order_[i])].box;
    spans_[i] = {box.lowerBound.x, box.upperBound.x, box.lowerBound.y, box.upperBound.y};
  }
  auto inOrder = [&](std::size_t k) -> const Moving& { return moving_[static_cast<std::size_t>(order_[k])]; };
  for (std::size_t i = 0; i < n; ++i) {
    const Span sa = spans_[i];
    for (std::size_t j = i + 1; j < n; ++j) {
      const Span& sb = spans_[j];
      if (sb.lowerX > sa.upperX) break;
      // Y first: shapes that pass in X mostly lie apart in Y.
      if (!(sa.lowerY <= sb.upperY && sb.lowerY <= sa.upperY && sa.lowerX <= sb.upperX && sb.lowerX <= sa.upperX))
        continue;
      const Moving& a = inOrder(i);
      const Moving& b = inOrder(j);
      if (a.fixture->GetBody() == b.fixture->GetBody() || !meets(*a.fixture, *b.fixture)) continue;
      if (b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, a.xf, b.xf)) found(*a.fixture, *b.fixture);
    }
    if (staticCount_ == 0) continue;
    const Moving& a = inOrder(i);
    struct Query {
      const Moving& a;
      const b2DynamicTree& tree;
      Meets& meets;
      Found& found;
      bool QueryCallback(int proxy) {
        auto* other = static_cast<b2Fixture*>(tree.GetUserData(proxy));
        b2AABB box;
        other->GetShape()->ComputeAABB(&box, other->GetBody()->GetTransform(), 0);
        if (Overlap(a.box, box) && meets(*a.fixture, *other) &&
            b2TestOverlap(a.fixture->GetShape(), 0, other->GetShape(), 0, a.xf, other->GetBody()->GetTransform()))
          found(*a.fixture, *other);
        return true;
      }
    } query{a, statics_, meets, found};
    statics_.Query(&query, a.box);
  }
}

}  // namespace engine::physics2d
