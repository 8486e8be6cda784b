/*
 * Holds the state changes of the basic controls and tells their listeners about them. Pointer
 * clicks reach Button and Toggle only while the control and its canvas groups are interactable;
 * direct calls such as Press or SetIsOn skip that test. The setters return early when the value
 * stays the same, so listeners hear only real changes. Text limits count UTF-8 code points, not
 * bytes.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>

#include "engine/core/run.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

namespace {
// Listeners may add or remove listeners while they run; the ones present at the start all run.
template <class List, class... Args>
void Fire(const List& listeners, const Args&... args) {
  const List snapshot = listeners;
  for (auto& listener : snapshot)
    if (listener) listener(args...);
}

// In UTF-8 every byte after the first of a character has the top bits 10, so counting the other
// bytes counts code points.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// ---- Button ----

void Button::Press() { onClick_.Invoke("Button '" + gameObject().name + "'"); }

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable && GroupInteractable(gameObject())) Press();
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the listeners run, so one that reads the toggle sees the new state, and one that
  // sets the same state again ends at the test above.
  isOn_ = on;
  Fire(listeners_, on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (interactable && GroupInteractable(gameObject())) SetIsOn(!isOn_);
}

void Toggle::AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
void Toggle::RemoveAllListeners() { listeners_.clear(); }

// ---- text length ----

int Utf8Length(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

std::string Utf8Prefix(const std::string& text, int count) {
  if (count <= 0) return {};
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // The cut falls where the next character starts, never inside one. For "aéb" and a count of 2,
    // the third character starts at byte 3, so the result is the 3 bytes of "aé".
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

// ---- InputField ----

void InputField::SetText(std::string text) {
  // A limit of zero or less means no limit. The cut comes before the comparison, so adding text to
  // a full field changes nothing and calls no listener.
  if (characterLimit > 0) text = Utf8Prefix(text, characterLimit);
  if (text == text_) return;
  text_ = std::move(text);
  Fire(changeListeners_, text_);
}

void InputField::EndEdit() {
  const std::string finished = text_;  // a listener may change the text
  Fire(endEditListeners_, finished);
}

void InputField::AddChangeListener(TextListener listener) { changeListeners_.push_back(std::move(listener)); }
void InputField::AddEndEditListener(TextListener listener) { endEditListeners_.push_back(std::move(listener)); }

void InputField::RemoveAllListeners() {
  changeListeners_.clear();
  endEditListeners_.clear();
}

// ---- Dropdown ----

void Dropdown::SetValue(int index) {
  // With no options last is 0, which keeps the clamp's range valid and sets the index to 0.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  if (index == value) return;
  value = index;
  Fire(listeners_, value);
}

void Dropdown::AddListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }
void Dropdown::RemoveAllListeners() { listeners_.clear(); }

std::string Dropdown::selectedText() const {
  // An index outside the options, such as 0 when the list is empty, gives an empty string.
  if (value < 0 || value >= static_cast<int>(options.size())) return {};
  return options[static_cast<std::size_t>(value)];
}

float ScrollRect::viewportHeight() const {
  const auto* view = viewport.Get();
  const auto* shape = view ? view->GetComponent<RectShape>() : nullptr;
  return shape ? shape->rect().height : 0;
}

void ScrollRect::SetViewportHeight(float height) {
  auto* view = viewport.Get();
  auto* shape = view ? view->GetComponent<RectShape>() : nullptr;
  // Adds the difference because the height may also contain a share of the parent's. If anchors
  // give 300 and the delta is -20, the height is 280; asking for 200 adds -80, and 300 - 100 is
  // 200.
  if (shape) shape->sizeDelta.y += height - shape->rect().height;
}

}  // namespace engine
