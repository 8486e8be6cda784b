/*
 * Keeps 2-D bodies and colliders as settings on the engine side and passes them to Box2D by two
 * routes. Velocities, gravity scale and forces go straight to the live b2Body once there is one;
 * body type, mass, rotation lock, materials and collider settings are only stored, and the object
 * is recorded in the run's placement changes. Bodies and colliders add themselves to the current
 * run's physics world on construction, so a run must be current by then. Angles are degrees here
 * and radians in Box2D.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "engine/physics2d/physics2d.hpp"
#include "engine/core/run.hpp"
#include "physics2d_convert.hpp"

namespace engine {

namespace {

using namespace physics2d;

bool Refuse(const std::string& what) {
  LogError(what);
  return false;
}

// Member pointers of the base, typed as the derived class so the binding builder accepts them.
template <class T, class R, class... A>
auto AsOf(R (Collider2D::*fn)(A...)) {
  return static_cast<R (T::*)(A...)>(fn);
}
}  // namespace

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

// ---- Rigidbody2D ----

Rigidbody2D::Rigidbody2D() { Run::Current().physics2d().Add(*this); }

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& c) {
  c.Name("Rigidbody2D")
      .Method("SetMass", &Rigidbody2D::SetMass)
      .Method("SetGravityScale", &Rigidbody2D::SetGravityScale)
      .Method("SetAngularVelocity", &Rigidbody2D::SetAngularVelocity)
      .Method("SetFreezeRotation", &Rigidbody2D::SetFreezeRotation)
      .Method("MoveRotation", &Rigidbody2D::MoveRotation);
}

void Rigidbody2D::Changed() { Run::Current().placementChanges().Record(gameObject()); }

void Rigidbody2D::SetBodyType(BodyType2D type) {
  type_ = type;
  Changed();
}

// The simulation changes the live body's velocity, so that one is read when it exists; velocity_
// answers until then.
Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(velocity));
  Run::Current().physics2d().NoteVelocitySet();
}

float Rigidbody2D::angularVelocity() const {
  // Box2D's pi radians per second divided by pi / 180 reads back as 180 degrees per second.
  return body_ ? body_->GetAngularVelocity() / kRadPerDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!body_) return;
  body_->SetAngularVelocity(degreesPerSecond * kRadPerDeg);
  Run::Current().physics2d().NoteVelocitySet();
}

void Rigidbody2D::SetMass(float mass) {
  // Negating the comparison also refuses NaN, which `mass <= 0` would let through. A refused value
  // leaves the earlier mass in place.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Refuse("Rigidbody2D on '" + gameObject().name + "': mass must be above 0, not " + std::to_string(mass));
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  // The live body takes the new scale directly, so no change is recorded.
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Changed();
}

void Rigidbody2D::SetMaterial(PhysicsMaterial2D material) {
  material_ = material;
  ++materialVersion_;
  Changed();
}

// A kinematic body moved by its transform reaches Box2D at the next query, so this is one.
Vector2 Rigidbody2D::position() const {
  // Under a PhysicsSpace2D this is the position in that space's frame, not the world's.
  if (!body_) return Planar(PlaneOf(transform()).Place(transform()));
  Run::Current().physics2d().SyncTransforms();
  return FromB2(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!body_) return PlaneOf(transform()).Angle(transform());
  Run::Current().physics2d().SyncTransforms();
  return body_->GetAngle() / kRadPerDeg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // A force given before the body exists is dropped, not kept for later.
  if (!body_ || type_ != BodyType2D::Dynamic) return;
  // An impulse changes the velocity at once, 2 on a mass of 4 adding 0.5, while a force acts over
  // the next step. The `true` wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
  if (!body_ || type_ != BodyType2D::Dynamic) return;
  // The point is in the coordinates of position(); away from the centre of mass the push also
  // turns the body.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
  else body_->ApplyForce(ToB2(force), ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || type_ != BodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 target) {
  // Nothing moves yet: the target is stored and the world told of it, so a later call before it is
  // used replaces this one.
  moveTarget_ = target;
  Run::Current().physics2d().NoteMoveRequested();
}

void Rigidbody2D::MoveRotation(float degrees) {
  rotationTarget_ = degrees;
  Run::Current().physics2d().NoteMoveRequested();
}

// ---- colliders ----

Collider2D::Collider2D() { Run::Current().physics2d().Add(*this); }

void Collider2D::Changed() {
  ++version_;
  Run::Current().placementChanges().Record(gameObject());
}

void Collider2D::SetTrigger(bool trigger) {
  trigger_ = trigger;
  Changed();
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  Changed();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
  material_ = material;
  Changed();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) {
  // Asks for all hits at the point, as another collider lying over this one must not hide it. The
  // point is in the plane's frame.
  for (auto* hit : SceneOf(PlaneOf(*this)).OverlapPointAll(point))
    if (hit == this) return true;
  return false;
}

Bounds Collider2D::bounds() const {
  const Shape2D s = shape();
  const Transform& t = transform();
  const Plane plane = PlaneOf(*this);
  const Vector2 scale = plane.Scale(t);
  const float angle = plane.Angle(t);
  const Vector3 position = plane.Place(t);
  const Vector2 at = Planar(position);
  // The offset is added before scaling and turning, so it follows the object. With no offset, a 2
  // by 1 box at scale (2, 1) turned 90 degrees has its corner (1, 0.5) go to (2, 0.5), then (-0.5,
  // 2).
  auto place = [&](Vector2 local) { return at + Rotate((local + offset_) * scale, angle); };
  std::vector<Vector3> corners;
  auto add = [&](Vector2 p) { corners.push_back(plane.ToWorld({p.x, p.y, position.z})); };
  switch (s.kind) {
    case Shape2D::Kind::Box:
      for (Vector2 sign : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) add(place(s.size * sign * 0.5f));
      break;
    case Shape2D::Kind::Circle: {
      // The shape stays round at the larger scale, as the physics builds it.
      const float r = s.radius * std::max(scale.x, scale.y);
      // An empty local point leaves just the offset to scale and turn, which gives the circle's
      // centre.
      const Vector2 c = place({});
      add(c - Vector2{r, r});
      add(c + Vector2{r, r});
      break;
    }
    case Shape2D::Kind::Polygon:
      for (Vector2 p : s.points) add(place(p));
      break;
  }
  return Bounds::Enclosing(corners);
}

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
  c.Name("BoxCollider2D").Method("SetTrigger", AsOf<BoxCollider2D>(&Collider2D::SetTrigger));
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (!(size.x > 0 && size.y > 0)) {
    Refuse("BoxCollider2D on '" + gameObject().name + "': both sides must be above 0");
    return;
  }
  size_ = size;
  Changed();
}

Shape2D BoxCollider2D::shape() const { return {Shape2D::Kind::Box, size_, 0, {}}; }

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
  c.Name("CircleCollider2D")
      .Method("SetRadius", &CircleCollider2D::SetRadius)
      .Method("SetTrigger", AsOf<CircleCollider2D>(&Collider2D::SetTrigger));
}

void CircleCollider2D::SetRadius(float radius) {
  if (!(radius > 0) || !std::isfinite(radius)) {
    Refuse("CircleCollider2D on '" + gameObject().name + "': radius must be above 0");
    return;
  }
  radius_ = radius;
  Changed();
}

Shape2D CircleCollider2D::shape() const { return {Shape2D::Kind::Circle, {}, radius_, {}}; }

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& c) {
  c.Name("PolygonCollider2D").Method("SetTrigger", AsOf<PolygonCollider2D>(&Collider2D::SetTrigger));
}

// The points are checked before points_ is touched, so a refused call returns false and keeps the
// old polygon.
bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  const std::string where = "PolygonCollider2D on '" + gameObject().name + "': ";
  if (points.size() < 3 || points.size() > static_cast<std::size_t>(kMaxPoints))
    return Refuse(where + "needs 3 to 8 points, got " + std::to_string(points.size()));
  float twiceArea = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % points.size()];
    // Checking `a` alone covers each point once. Without it a NaN would reach twiceArea and pass
    // the area test below, as comparing NaN gives false.
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return Refuse(where + "a point is not a number");
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // The sum's sign depends on the winding, so either order is accepted. (0,0), (1,0), (0,1) sums
  // to 1, twice its area; points on one line sum to about 0.
  if (std::fabs(twiceArea) < 1e-4f) return Refuse(where + "the points enclose no area");
  points_ = std::move(points);
  Changed();
  return true;
}

Shape2D PolygonCollider2D::shape() const { return {Shape2D::Kind::Polygon, {}, 0, points_}; }

}  // namespace engine
