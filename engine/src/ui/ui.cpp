#include "engine/ui/ui.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/run.hpp"

namespace engine {

namespace {
// Listeners may add or remove listeners while they run; the ones present at the start all run.
template <class List, class... Args>
void Fire(const List& listeners, const Args&... args) {
  const List snapshot = listeners;
  for (auto& listener : snapshot)
    if (listener) listener(args...);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// ---- Button ----

void Button::AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::Bind(Ref<Behaviour> target, std::string method, std::vector<std::string> args) {
  bindings_.push_back({std::move(target), std::move(method), std::move(args)});
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Press() {
  Fire(listeners_);
  const auto bindings = bindings_;
  for (auto& binding : bindings) CallBinding(binding);
}

std::optional<std::string> Button::Unresolved(const Binding& binding) {
  if (!binding.target) return "the object bound to '" + binding.method + "' is gone";
  const ClassInfo& info = binding.target->Class();
  const std::string qualified = info.name + "." + binding.method;
  const MethodBinding* method = info.FindMethod(binding.method);
  if (!method) return qualified + " is not a bound method";
  if (auto refusal = method->Refusal(binding.args)) return qualified + " could not be called: " + *refusal;
  return std::nullopt;
}

void Button::CallBinding(const Binding& binding) const {
  if (auto why = Unresolved(binding)) {
    LogError("Button '" + gameObject().name + "': " + *why);
    return;
  }
  Behaviour& target = *binding.target;
  const std::string qualified = target.Class().name + "." + binding.method;
  const MethodBinding* method = target.Class().FindMethod(binding.method);
  try {
    method->Call(target, binding.args);  // the arguments were checked above
  } catch (const std::exception& e) {
    // Worded as a failing callback of the run is, so a press that throws reads the same.
    LogError(qualified + " failed: " + e.what());
  }
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  Fire(listeners_, on);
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
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

// ---- InputField ----

void InputField::SetText(std::string text) {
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
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  if (index == value) return;
  value = index;
  Fire(listeners_, value);
}

void Dropdown::AddListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }
void Dropdown::RemoveAllListeners() { listeners_.clear(); }

std::string Dropdown::selectedText() const {
  if (value < 0 || value >= static_cast<int>(options.size())) return {};
  return options[static_cast<std::size_t>(value)];
}

// ---- Animator ----

void Animator::AddState(std::string name, double seconds) {
  for (auto& s : states_)
    if (s.name == name) {
      s.length = seconds;
      return;
    }
  states_.push_back({std::move(name), seconds});
}

const Animator::State* Animator::FindState(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

void Animator::Play(std::string state) {
  if (!FindState(state)) {
    LogWarning("Animator on '" + gameObject().name + "' has no state '" + state + "'");
    return;
  }
  current_ = std::move(state);
  startedAt_ = time().time;
}

bool Animator::IsPlaying(const std::string& name) const {
  const State* state = FindState(name);
  if (!state || name != current_) return false;
  return time().time - startedAt_ < state->length;
}

}  // namespace engine
