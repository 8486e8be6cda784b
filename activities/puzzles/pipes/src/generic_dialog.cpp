/*
 * Collects the scene's tagged dialogs once, hands the frame to the GameManager and hides it; the
 * GameManager later picks a dialog by name and shows the frame.
 */
#include "pipes/generic_dialog.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/rect_shape.hpp"
#include "pipes/game_manager.hpp"

namespace pipes {

void GenericDialog::Start() {
  if (auto* shape = gameObject().GetComponent<engine::RectShape>()) {
    shape->SetOffsetMin({});
    shape->SetOffsetMax({});
  }
  dialogs.clear();
  // Must come before the frame is hidden below, since inactive objects are passed over.
  for (auto* object : engine::run().AllObjects())
    if (object->CompareTag(kDialogTag) && object->activeInHierarchy()) dialogs.emplace_back(object);
  if (auto* manager = GameManager::instance->Get()) manager->genericDialog = engine::Ref<GenericDialog>(*this);
  gameObject().SetActive(false);
}

void GenericDialog::SetActiveDialog(std::string name) {
  for (auto& dialog : dialogs)
    if (dialog) dialog->SetActive(dialog->name == name);
}

}  // namespace pipes
