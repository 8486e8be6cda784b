#include "zones/item_scene_ui.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/physics3d/collider.hpp"
#include "scene_pieces.hpp"
#include "zones/auto_hide_ui.hpp"
#include "zones/notch_handler_ar.hpp"
#include "zones/touch_controller.hpp"
#include "zones/tutorial_manager.hpp"
#include "zones/vehicle_effects.hpp"

namespace zones {

namespace {

using namespace pieces;  // the scene builders' shared pieces

constexpr std::array<const char*, kTutorialPages> kTutorialTexts = {
    "Point the camera at the floor and move it slowly until the marker shows",
    "Tap the screen to put the model on the marker",
    "Tap the model, then drag with one finger to turn it or pinch with two to size it",
};

// The item scene's own objects: a scene without them was not built from the content table.
engine::GameObject& Part(engine::GameObject& root, const char* path) {
  auto* found = root.transform().Find(path);
  if (!found) throw std::logic_error(root.name + " has no " + path);
  return found->gameObject();
}

// The model's outer object: what the viewer's reset puts back, so a reset also undoes the
// fingers' turns and scaling. In AR the placed model must be tapped before fingers move it;
// without AR there is no camera to tap through, so it is always selected.
void AddFingers(engine::GameObject& root, bool ar) {
  auto& model = Part(root, "dropObject/resetObject0");
  model.AddComponent<engine::BoxCollider>();
  auto& fingers = model.AddComponent<TouchController>();
  if (!ar) return;
  auto& marker = Child(model, "SelectObject");
  marker.SetActive(false);
  fingers.SelectObject = &marker;
}

void AddTutorial(engine::GameObject& root) {
  auto& tutorial = Child(root, "tutorial");
  auto& pages = tutorial.AddComponent<TutorialManager>();
  const engine::Ref<engine::Behaviour> target(&pages);
  for (int i = 0; i < kTutorialPages; ++i) {
    auto& page = Child(tutorial, "pages" + std::to_string(i));
    AddText(page, "pageText", kTutorialTexts[static_cast<std::size_t>(i)]);
    pages.pages.emplace_back(page);
  }
  auto& previous = Child(tutorial, "prevButton");
  AddButton(previous).Bind(target, "PrevPage");
  pages.prevButton = &previous;
  auto& next = Child(tutorial, "nextButton");
  AddButton(next).Bind(target, "NextPage");
  pages.nextButton = &next;
  auto& close = tutorial.AddComponent<SlideMenu>();
  AddButton(Child(tutorial, "CloseButton")).Bind(engine::Ref<engine::Behaviour>(&close), "OnHit");
}

}  // namespace

void AddItemSceneControls(engine::GameObject& root, bool ar) {
  AddFingers(root, ar);
  auto& controls = Part(root, "scan");
  controls.AddComponent<AutoHideUI>().BeforeHideTimeInterval = kControlsIdleSeconds;
  AddTutorial(root);
  Child(root, "NotchHandlerAR").AddComponent<NotchHandlerAR>().buttons = &controls;
}

}  // namespace zones
