#pragma once
// The settings panel's privacy toggle (on: the child's data may be used; off: opted out), kept on
// the backend: each showing of the panel reads the stored choice into the toggle, and each change
// the user makes is sent back.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"

class PrivacyController : public engine::Script<PrivacyController> {
 public:
  engine::Ref<engine::Toggle> privacy;
  std::string URL;
  // A change the app itself is making to the toggle, which is not to be sent back.
  bool startUpdate = false;

  PrivacyController();
  void OnEnable() override;

  // The toggle's change notification (after a tap, and after the app sets it).
  void PrivacyUpdate();
  engine::Routine CheckPrivacy();
  engine::Routine UpdatePrivacy(int updPrivacy);

  static void Describe(engine::ClassBuilder<PrivacyController>& c) {
    c.Name("PrivacyController").Method("PrivacyUpdate", &PrivacyController::PrivacyUpdate);
  }
};
