#pragma once
// Fades out the UI graphics under its object after an idle interval; any touch, a mouse press or
// Tap brings them back. The graphics stay active, so a hidden overlay returns as it was.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/graphic.hpp"

class AutoHideUI : public engine::Script<AutoHideUI> {
 public:
  float BeforeHideTimeInterval = 3;  // seconds
  float LastTapTime = 0;
  std::vector<engine::Ref<engine::Graphic>> AllChildrenUIObjects;
  bool Visible = true;

  void Start() override;
  void Update() override;
  void Tap();
  void SetVisibility(bool visible);

  static void Describe(engine::ClassBuilder<AutoHideUI>& c) { c.Name("AutoHideUI").Method("Tap", &AutoHideUI::Tap); }
};
