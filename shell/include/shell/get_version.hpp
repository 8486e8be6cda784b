#pragma once
// The version label: "VERSION " and the app's version string.
#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

class GetVersion : public engine::Script<GetVersion> {
 public:
  engine::Ref<engine::Text> versionNo;

  void Start() override;

  static void Describe(engine::ClassBuilder<GetVersion>& c) { c.Name("GetVersion"); }
};
