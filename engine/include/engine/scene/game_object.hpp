#pragma once
// Game objects, their transforms and their components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/bindings.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/vector.hpp"
#include "engine/math/quaternion.hpp"

namespace engine {

class GameObject;
class Scene;
class Run;

class Behaviour;

class Component : public Object {
 public:
  ~Component() override = default;
  // The behaviour this is, or nullptr: cheaper than a dynamic_cast where the physics looks for
  // the receivers of a contact on every step.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  GameObject& gameObject() const { return *owner_; }
  class Transform& transform() const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// The axes a move or a turn is given in: the world's, or the object's own.
enum class Space { World, Self };

// Position in the hierarchy and in space. Rotation is kept as local Euler angles in degrees,
// applied about Z, then X, then Y; a world rotation is the parents' rotations and this one, their
// scales left out, while a world position goes through the parents' scales too.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  Transform& root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Re-parents this transform (nullptr: a root of the scene of its new parent or its own scene),
  // keeping its local placement. Never under itself.
  void SetParent(Transform* parent);
  // With `keepWorld` the world position, rotation and scale stay as they were (the local ones
  // change to match); without it, as SetParent(parent).
  void SetParent(Transform* parent, bool keepWorld);
  Transform* Find(std::string_view path) const;  // child path "A/B" below this transform
  std::string Path() const;                       // "Root/Child/Leaf"

  // Every write of the placement goes through a setter, so that readers of the placement
  // changes (the physics worlds) learn of it.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  const Vector3& localEulerAngles() const { return localEulerAngles_; }
  void SetLocalEulerAngles(Vector3 degrees);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);
  // Inline, as the physics steps ask them of every body.
  Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Quaternion localRotation() const;
  void SetLocalRotation(Quaternion rotation);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }  // world, each in [0, 360)
  void SetEulerAngles(Vector3 world) { SetRotation(Quaternion::Euler(world)); }
  // The product of the scales up the hierarchy: exact while no turn stands between unequal scales.
  Vector3 lossyScale() const;
  // The object's own axes in the world, unit length.
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

  // Moves by `translation`, in the world's axes or in the object's own (turned, not scaled).
  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  // Turns by Euler angles (about Z, then X, then Y), or about `axis`, in either set of axes.
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  // Turns about the world axis through `point`; the position turns with it.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Forward towards the target, up as near `worldUp` as it allows; for a target straight along
  // `worldUp`, the shortest turn from facing the world's forward. Within 1e-5 of it: no turn.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = {0, 1, 0});
  void LookAt(const Transform& target, Vector3 worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }

 private:
  friend class GameObject;
  friend class Run;
  bool Reparent(Transform* parent);  // false when refused
  void Turn(Quaternion turn, Space relativeTo);
  void Detach();
  void Changed();  // anything about its placement: scale, parent
  void Moved();    // its position or turn only
  GameObject& owner_;
  Vector3 localPosition_;
  Vector3 localEulerAngles_;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // localRotation() for the angles last read: most objects never turn, and every world query
  // reads the angles of all the parents.
  mutable Vector3 turnedFrom_;
  mutable Quaternion localTurn_;
};

class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene, Run& run);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  // This object's components and its descendants', depth first in child order. Without
  // `includeInactive` the objects that are not active in the hierarchy are passed over.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) found.push_back(t);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Calls the bound method `method` on every behaviour of this object that has it, enabled or
  // not, in the order they were added. None having it is no fault. Returns how many were called.
  int SendMessage(const std::string& method, std::vector<std::string> args = {});
  int SendMessage(const std::string& method, std::string arg) { return SendMessage(method, std::vector{std::move(arg)}); }
  template <class A>
    requires std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool>
  int SendMessage(const std::string& method, A arg) {
    return SendMessage(method, std::vector{detail::ValueText(arg)});
  }

 private:
  friend class Run;
  friend class Transform;
  friend class PlacementChanges;
  void Attach(std::unique_ptr<Component> component);
  void SetScene(Scene* scene);

  Run& run_;
  Scene* scene_;
  Transform transform_{*this};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  std::uint64_t recordedAt_ = 0;  // PlacementChanges' sequence number of its latest entry, plus one
  std::vector<std::unique_ptr<Component>> components_;
};

// Inline: asked of every body each physics step and of every behaviour each frame.
inline bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (!activeInHierarchy()) return nullptr;
  if (auto* own = GetComponent<T>()) return own;
  for (auto* child : transform_.children())
    if (auto* found = child->gameObject().GetComponentInChildren<T>()) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy()) return found;
  // A stack rather than recursion: a deep hierarchy costs no call depth.
  std::vector<const GameObject*> pending{this};
  while (!pending.empty()) {
    const GameObject* object = pending.back();
    pending.pop_back();
    for (auto* component : object->GetComponents<T>()) found.push_back(component);
    const auto& children = object->transform_.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (includeInactive || (*child)->gameObject().activeSelf()) pending.push_back(&(*child)->gameObject());
  }
  return found;
}

}  // namespace engine
