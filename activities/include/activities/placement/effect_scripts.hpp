#pragma once
// Tiny behaviours of the item scenes: a scrolling water texture, a typewriter text that unlocks
// its button, animation end hooks, a pressed-state animation for buttons, a render-order fix, a
// material swap, an effect that follows a scale factor and a click-on-mesh event.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/media/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui.hpp"

class TextureAnim : public engine::Script<TextureAnim> {
 public:
  float speedX = 0.1f, speedY = 0.1f;
  float curX = 0, curY = 0;
  engine::MaterialRef water;

  void Start() override;
  void FixedUpdate() override;
  static void Describe(engine::ClassBuilder<TextureAnim>& c) { c.Name("TextureAnim"); }
};

// Types its label's text one character (code point, so Hindi stays whole) each 0.125 seconds,
// then enables the nearest button above it; without such a button it still types.
class UITextTypeWriter : public engine::Script<UITextTypeWriter> {
 public:
  static constexpr double kSecondsPerCharacter = 0.125;

  engine::Ref<engine::Text> txt;
  engine::Ref<engine::Button> btn;
  std::string story;

  void Awake() override;
  static void Describe(engine::ClassBuilder<UITextTypeWriter>& c) { c.Name("UITextTypeWriter"); }

 private:
  engine::Routine PlayText();
};

class OnEndAnimation : public engine::Script<OnEndAnimation> {
 public:
  engine::Ref<engine::Animator> ani;

  void Awake() override;
  void StopAni();
  void DisableAni();
  void Disable();
  void Destroy();

  static void Describe(engine::ClassBuilder<OnEndAnimation>& c) {
    c.Name("OnEndAnimation")
        .Method("StopAni", &OnEndAnimation::StopAni)
        .Method("DisableAni", &OnEndAnimation::DisableAni)
        .Method("Disable", &OnEndAnimation::Disable)
        .Method("Destroy", &OnEndAnimation::Destroy);
  }
};

class ButtonAnim : public engine::Script<ButtonAnim>, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnEnable() override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  static void Describe(engine::ClassBuilder<ButtonAnim>& c) { c.Name("ButtonAnim"); }

 private:
  void SetPressed(bool pressed);
};

class ChangeRenderQueue : public engine::Script<ChangeRenderQueue> {
 public:
  int renderQueue = 1997;  // just before ordinary opaque geometry
  engine::Ref<engine::MeshRenderer> mr;

  void Start() override;
  static void Describe(engine::ClassBuilder<ChangeRenderQueue>& c) { c.Name("ChangeRenderQueue"); }
};

class MaterialManager : public engine::Script<MaterialManager> {
 public:
  std::vector<engine::MaterialRef> ogMat, otherMat;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> body;

  void ChangeMat();
  void OriginalMat();
  static void Describe(engine::ClassBuilder<MaterialManager>& c) {
    c.Name("MaterialManager").Method("ChangeMat", &MaterialManager::ChangeMat).Method("OriginalMat", &MaterialManager::OriginalMat);
  }

 private:
  void Dress(const std::vector<engine::MaterialRef>& materials, const char* field);
};

class HandleParticleSystem : public engine::Script<HandleParticleSystem> {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  float scaleFactor = 1;
  engine::Vector3 initialScale;

  void Start() override;
  void Update() override;
  static void Describe(engine::ClassBuilder<HandleParticleSystem>& c) { c.Name("HandleParticleSystem"); }
};

// A press that began on the object's collider and is released over it calls every handler bound
// to OnClick.
class ActionOnMeshClick : public engine::Script<ActionOnMeshClick> {
 public:
  engine::UiEvent<> OnClick;

  void OnMouseUpAsButton() override { OnClick.Invoke("ActionOnMeshClick"); }
  static void Describe(engine::ClassBuilder<ActionOnMeshClick>& c) { c.Name("ActionOnMeshClick"); }
};

class TurnOn : public engine::Script<TurnOn> {
 public:
  static void Describe(engine::ClassBuilder<TurnOn>& c) { c.Name("TurnOn"); }
};

class GenerateLevel : public engine::Script<GenerateLevel> {
 public:
  static void Describe(engine::ClassBuilder<GenerateLevel>& c) { c.Name("GenerateLevel"); }
};
