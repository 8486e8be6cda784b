/*
 * Turns touches into scaling, turning and a resting-finger event for its own object, once per
 * Update while it is selected. TrackTouches records up to two fingers and a count, and the later
 * steps choose by that count: two fingers pinch, one turns or rests. isScaling and isRotating keep
 * the two gestures apart. Taps pass the selection between controllers through CURRENT_OBJECT,
 * while CUR_OBJ names the one the resets act on.
 */
#include "zones/touch_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/run.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace {

const std::string kActionControl = "TouchController.onAction";

bool IsResting(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Stationary || phase == engine::TouchPhase::Ended;
}

}  // namespace

void TouchController::Start() {
  touches = {};
  CUR_OBJ = this;
  // Without a SelectObject, ToggleSelectObject does nothing, so the controller has to start out
  // selected to react to touches.
  if (!SelectObject) selectedMode = true;
}

void TouchController::Update() {
  CUR_OBJ = this;
  if (!selectedMode) return;
  TrackTouches();
  // The order matters when the count drops from two to one: PinchStep clears isScaling first, so
  // TurnStep can run in the same frame. Going from one to two, PinchStep is skipped while
  // isRotating holds, TurnStep clears it, and the pinch begins a frame later.
  if (CanScale && !isRotating) PinchStep();
  if (CanRotate && !isScaling) TurnStep();
  if (CanMove && !isRotating) RestingFingerStep();
}

bool TouchController::IsPointerOverUIObject() const {
  const engine::Input& input = engine::run().input();
  return input.touchCount() > 0 && engine::IsPointerOverUI(input.GetTouch(0).position);
}

// A touch that begins over the UI sets isOnUI, and the count then stays 0 until a tracked finger
// lifts, so dragging off a button moves nothing. The count is the full number on screen although
// two touches are stored: three fingers give 3, which fits neither gesture.
void TouchController::TrackTouches() {
  touchCount = 0;
  const engine::Input& input = engine::run().input();
  const int onScreen = input.touchCount();
  for (int i = 0; i < std::min(2, onScreen); ++i) {
    const engine::Touch& touch = input.GetTouch(i);
    if (!isOnUI) {
      if (touch.phase == engine::TouchPhase::Began && IsPointerOverUIObject()) {
        isOnUI = true;
        touchCount = 0;
        return;
      }
      touchCount = onScreen;
    }
    if (touch.phase == engine::TouchPhase::Ended) isOnUI = false;
    touches[static_cast<std::size_t>(i)] = touch;
  }
}

void TouchController::PinchStep() {
  if (touchCount != 2) {
    isScaling = false;
    return;
  }
  const engine::Touch &a = touches[0], &b = touches[1];
  // Subtracting each delta gives last frame's positions. Fingers that were 200 pixels apart and
  // are now 260 apart add 60 * kScalePerPixel.
  const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
  const float now = (a.position - b.position).magnitude();
  const engine::Vector2 da = a.deltaPosition.normalized(), db = b.deltaPosition.normalized();
  const bool bothMoved = da.sqrMagnitude() > 0 && db.sqrMagnitude() > 0;
  // A finger that did not move has no direction, so the angle is taken as 0 and the frame does not
  // scale.
  const float angle = bothMoved ? engine::Vector2::Angle(da, db) : 0;
  // Only fingers moving in nearly opposite directions scale.
  if (!(angle > kMinOpposingAngle)) return;
  const float added = (now - before) * kScalePerPixel;
  // Only the x scale is read, and the clamped result goes to all three axes.
  const float s = std::clamp(transform().localScale().x + added, scaleBounds.first, scaleBounds.second);
  transform().SetLocalScale({s, s, s});
  isScaling = true;
}

void TouchController::TurnStep() {
  if (touchCount != 1) {
    isRotating = false;
    return;
  }
  const engine::Vector2 d = touches[0].deltaPosition;
  const float threshold = static_cast<float>(engine::run().screen().width() / kPixelsPerThresholdStep);
  if (!(std::abs(d.x) > threshold || std::abs(d.y) > threshold)) return;
  // Normalizing makes the turn per frame depend on the drag's direction and not its speed: a drag
  // straight right gives n = (1, 0), a full step about Y and none about X.
  const engine::Vector2 n = d.normalized();
  if (RotateOnY) transform().Rotate(engine::Vector3{0, 1, 0}, -(n.x * kDegreesPerRadian / RotationDrag), space);
  if (RotateOnX) transform().Rotate(engine::Vector3{1, 0, 0}, n.y * kDegreesPerRadian / RotationDrag, space);
  isRotating = true;
}

void TouchController::RestingFingerStep() {
  // Ended counts as resting, so the action fires in each frame the finger holds still and again
  // when it lifts.
  if (touchCount == 1 && IsResting(touches[0].phase)) onAction.Invoke(kActionControl);
}

void TouchController::OnMouseUpAsButton() {
  ToggleSelectObject(!selectedMode);
  // Skipping this controller keeps a second tap on it a plain toggle.
  if (auto* previous = CURRENT_OBJECT->Get(); previous && previous != this) previous->ToggleSelectObject(false);
  CURRENT_OBJECT = this;
}

void TouchController::OnPointerDown(const engine::PointerEventData&) { engine::run().Log("Down"); }

void TouchController::ToggleSelectObject(bool b) {
  if (!SelectObject) return;
  selectedMode = b;
  SelectObject->SetActive(b);
}

void TouchController::StartServices(bool Rotating, bool Scaling, bool Moving) {
  CanRotate = Rotating;
  CanScale = Scaling;
  CanMove = Moving;
}

// With no live object to act on (its scene is gone) the resets do nothing.
void TouchController::ResetScale() {
  if (auto* object = CUR_OBJ->Get()) object->transform().SetLocalScale({1, 1, 1});
}

void TouchController::ResetRotate() {
  if (auto* object = CUR_OBJ->Get()) object->transform().SetEulerAngles({0, 0, 0});
}
