/*
 * Maintains the object tree: parents, sibling order, lookup by path, activity, layers and
 * messages. A transform with a parent is listed in that parent's children_, one without in its
 * scene's roots_, and Reparent moves it between those lists. Reparenting and changes of activity
 * or layer are recorded in the run's placementChanges; the first two also report to
 * OnActiveChanged with the activity from before the change.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>

#include "engine/core/behaviour.hpp"
#include "engine/core/run.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
  }
  const auto& roots = owner_.scene().roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal, so moving A to 2 in [A, B, C] gives [B, C, A].
    // Values out of range go to the nearest end.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + at, item);
  };
  if (parent_) move(parent_->children_, this);
  else move(owner_.scene().roots_, &owner_);
}

void Transform::Detach() {
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
  } else {
    auto& roots = owner_.scene().roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &owner_), roots.end());
  }
}

void Transform::SetParent(Transform* parent) { Reparent(parent); }

bool Transform::Reparent(Transform* parent) {
  // Starts at the new parent itself, so this transform and its descendants are refused before
  // anything changes. A cycle would keep root() and Path() from ever ending.
  for (auto* p = parent; p; p = p->parent_)
    if (p == this) return false;  // never under itself
  // Taken while the old parent is still in place, since afterwards the earlier state could not be
  // worked out.
  const bool wasActive = owner_.activeInHierarchy();
  Detach();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    owner_.SetScene(&parent->owner_.scene());
  } else {
    // A transform that loses its parent stays in its current scene, as the last root.
    owner_.scene().roots_.push_back(&owner_);
  }
  Changed();
  owner_.run_.OnActiveChanged(owner_, wasActive);
  return true;
}

// Matches one part of the path per level and backtracks: if two children are named A and only the
// second has a child B, "A/B" still finds it. The first match in sibling order wins.
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const auto head = path.substr(0, slash);
  for (auto* child : children_) {
    if (child->owner_.name != head) continue;
    if (slash == std::string_view::npos) return child;
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string Transform::Path() const {
  return parent_ ? parent_->Path() + "/" + owner_.name : owner_.name;
}

GameObject::GameObject(std::string objectName, Scene* scene, Run& run)
    : name(std::move(objectName)), run_(run), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  run_.placementChanges().Record(*this);
  run_.OnActiveChanged(*this, wasActive);
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  run_.placementChanges().Record(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Set before OnComponentAdded, as the component's transform() goes through owner_.
  component->owner_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  run_.OnComponentAdded(added);
}

int GameObject::SendMessage(const std::string& method, std::vector<std::string> args) {
  // A receiver may destroy or add components, so the list is taken first and held by Refs.
  std::vector<Ref<Behaviour>> receivers;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Alive() && b->Class().FindMethod(method))
      receivers.emplace_back(b);
  // Made before any call: a receiver may destroy this object.
  const std::string where = "Message to '" + name + "': ";
  int called = 0;
  for (auto& receiver : receivers) {
    // An earlier receiver may have destroyed this one; it is then skipped and not counted.
    if (!receiver) continue;
    CallBound(*receiver, *receiver->Class().FindMethod(method), args, where);
    ++called;
  }
  return called;
}

// Carries the whole subtree along, so that each descendant names the same scene as its root. The
// roots_ lists are left to the caller.
void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (auto* child : transform_.children()) child->gameObject().SetScene(scene);
}

}  // namespace engine
