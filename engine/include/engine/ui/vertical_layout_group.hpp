#pragma once
// A vertical layout as a model: its active children stacked from the top of the object's rect, in
// sibling order. With child-height control on, the layout also sets their heights, sharing the
// rect's inner height among them; off, each keeps the height it has. Apply places them; nothing
// while the layout is switched off (SetEnabled(false)).
#include "engine/core/behaviour.hpp"
#include "engine/ui/grid_layout_group.hpp"

namespace engine {

class VerticalLayoutGroup : public Script<VerticalLayoutGroup> {
 public:
  static void Describe(ClassBuilder<VerticalLayoutGroup>& c) { c.Name("VerticalLayoutGroup"); }

  float spacing = 0;
  RectOffset padding;
  bool childControlHeight = true;

  void Apply();
};

}  // namespace engine
