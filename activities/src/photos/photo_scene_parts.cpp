/*
 * Adds the parts a PhotoControl works with: a CanvasGroup to fade the interface, a hidden logo, a
 * hidden note and a button bound to one of the control's methods. Group, logo and note are stored
 * on the control, which switches them during a photo.
 */
#include "activities/photos/photo_scene_parts.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/parent_lock_panel.hpp"

namespace ProofOfConcept {

namespace {

engine::GameObject& Hidden(engine::GameObject& parent, const char* name) {
  auto& object = parent.scene().CreateObject(name, parent);
  object.SetActive(false);
  return object;
}

bool SceneHasGate(engine::Scene& scene) {
  // Looks at root objects only, so a ParentLock nested under another object is not found.
  for (auto* root : scene.GetRootGameObjects())
    if (root->name == "ParentLock") return true;
  return false;
}

}  // namespace

engine::Button& AddPhotoParts(PhotoControl& control, engine::GameObject& interfaceRoot, std::string_view button,
                              std::string method) {
  // A CanvasGroup already on the root is reused; a new one is added only when there is none.
  auto* group = interfaceRoot.GetComponent<engine::CanvasGroup>();
  control.UI = group ? *group : interfaceRoot.AddComponent<engine::CanvasGroup>();
  auto& logo = Hidden(control.gameObject(), "ScreenshotLogo");
  logo.AddComponent<engine::Image>().sprite = "CorvaneLogo";
  control.ScreenshotLogo.push_back(logo);
  auto& note = Hidden(control.gameObject(), "photoPanel");
  note.AddComponent<engine::Text>().text = "Photo taken!";
  control.photoPanel = note;
  auto& pressed = interfaceRoot.scene().CreateObject(std::string(button), interfaceRoot);
  pressed.AddComponent<engine::Image>();
  auto& press = pressed.AddComponent<engine::Button>();
  press.Bind(control, std::move(method));
  if (!SceneHasGate(interfaceRoot.scene())) AddParentLockPanel(interfaceRoot.scene());
  return press;
}

}  // namespace ProofOfConcept
