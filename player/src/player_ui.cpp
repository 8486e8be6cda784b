// The player's UI commands: a finger on buttons and toggles, the keyboard in input fields, and
// what the screen shows.
#include <optional>
#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

namespace {

// Finds UI elements by path, works them as a user would, and compares or lists what they show.
// Commands that change an input field or a dropdown run a frame afterwards, so the app has reacted
// before the next command looks. Two entry points take the UI forms of `expect` and `show` and
// pass all other forms on to the general handlers. The listing walks each scene's objects from the
// roots down, a parent before its children, and gathers lines before printing them. The helpers
// that check or list rely on their callers for a run.
void ListUi(engine::GameObject& o, std::vector<std::string>& lines) {
  // Returning here leaves out the children as well, since nothing below an inactive object is
  // active in the hierarchy.
  if (!o.activeInHierarchy()) return;
  const std::string path = o.transform().Path();
  auto off = [](bool interactable) { return interactable ? std::string() : " (not interactable)"; };
  // These tests are not exclusive: an object with several of these components gets a line for
  // each.
  if (auto* text = o.GetComponent<engine::Text>()) lines.push_back(path + " text " + Quoted(text->text));
  if (auto* field = o.GetComponent<engine::InputField>())
    lines.push_back(path + " input " + Quoted(field->text()) + off(field->interactable));
  if (auto* toggle = o.GetComponent<engine::Toggle>())
    lines.push_back(path + " toggle " + (toggle->isOn() ? "on" : "off") + off(toggle->interactable));
  if (auto* button = o.GetComponent<engine::Button>())
    lines.push_back(path + " button " + (button->interactable ? "interactable" : "not interactable"));
  if (auto* dropdown = o.GetComponent<engine::Dropdown>())
    lines.push_back(path + " dropdown " + std::to_string(dropdown->value) + " " + Quoted(dropdown->selectedText()) +
                    off(dropdown->interactable));
  for (auto* child : o.transform().children()) ListUi(child->gameObject(), lines);
}

}  // namespace

Outcome Player::Tap(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string& path = w[1];
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  return TapPointer(path, *at.object);
}

Outcome Player::Type(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string& path = w[1];
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  auto* field = at.object->GetComponent<engine::InputField>();
  if (!field) return Failed(Quoted(path) + " has no input field");
  if (!field->interactable) return Failed(NotInteractable(path));
  const engine::Ref<engine::InputField> alive(field);  // a change listener may destroy it
  // The text is set before the edit ends, so whoever hears the end of the edit finds the new text
  // in place.
  field->SetText(w[2]);
  if (alive) alive->EndEdit();
  RunFrame();
  return {};
}

Outcome Player::Select(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string& path = w[1];
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  auto* dropdown = at.object->GetComponent<engine::Dropdown>();
  if (!dropdown) return Failed(Quoted(path) + " has no dropdown");
  if (!dropdown->interactable) return Failed(NotInteractable(path));
  const auto count = dropdown->options.size();
  const unsigned long index = std::stoul(w[2]);
  // Options count from 0, so with 3 of them 2 is the last valid index, and an empty dropdown
  // refuses every index.
  if (index >= count)
    return Failed(Quoted(path) + " has " + std::to_string(count) + " options, so there is no option " + w[2]);
  dropdown->SetValue(static_cast<int>(index));
  RunFrame();
  return {};
}

Outcome Player::ExpectOrUi(const Words& w) {
  // Only `expect text PATH TEXT` is handled here; a shorter text form goes to Expect like any
  // other.
  if (w.size() < 4 || w[1] != "text") return Expect(w);
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  if (auto r = ExpectText(w[2], w[3]); r.status != Status::Ok) return r;
  // ExpectText returns a bare success, so the pass is reported here.
  return Passed(w);
}

Outcome Player::ExpectText(const std::string& path, const std::string& text) {
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  std::string shown;
  // A text component on the object itself wins over an input field, and only one of them is
  // compared.
  if (auto* label = at.object->GetComponent<engine::Text>()) shown = label->text;
  else if (auto* field = at.object->GetComponent<engine::InputField>()) shown = field->text();
  else return Failed(Quoted(path) + " shows no text");
  // The match is exact, case and spaces included; an empty expectation matches only an empty text.
  if (shown != text) return Failed("expected " + Quoted(path) + " to show " + Quoted(text) + ", found " + Quoted(shown));
  return {};
}

namespace {
// The interactable flag of the element that takes a finger at `o`; none for an object without one.
std::optional<bool> OwnInteractable(engine::GameObject& o) {
  // The order decides for an object with several elements: a button's flag hides a toggle's.
  if (auto* button = o.GetComponent<engine::Button>()) return button->interactable;
  if (auto* toggle = o.GetComponent<engine::Toggle>()) return toggle->interactable;
  if (auto* field = o.GetComponent<engine::InputField>()) return field->interactable;
  if (auto* dropdown = o.GetComponent<engine::Dropdown>()) return dropdown->interactable;
  if (auto* slider = o.GetComponent<engine::Slider>()) return slider->interactable;
  // No value means there is no element at all, which the caller reports differently from an
  // element that is switched off.
  return std::nullopt;
}

// As a finger finds it: the element's own flag and every canvas group above it.
std::optional<bool> InteractableOf(engine::GameObject& o) {
  const auto own = OwnInteractable(o);
  // An object without an element stays without a value; asking its groups would turn that into a
  // plain yes or no.
  if (!own) return own;
  // A button whose own flag is on still counts as not interactable under a canvas group that is
  // off.
  return *own && engine::GroupInteractable(o);
}
}  // namespace

Outcome Player::ExpectInteractable(const std::string& path, bool interactable) {
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  const auto flag = InteractableOf(*at.object);
  if (!flag) return Failed(Quoted(path) + " has no button, toggle, input field, dropdown or slider");
  // The message gives the state that was found, which is the opposite of the one asked for.
  if (*flag != interactable) return Failed(Quoted(path) + " is " + (*flag ? "interactable" : "not interactable"));
  return {};
}

Outcome Player::ShowOrUi(const Words& w) {
  if (w.size() < 2 || w[1] != "ui") return Show(w);
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  ShowUi();
  return {};
}

void Player::ShowUi() {
  std::vector<engine::Scene*> scenes = run_->loadedScenes();
  // The persistent scene is added to this local list by hand so that its objects are listed too,
  // after those of the loaded scenes.
  scenes.push_back(&run_->persistentScene());
  std::vector<std::string> lines;
  for (auto* scene : scenes)
    for (auto* root : scene->GetRootGameObjects()) ListUi(*root, lines);
  for (auto& line : lines) Print("show", line);
}

}  // namespace player
