// The transform's placement in space: world conversions, turns and moves. Every turn goes
// through quaternions and is kept as local Euler angles.
#include "engine/scene/game_object.hpp"

#include "engine/core/run.hpp"
#include "engine/math/exact.hpp"

namespace engine {

namespace {

// Component-wise; a zero divisor gives 0, as a flattened axis cannot be undone.
Vector3 DivideSafely(Vector3 v, Vector3 by) {
  auto safe = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  return {safe(v.x, by.x), safe(v.y, by.y), safe(v.z, by.z)};
}

}  // namespace

void Transform::Changed() { owner_.run_.placementChanges().Record(owner_); }
void Transform::Moved() { owner_.run_.placementChanges().RecordMove(owner_); }

// A write of the value already held changes nothing and is not logged (a display scaling its
// board every frame would otherwise make physics re-place every collider under it); the
// comparison is exact, so the smallest real move still is.
void Transform::SetLocalPosition(Vector3 position) {
  if (Exactly(localPosition_, position)) return;
  localPosition_ = position;
  Moved();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  if (Exactly(localEulerAngles_, degrees)) return;
  localEulerAngles_ = degrees;
  Moved();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (Exactly(localScale_, scale)) return;
  localScale_ = scale;
  Changed();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = localRotation() * (local * localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return DivideSafely(Quaternion::Inverse(localRotation()) * (p - localPosition_), localScale_);
}

Quaternion Transform::localRotation() const {
  const Vector3& e = localEulerAngles_;
  // Exact comparison: the engine's vector equality would keep a turn of a few millionths of a degree.
  if (e.x != turnedFrom_.x || e.y != turnedFrom_.y || e.z != turnedFrom_.z) {
    turnedFrom_ = e;
    localTurn_ = Quaternion::Euler(e);
  }
  return localTurn_;
}

void Transform::SetLocalRotation(Quaternion rotation) { SetLocalEulerAngles(rotation.eulerAngles()); }

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world.normalized() : world);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (!keepWorld) {
    SetParent(parent);
    return;
  }
  const Vector3 oldPosition = localPosition_, oldEuler = localEulerAngles_, oldScale = localScale_;
  const Vector3 world = position(), scale = lossyScale();
  const Quaternion turn = rotation();
  // Placed before the move, so that what the move's activity callbacks read is already right.
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
  SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * turn : turn);
  SetLocalScale(parent ? DivideSafely(scale, parent->lossyScale()) : scale);
  if (Reparent(parent)) return;
  SetLocalPosition(oldPosition);
  SetLocalEulerAngles(oldEuler);
  SetLocalScale(oldScale);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? rotation() * translation : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) { Turn(Quaternion::Euler(eulers), relativeTo); }

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  Turn(Quaternion::AngleAxis(degrees, axis), relativeTo);
}

void Transform::Turn(Quaternion turn, Space relativeTo) {
  if (relativeTo == Space::Self) SetLocalRotation(localRotation() * turn);
  else SetRotation(turn * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - position();
  if (direction == Vector3{}) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
