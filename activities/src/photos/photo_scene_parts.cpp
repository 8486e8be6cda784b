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
  for (auto* root : scene.GetRootGameObjects())
    if (root->name == "ParentLock") return true;
  return false;
}

engine::Button& PressButton(engine::GameObject& interfaceRoot, std::string_view name) {
  auto& pressed = interfaceRoot.scene().CreateObject(std::string(name), interfaceRoot);
  pressed.AddComponent<engine::Image>();
  return pressed.AddComponent<engine::Button>();
}

void AddGateOnce(engine::Scene& scene) {
  if (!SceneHasGate(scene)) AddParentLockPanel(scene);
}

engine::GameObject& AddLogo(engine::GameObject& parent) {
  auto& logo = Hidden(parent, "ScreenshotLogo");
  logo.AddComponent<engine::Image>().sprite = "CorvaneLogo";
  return logo;
}

engine::CanvasGroup& GroupOf(engine::GameObject& interfaceRoot) {
  auto* group = interfaceRoot.GetComponent<engine::CanvasGroup>();
  return group ? *group : interfaceRoot.AddComponent<engine::CanvasGroup>();
}

}  // namespace

engine::Button& AddPhotoParts(PhotoControl& control, engine::GameObject& interfaceRoot, std::string_view button,
                              std::string method) {
  control.UI = GroupOf(interfaceRoot);
  control.ScreenshotLogo.push_back(AddLogo(control.gameObject()));
  auto& note = Hidden(control.gameObject(), "photoPanel");
  note.AddComponent<engine::Text>().text = "Photo taken!";
  control.photoPanel = note;
  auto& press = PressButton(interfaceRoot, button);
  press.Bind(control, std::move(method));
  AddGateOnce(interfaceRoot.scene());
  return press;
}

CaptureScreenshot& AddCaptureControl(engine::GameObject& interfaceRoot, std::string_view button) {
  auto& capture = interfaceRoot.scene().CreateObject("CaptureScreenshot").AddComponent<CaptureScreenshot>();
  capture.cgUIs.push_back(GroupOf(interfaceRoot));
  capture.showNow.push_back(AddLogo(capture.gameObject()));
  PressButton(interfaceRoot, button).Bind(capture, "ShareScreenshotWithText", {""});
  AddGateOnce(interfaceRoot.scene());
  return capture;
}

}  // namespace ProofOfConcept
