#pragma once
// Headless UI elements as models: what a finger or the keyboard would change, and the events
// that app code listens to. Nothing is drawn.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/core/vector.hpp"

namespace engine {

class Text : public Component {
 public:
  std::string text;
};

// Size and position of a UI element inside its parent.
class RectShape : public Component {
 public:
  Vector2 sizeDelta;
  Vector2 anchoredPosition;
};

class Button : public Component {
 public:
  bool interactable = true;

  void AddListener(std::function<void()> listener);
  // Calls `method` on `target` through the method-binding registry when pressed. A binding that
  // cannot be made or that throws is logged as an error; the other bindings still run.
  void Bind(Ref<Behaviour> target, std::string method, std::vector<std::string> args = {});
  void RemoveAllListeners();  // code listeners only: bindings belong to the scene
  // Listeners in the order added, then bindings in the order added.
  void Press();

 private:
  struct Binding {
    Ref<Behaviour> target;
    std::string method;
    std::vector<std::string> args;
  };
  void CallBinding(const Binding& binding) const;
  std::vector<std::function<void()>> listeners_;
  std::vector<Binding> bindings_;
};

class Toggle : public Component {
 public:
  bool interactable = true;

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
  float verticalNormalizedPosition = 1;  // 1: top, 0: bottom
};

}  // namespace engine
