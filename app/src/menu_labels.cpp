// The menu's display details: the version label, the two notch layouts, and the menu button
// whose entries ride in and out.
#include "engine/media/animator.hpp"
#include "menu_parts.hpp"
#include "scene_parts.hpp"
#include "shell/get_version.hpp"
#include "shell/notch_handler.hpp"
#include "shell/ui_handler.hpp"

namespace app {

namespace {

// Squish is for the menu button and ride for the entries, whose own ButtonSquish state therefore
// lasts 0.5 seconds too.
constexpr double kSquishSeconds = 0.25, kRideSeconds = 0.5;
constexpr const char* kMenuEntries[] = {"Entry1", "Entry2", "Entry3"};

// Every animator gets Idle ahead of the listed states, all with the same length, so the menu
// button ends up with three states and each entry with four.
engine::Animator& AddAnimator(engine::GameObject& object, std::initializer_list<const char*> states, double seconds) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.AddState("Idle", seconds);
  for (const char* state : states) animator.AddState(state, seconds);
  return animator;
}

void AddNotchLayouts(engine::Scene& scene) {
  auto& handler = scene.CreateObject("NotchHandler").AddComponent<NotchHandler>();
  auto& yes = scene.CreateObject("yesNotch", handler.gameObject());
  auto& no = scene.CreateObject("noNotch", handler.gameObject());
  no.SetActive(false);  // the scene's own layout until the handler has looked at the device
  handler.yesNotch = &yes;
  handler.noNotch = &no;
}

void AddMenuButton(engine::Scene& scene) {
  auto& object = scene.CreateObject("UiHandler");
  auto& handler = object.AddComponent<UiHandler>();
  auto& menuButton = ButtonUnder(object, "menuButton");
  handler.menuAnimator =
      &AddAnimator(menuButton.gameObject(), {"ButtonSquishMenu", "ButtonSquishMenuClose"}, kSquishSeconds);
  menuButton.Bind(handler, "MenuHandler");
  auto& inside = scene.CreateObject("insideMenu", object);
  for (const char* name : kMenuEntries) {
    auto& entry = ButtonUnder(inside, name);
    auto& animator = AddAnimator(entry.gameObject(), {"RideIn", "RideOut", "ButtonSquish"}, kRideSeconds);
    // Animators are stored in the order of kMenuEntries, so that table sets the order in
    // insideMenu.
    handler.insideMenu.emplace_back(&animator);
    // A listener is used instead of Bind because SquishButton needs the entry's own animator. Both
    // references are checked, so a press after either is gone does nothing.
    entry.AddListener([owner = engine::Ref<UiHandler>(handler), button = engine::Ref<engine::Animator>(animator)] {
      if (owner && button) owner->SquishButton(*button);
    });
  }
}

}  // namespace

// The three parts are independent of each other; each creates its own root object.
void AddMenuLabels(engine::Scene& scene) {
  auto& version = scene.CreateObject("GetVersion");
  version.AddComponent<GetVersion>().versionNo = &TextUnder(version, "versionNo");
  AddNotchLayouts(scene);
  AddMenuButton(scene);
}

}  // namespace app
