#pragma once
// The one dialog frame of a scene: its dialogs are the objects tagged "dialog" below it, and one
// of them shows at a time.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"

namespace pipes {

inline constexpr const char* kDialogTag = "dialog";

class GenericDialog : public engine::Script<GenericDialog> {
 public:
  std::vector<engine::Ref<engine::GameObject>> dialogs;

  void Start() override;
  void SetActiveDialog(std::string name);

  static void Describe(engine::ClassBuilder<GenericDialog>& c) {
    c.Name("GenericDialog").Method("SetActiveDialog", &GenericDialog::SetActiveDialog);
  }
};

}  // namespace pipes
