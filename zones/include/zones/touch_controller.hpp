#pragma once
// Fingers on a placed 3-D object: one finger drags to turn it, two fingers pinching apart or
// together scale it within bounds, and a resting or lifted finger fires the scene's action. With
// a selection marker the object must be tapped to be selected first. Touches that begin on the UI
// never reach it.
#include <array>
#include <string>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/input/touch.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_event.hpp"

class TouchController : public engine::Script<TouchController>, public engine::IPointerDownHandler {
 public:
  static constexpr float kScalePerPixel = 0.001f;
  static constexpr float kMinOpposingAngle = 130;  // degrees between the fingers' movements
  static constexpr int kPixelsPerThresholdStep = 300;
  static constexpr float kDegreesPerRadian = 57.29578f;

  // The object whose start or per-frame step ran last: the resets act on it.
  inline static engine::Static<engine::Ref<TouchController>> CUR_OBJ;
  // The object tapped last: tapping another one deselects it.
  inline static engine::Static<engine::Ref<TouchController>> CURRENT_OBJECT;

  bool CanMove = true, CanRotate = true, CanScale = true;
  bool RotateOnY = true, RotateOnX = false;
  engine::Space space = engine::Space::Self;
  float RotationDrag = 15;
  std::pair<float, float> scaleBounds{0.3f, 2.7f};
  engine::Ref<engine::GameObject> SelectObject;  // optional marker
  engine::UiEvent<> onAction;

  bool selectedMode = false;
  bool isRotating = false, isScaling = false, isOnUI = false;
  std::array<engine::Touch, 2> touches{};
  int touchCount = 0;

  void Start() override;
  void Update() override;
  void OnMouseUpAsButton() override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;

  void ToggleSelectObject(bool b);
  void StartServices(bool Rotating, bool Scaling, bool Moving);
  // Class-wide: they act on CUR_OBJ, whichever object they are called on.
  void ResetScale();
  void ResetRotate();
  bool IsPointerOverUIObject() const;

  static void Describe(engine::ClassBuilder<TouchController>& c) {
    c.Name("TouchController")
        .Method("ToggleSelectObject", &TouchController::ToggleSelectObject)
        .Method("StartServices", &TouchController::StartServices)
        .Method("ResetScale", &TouchController::ResetScale)
        .Method("ResetRotate", &TouchController::ResetRotate);
  }

 private:
  void TrackTouches();
  void PinchStep();
  void TurnStep();
  void RestingFingerStep();
};
