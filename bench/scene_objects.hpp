#pragma once
// Objects the frame benchmarks share: one that drifts across the camera's view and counts its
// visibility callbacks, and an animated one (a looping state whose events reach a behaviour, a
// trigger to another state that places the object at its end, and a bool back to the first).
#include "engine/media/animator.hpp"
#include "engine/media/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/game_object.hpp"

namespace bench {

class Lookout : public engine::Script<Lookout> {
 public:
  static void Describe(engine::ClassBuilder<Lookout>& c) { c.Name("Lookout"); }
  int seen = 0;
  void Update() override { transform().SetLocalPosition(transform().localPosition() + engine::Vector3{0.05f, 0, 0}); }
  void OnBecameVisible() override { ++seen; }
  void OnBecameInvisible() override { --seen; }
};

class Blinker : public engine::Script<Blinker> {
 public:
  int blinks = 0;
  void Blink() { ++blinks; }
  static void Describe(engine::ClassBuilder<Blinker>& c) { c.Name("Blinker").Method("Blink", &Blinker::Blink); }
};

inline engine::Animator& AddAnimated(engine::GameObject& o) {
  o.AddComponent<Blinker>();
  auto& a = o.AddComponent<engine::Animator>();
  a.AddState({.name = "Idle", .length = 0.5, .loop = true, .events = {{0.1, "Blink"}, {0.3, "Blink"}}});
  a.AddState({.name = "Pop", .length = 0.25, .atEnd = {{"", engine::Vector3{0, 1, 0}}}});
  a.AddParameter({"pop", engine::AnimatorParameterType::Trigger});
  a.AddParameter({"still", engine::AnimatorParameterType::Bool});
  a.AddTransition({.from = "Idle", .to = "Pop", .conditions = {{"pop"}}});
  a.AddTransition({.from = "Pop", .to = "Idle", .exitTime = 1.0});
  a.AddTransition({.to = "Idle", .conditions = {{"still"}}});
  return a;
}

// A camera looking along +Z at the plane z = 0 from ten units before it.
inline void AddOrthographicCamera(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Camera");
  camera.transform().SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().orthographic = true;
}

inline engine::SpriteRef PlainSprite() {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(64, 64), {0, 0, 64, 64}, {0.5f, 0.5f});
}

}  // namespace bench
