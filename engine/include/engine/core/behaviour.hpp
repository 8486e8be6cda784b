#pragma once
// The base of every script: lifecycle callbacks, routines and delayed calls by name.
#include <string>
#include <vector>

#include "engine/core/bindings.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

class Behaviour : public Component {
 public:
  ~Behaviour() override = default;

  virtual const ClassInfo& Class() const = 0;
  Behaviour* AsBehaviour() final { return this; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // False when its class has none of the 3-D contact callbacks: the physics then passes it over.
  bool hearsContacts3D() const { return overrides_.contacts3D; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // 2-D physics contacts, called after the physics step that found them.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  // 3-D physics contacts, called after the physics step that found them (or when a collider of
  // the pair leaves the world), on disabled behaviours too.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // A finger on the object's collider through the main camera (input/mouse_events.hpp): it went
  // down on it, is held after that, lifted, and lifted over the same collider it went down on.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  // After LateUpdate, when a renderer of the object comes into the view of an enabled camera, or
  // leaves the view of every one.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Runs the routine at once up to its first wait; it then belongs to this behaviour.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Calls a bound method (no arguments) by name after `delay` seconds of scaled time.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

 private:
  friend class Run;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  std::uint64_t sequence_ = 0;  // creation order
  Overrides overrides_;         // what the run and the physics call it for
};

// Calls a bound method as scene data does (buttons, animation events, messages): a call that
// cannot be made, or that throws, is logged as an error starting with `where`, and the caller
// goes on.
void CallBound(Behaviour& target, const MethodBinding& method, std::vector<std::string> args, const std::string& where);

// CRTP base that ties a behaviour to its class description (`static void Describe(ClassBuilder<T>&)`).
template <class T>
class Script : public Behaviour {
 public:
  const ClassInfo& Class() const override { return ClassOf<T>(); }
};

// "First instance wins": claims `slot` for `self` while it holds no live object. A later
// duplicate gets false and decides itself how to leave.
template <class T, class Slot>
bool ClaimFirst(Slot& slot, T& self) {
  if (*slot) return false;
  slot = Ref<T>(self);
  return true;
}

}  // namespace engine
