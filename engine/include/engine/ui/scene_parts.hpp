#pragma once
// The small pieces scene builders put together: a named child (placed or not), a label, a button
// with its picture, a button that shows or hides an object, the main camera over a flat scene. One set for every builder, so a scene's
// objects are made the same way everywhere.
#include <string>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine::parts {

inline GameObject& Child(GameObject& parent, std::string name, bool active = true) {
  auto& child = parent.scene().CreateObject(std::move(name), parent);
  child.SetActive(active);
  return child;
}

// A child placed at `at` in its parent's space: the pieces of a playing field.
inline GameObject& ChildAt(GameObject& parent, std::string name, Vector3 at) {
  auto& child = Child(parent, std::move(name));
  child.transform().SetLocalPosition(at);
  return child;
}

// A top-level object placed at `at`.
inline GameObject& ObjectAt(Scene& scene, std::string name, Vector3 at) {
  auto& object = scene.CreateObject(std::move(name));
  object.transform().SetLocalPosition(at);
  return object;
}

inline Text& TextOn(GameObject& parent, std::string name, std::string text = {}) {
  auto& label = Child(parent, std::move(name)).AddComponent<Text>();
  label.text = std::move(text);
  return label;
}

inline Button& ButtonOn(GameObject& parent, std::string name) {
  auto& object = Child(parent, std::move(name));
  object.AddComponent<Image>();
  return object.AddComponent<Button>();
}

// A press of `button` shows (`active`) or hides `target`: the open and close buttons of windows
// and panels. A press after `target` is gone does nothing.
inline Button& SetsActiveOnPress(Button& button, GameObject& target, bool active) {
  button.AddListener([shown = Ref<GameObject>(target), active] {
    if (shown) shown->SetActive(active);
  });
  return button;
}

// The scene's main camera ("Main Camera", tagged so), looking along +z from `z` at a flat scene;
// `size` is half the view's height in world units.
inline Camera& OrthographicCamera(Scene& scene, float size, float z = -10) {
  auto& object = ObjectAt(scene, "Main Camera", {0, 0, z});
  object.tag = "MainCamera";
  auto& camera = object.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = size;
  return camera;
}

}  // namespace engine::parts
