#pragma once
// Headless UI elements as models: what a finger or the keyboard would change, and the events
// that app code listens to. Nothing is drawn.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/core/vector.hpp"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
};

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;

  void AddListener(std::function<void()> listener) { onClick_.AddListener(std::move(listener)); }
  // Calls `method` on `target` through the method-binding registry when pressed. A binding that
  // cannot be made or that throws is logged as an error; the other bindings still run.
  void Bind(Ref<Behaviour> target, std::string method, std::vector<std::string> args = {}) {
    onClick_.Bind(std::move(target), std::move(method), std::move(args));
  }
  void RemoveAllListeners() { onClick_.RemoveAllListeners(); }
  // Listeners in the order added, then bindings in the order added.
  void Press();
  // A finger's click presses it while it and its canvas groups are interactable.
  void OnPointerClick(const PointerEventData& eventData) override;

  // The bound calls as the scene set them, for checks of scene data.
  const std::vector<BoundCall>& bindings() const { return onClick_.bindings(); }
  // Why `binding` could not be called now; nullopt when it can. A press logs the same reasons.
  static std::optional<std::string> Unresolved(const BoundCall& binding) { return UnresolvedCall(binding); }

 private:
  UiEvent<> onClick_;
};

class Toggle : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  // A finger's click flips it while it and its canvas groups are interactable.
  void OnPointerClick(const PointerEventData& eventData) override;

  bool isOn() const { return isOn_; }
  // Fires the change event when the value changes, whoever sets it.
  void SetIsOn(bool on);
  void AddListener(std::function<void(bool)> listener);
  void RemoveAllListeners();

 private:
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

// Number of UTF-8 characters (code points) in `text`; stray continuation bytes count as none.
int Utf8Length(const std::string& text);
// The first `count` UTF-8 characters of `text`.
std::string Utf8Prefix(const std::string& text, int count);

class InputField : public Component {
 public:
  using TextListener = std::function<void(const std::string&)>;

  int characterLimit = 0;  // in UTF-8 characters; 0: no limit
  bool interactable = true;

  const std::string& text() const { return text_; }
  // Cut to the character limit; fires the change event when the text changes.
  void SetText(std::string text);
  // The user finished editing (return pressed, focus left).
  void EndEdit();
  void AddChangeListener(TextListener listener);
  void AddEndEditListener(TextListener listener);
  void RemoveAllListeners();

 private:
  std::string text_;
  std::vector<TextListener> changeListeners_;
  std::vector<TextListener> endEditListeners_;
};

class Dropdown : public Component {
 public:
  bool interactable = true;
  std::vector<std::string> options;
  int value = 0;  // index into options; setting it directly fires nothing

  // Fires the change event when the value changes. Out of range: clamped to the options.
  void SetValue(int index);
  void AddListener(std::function<void(int)> listener);
  void RemoveAllListeners();
  // The text of the chosen option; empty when there are no options.
  std::string selectedText() const;

 private:
  std::vector<std::function<void(int)>> listeners_;
};

class ScrollRect : public Component {
 public:
  Ref<GameObject> content;
  Ref<GameObject> viewport;  // the window onto the content; its RectShape gives its size
  float verticalNormalizedPosition = 1;  // 1: top, 0: bottom

  // The viewport's height; 0 without a viewport or a RectShape on it.
  float viewportHeight() const;
  // Makes the viewport exactly `height` tall, its width unchanged.
  void SetViewportHeight(float height);
};

}  // namespace engine
