/*
 * Stacks the active children from top to bottom inside the object's padded height, giving them
 * equal heights when childControlHeight is set and otherwise keeping their own.
 */
#include "engine/ui/vertical_layout_group.hpp"

#include <vector>

#include "engine/ui/rect_shape.hpp"

namespace engine {

void VerticalLayoutGroup::Apply() {
  if (!enabled()) return;
  std::vector<RectShape*> shapes;
  for (auto* child : transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    auto* shape = child->gameObject().GetComponent<RectShape>();
    shapes.push_back(shape ? shape : &child->gameObject().AddComponent<RectShape>());
  }
  // Must come before the gaps are computed: the size is unsigned, so subtracting 1 from 0 would
  // wrap to a huge number.
  if (shapes.empty()) return;
  const auto* own = gameObject().GetComponent<RectShape>();
  const float height = own ? own->rect().height : 0;
  const float gaps = spacing * static_cast<float>(shapes.size() - 1);
  const float inner = height - static_cast<float>(padding.top + padding.bottom) - gaps;
  // For height 340, padding 10 at top and bottom, spacing 10 and 3 children, the share is (340 -
  // 20 - 20) / 3 = 100, and the children's centres land at 110, 0 and -110.
  const float share = inner / static_cast<float>(shapes.size());
  // From the rect's top edge down, y measured from the rect's centre as anchored positions are.
  float top = height / 2 - static_cast<float>(padding.top);
  for (RectShape* shape : shapes) {
    if (childControlHeight) shape->sizeDelta.y = share;
    const float childHeight = shape->sizeDelta.y;
    shape->anchoredPosition.y = top - childHeight / 2;
    Transform& t = shape->transform();
    t.SetLocalPosition({t.localPosition().x, shape->anchoredPosition.y, t.localPosition().z});
    top -= childHeight + spacing;
  }
}

}  // namespace engine
