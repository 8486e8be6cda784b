#include "kinematic_pairs.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::physics2d {

void KinematicPairs::PlaceStatic(int& proxy, b2Fixture& fixture, const b2Transform& xf) {
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, xf, 0);
  if (proxy < 0) {
    proxy = statics_.CreateProxy(box, &fixture);
    ++staticCount_;
  } else if (statics_.GetUserData(proxy) != &fixture) {
    RemoveStatic(proxy);
    PlaceStatic(proxy, fixture, xf);
  } else {
    statics_.MoveProxy(proxy, box, b2Vec2_zero);
  }
}

void KinematicPairs::RemoveStatic(int& proxy) {
  if (proxy < 0) return;
  statics_.DestroyProxy(proxy);
  --staticCount_;
  proxy = -1;
}

void KinematicPairs::Begin(std::uint64_t set) {
  sameSet_ = set == set_;
  set_ = set;
  added_ = 0;
  if (!sameSet_) moving_.clear();
}

// A slid box may differ from a fresh one in its last bits, so it is widened by far more than
// that: it only chooses the pairs that the shapes themselves then test. The box is kept as its
// reach from the shape's origin, so slides do not add up their rounding.
void KinematicPairs::AddMoving(b2Fixture& fixture, const b2Transform& xf) {
  constexpr float kSlack = 1e-4f;
  const std::size_t at = added_++;
  if (at == moving_.size()) moving_.push_back({});
  Moving& m = moving_[at];
  if (m.fixture == &fixture && m.xf.q.s == xf.q.s && m.xf.q.c == xf.q.c) {
    m.xf.p = xf.p;
    const b2Vec2 slack(kSlack * (1 + std::fabs(xf.p.x)), kSlack * (1 + std::fabs(xf.p.y)));
    m.box.lowerBound = xf.p + m.below - slack;
    m.box.upperBound = xf.p + m.above + slack;
  } else {
    m.fixture = &fixture;
    m.xf = xf;
    fixture.GetShape()->ComputeAABB(&m.box, xf, 0);
    m.below = m.box.lowerBound - xf.p;
    m.above = m.box.upperBound - xf.p;
  }
}

// The last step's order is nearly right: an insertion sort puts it right in little more than one pass.
void KinematicPairs::Sort() {
  moving_.resize(added_);  // fewer than last step: the rest were not added again
  auto left = [&](int i) { return moving_[static_cast<std::size_t>(i)].box.lowerBound.x; };
  if (!sameSet_ || order_.size() != moving_.size()) {
    order_.resize(moving_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) { return left(a) < left(b); });
    return;
  }
  for (std::size_t i = 1; i < order_.size(); ++i) {
    const int item = order_[i];
    const float key = left(item);
    std::size_t j = i;
    for (; j > 0 && left(order_[j - 1]) > key; --j) order_[j] = order_[j - 1];
    order_[j] = item;
  }
}

}  // namespace engine::physics2d
