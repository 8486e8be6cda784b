#pragma once
// A warning text: Init puts the message in and hides the panel's own object, as the scenes that
// call it expect.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"

class WarningPanel : public engine::Script<WarningPanel> {
 public:
  inline static engine::Static<engine::Ref<WarningPanel>> Instance;

  engine::Ref<engine::Text> messageTxt;

  void Awake() override { Instance = this; }
  void Init(std::string message);

  static void Describe(engine::ClassBuilder<WarningPanel>& c) {
    c.Name("WarningPanel").Method("Init", &WarningPanel::Init);
  }
};
