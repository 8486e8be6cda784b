/*
 * Tracks the fingers that are down and turns their presses, moves and lifts into pointer events on
 * objects. Input arrives through FollowTouches, which picks the object under a touch, or through
 * direct calls such as Press. Down fills the finger's entry in pointers_, Move updates it and
 * passes it to Hover and FollowDrag, and Release takes it out; a move or release for a finger
 * without an entry does nothing. Handlers may destroy objects or lift fingers while they run, so
 * the code around a send works on Refs and copied data, or looks the entry up again.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/run.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace engine {

namespace {

// The components of `object` that take `Handler`'s event now: live, and enabled where they can
// be switched off.
template <class Handler>
std::vector<Ref<Component>> Takers(const GameObject& object) {
  // The list is gathered before any handler runs and holds Refs, so Execute can tell when one
  // handler has destroyed a component that comes later in the list.
  std::vector<Ref<Component>> found;
  if (!object.activeInHierarchy()) return found;
  for (auto& c : object.components()) {
    if (!c->Alive() || !dynamic_cast<Handler*>(c.get())) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
    found.emplace_back(c.get());
  }
  return found;
}

template <class Handler>
GameObject* Nearest(const GameObject* from) {
  // The walk starts at the object itself and goes up through its parents, so an event on a label
  // inside a button reaches the button. Null input gives null.
  for (const Transform* at = from ? &from->transform() : nullptr; at; at = at->parent())
    if (!Takers<Handler>(at->gameObject()).empty()) return &at->gameObject();
  return nullptr;
}

template <class Handler>
void Execute(GameObject& object, void (Handler::*event)(const PointerEventData&), const PointerEventData& data,
             const char* what) {
  for (auto& taker : Takers<Handler>(object)) {
    Component* component = taker.Get();
    if (!component) continue;  // an earlier handler destroyed it
    auto& handler = dynamic_cast<Handler&>(*component);
    // A Behaviour's handler runs through the run's Guarded call, labelled with the event's name; a
    // component of another kind is called directly.
    if (auto* b = dynamic_cast<Behaviour*>(component)) Run::Current().Guarded(*b, what, [&] { (handler.*event)(data); });
    else (handler.*event)(data);
  }
}

void SendDown(GameObject& o, const PointerEventData& d) { Execute(o, &IPointerDownHandler::OnPointerDown, d, "OnPointerDown"); }
void SendUp(GameObject& o, const PointerEventData& d) { Execute(o, &IPointerUpHandler::OnPointerUp, d, "OnPointerUp"); }
void SendClick(GameObject& o, const PointerEventData& d) { Execute(o, &IPointerClickHandler::OnPointerClick, d, "OnPointerClick"); }
void SendEnter(GameObject& o, const PointerEventData& d) { Execute(o, &IPointerEnterHandler::OnPointerEnter, d, "OnPointerEnter"); }
void SendExit(GameObject& o, const PointerEventData& d) { Execute(o, &IPointerExitHandler::OnPointerExit, d, "OnPointerExit"); }
void SendBeginDrag(GameObject& o, const PointerEventData& d) { Execute(o, &IBeginDragHandler::OnBeginDrag, d, "OnBeginDrag"); }
void SendDrag(GameObject& o, const PointerEventData& d) { Execute(o, &IDragHandler::OnDrag, d, "OnDrag"); }
void SendEndDrag(GameObject& o, const PointerEventData& d) { Execute(o, &IEndDragHandler::OnEndDrag, d, "OnEndDrag"); }

GameObject* NearestDragger(const GameObject* from) {
  // Drag handlers are sought along the whole parent chain first, so a distant one wins over a
  // nearer object that handles only the start of a drag.
  if (GameObject* found = Nearest<IDragHandler>(from)) return found;
  return Nearest<IBeginDragHandler>(from);
}

void SendEach(const std::vector<Ref<GameObject>>& objects, const PointerEventData& data,
              void (*send)(GameObject&, const PointerEventData&)) {
  for (auto& object : objects)
    if (object) send(*object, data);
}

bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject& of) {
  for (const Transform* at = &of.transform(); at; at = at->parent())
    if (&at->gameObject() == &ancestor) return true;
  return false;
}

int Depth(const GameObject& object) {
  int depth = 0;
  for (const Transform* at = object.transform().parent(); at; at = at->parent()) ++depth;
  return depth;
}

// A finger that leaves everything leaves the innermost objects first.
std::vector<Ref<GameObject>> InnermostFirst(std::vector<Ref<GameObject>> objects) {
  // Destroyed objects go first because the comparison below dereferences both of its Refs.
  std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
  std::stable_sort(objects.begin(), objects.end(),
                   [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return Depth(*a) > Depth(*b); });
  return objects;
}

GameObject* CommonRoot(GameObject& a, GameObject& b) {
  // Climbs from a until it meets an object that also lies above b, or is b. Objects in separate
  // hierarchies have no such object and give null, which makes Hover walk both chains up to their
  // roots.
  for (Transform* at = &a.transform(); at; at = at->parent())
    if (IsAncestorOrSelf(at->gameObject(), b)) return &at->gameObject();
  return nullptr;
}

// The UI lies over the world: a graphic under the finger takes it before any collider behind.
GameObject* UiOrWorld(Vector2 screen, const PointerPicking& picking) {
  if (GameObject* ui = RaycastUI(screen)) return ui;
  return picking.Pick(screen);
}

}  // namespace

bool EventSystem::Reaches(const GameObject& element) {
  const GameObject* from = &element;
  return Nearest<IPointerDownHandler>(from) || Nearest<IPointerUpHandler>(from) ||
         Nearest<IPointerClickHandler>(from) || Nearest<IPointerEnterHandler>(from) || Nearest<IPointerExitHandler>(from);
}

// An empty string means the element accepts a press. The tests run in a fixed order, so an element
// that fails several of them reports only the first reason.
std::string EventSystem::Refusal(const GameObject& element) {
  if (!element.activeInHierarchy()) return "is hidden";
  if (const auto* graphic = element.GetComponent<Graphic>(); graphic && !graphic->raycastTarget) return "does not catch touches";
  if (!GroupBlocksRaycasts(element)) return "lets touches through (its canvas group)";
  if (!GroupInteractable(element)) return "is not interactable (its canvas group)";
  return {};
}

std::string EventSystem::Press(int pointerId, GameObject& element, Vector2 position) {
  if (IsDown(pointerId)) return "cannot be pressed by finger " + std::to_string(pointerId) + ": it is already down";
  if (auto why = Refusal(element); !why.empty()) return why;
  // The false marks this finger as not coming from a touch, so FollowTouches will not move or
  // release it even if a touch has the same id.
  Down(pointerId, &element, position, false);
  return {};
}

void EventSystem::Down(int pointerId, GameObject* element, Vector2 position, bool fromTouch) {
  Pointer& pointer = pointers_[pointerId];
  pointer.data = {pointerId, position, position, {}};
  pointer.fromTouch = fromTouch;
  // Enter handlers run inside Hover, before the press is delivered. The Ref shows afterwards
  // whether one of them destroyed the element, which the raw pointer could not.
  const Ref<GameObject> target(element);
  Hover(pointerId, element);
  if (!target || !IsDown(pointerId)) return;  // an enter handler destroyed it, or lifted the finger
  // Copied because a down handler may release this finger, which erases the entry that the data
  // lives in.
  const PointerEventData data = pointers_[pointerId].data;
  Ref<GameObject> taker = Nearest<IPointerDownHandler>(target.Get());
  // With no down handler on the chain, the nearest click handler is remembered as the press, so an
  // object that handles only clicks can still be clicked on release.
  if (taker) SendDown(*taker, data);
  else taker = Nearest<IPointerClickHandler>(target.Get());
  // Looked up again, since the down handler may have lifted the finger; then there is nothing left
  // to record the press or the drag on.
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
    it->second.press = taker;
    if (target) it->second.drag = Ref<GameObject>(NearestDragger(target.Get()));
  }
}

void EventSystem::FollowDrag(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.drag) return;
  Pointer& pointer = it->second;
  const Vector2 moved = pointer.data.position - pointer.data.pressPosition;
  if (!pointer.dragging) {
    // Squared lengths are compared, which needs no root: a move of (3, 4) from the press position
    // counts as 25. The distance must exceed the threshold, and once it has, dragging stays set
    // even if the finger returns.
    if (moved.x * moved.x + moved.y * moved.y <= kDragThreshold * kDragThreshold) return;
    pointer.dragging = true;
    // The begin handler may release the finger and so erase the entry, after which pointer would
    // dangle. The copies let the first drag event follow in the same move, provided the dragged
    // object still exists.
    const PointerEventData data = pointer.data;
    const Ref<GameObject> dragged = pointer.drag;
    SendBeginDrag(*dragged, data);
    if (dragged) SendDrag(*dragged, data);
    return;
  }
  const PointerEventData data = pointer.data;
  SendDrag(*pointer.drag, data);
}

// Exit from what the finger left, enter into what it reached; objects above both hear nothing.
void EventSystem::Hover(int pointerId, GameObject* target) {
  // Suppose a panel holds buttons A and B, and the finger slides from A to B. The common root is
  // the panel, so A gets an exit, B gets an enter, and the panel and its parents stay in hovered
  // untouched.
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer& pointer = it->second;
  GameObject* current = pointer.enter.Get();
  if (current == target) return;
  std::vector<Ref<GameObject>> exits, enters;
  GameObject* common = nullptr;
  if (!current || !target) {
    // Here the finger comes from nothing, goes to nothing, or was over an object that is now gone.
    // Whatever is still in hovered gets an exit, and common stays null, so a new target's whole
    // chain up to the root is entered.
    exits = InnermostFirst(std::move(pointer.hovered));
    pointer.hovered.clear();
  } else {
    common = CommonRoot(*current, *target);
    for (Transform* at = &current->transform(); at && &at->gameObject() != common; at = at->parent()) {
      exits.emplace_back(&at->gameObject());
      std::erase(pointer.hovered, Ref<GameObject>(&at->gameObject()));
    }
  }
  // The new state is stored in full before the sends below, so a handler that moves or lifts this
  // finger works on finished data, and pointer is not used after a handler has run.
  pointer.enter = target;
  for (Transform* at = target ? &target->transform() : nullptr; at && &at->gameObject() != common; at = at->parent()) {
    enters.emplace_back(&at->gameObject());
    pointer.hovered.emplace_back(&at->gameObject());
  }
  const PointerEventData data = pointer.data;
  SendEach(exits, data, SendExit);
  SendEach(enters, data, SendEnter);
}

void EventSystem::Move(int pointerId, GameObject* over, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // The delta covers only this step, from the last position to the new one, so it must be taken
  // before the position is overwritten.
  it->second.data.delta = position - it->second.data.position;
  it->second.data.position = position;
  const Ref<GameObject> target(over);
  // Enter and exit events come before drag events. FollowDrag looks the finger up by id again,
  // because those handlers may have lifted it.
  Hover(pointerId, target.Get());
  FollowDrag(pointerId);
}

void EventSystem::Release(int pointerId, GameObject* over, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // The entry is moved out and erased before any handler runs, so a handler that puts the same
  // finger down again gets a fresh entry that the rest of this release leaves alone.
  Pointer pointer = std::move(it->second);
  pointers_.erase(it);
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  const Ref<GameObject> lifted(over);
  // The order is up, end of drag, click, then exits from the innermost object outwards. The Refs
  // are tested before each send, because the previous handler may have destroyed the object.
  if (pointer.press) SendUp(*pointer.press, pointer.data);
  if (pointer.dragging && pointer.drag) SendEndDrag(*pointer.drag, pointer.data);
  // A click only where the press was taken: lifting over another control clicks nothing.
  if (pointer.press && Nearest<IPointerClickHandler>(lifted.Get()) == pointer.press.Get())
    SendClick(*pointer.press, pointer.data);
  SendEach(InnermostFirst(pointer.hovered), pointer.data, SendExit);
}

void EventSystem::FollowTouches(const Input& input, const PointerPicking& picking) {
  std::vector<Touch> touches;
  for (int i = 0; i < input.touchCount(); ++i) touches.push_back(input.GetTouch(i));
  for (const Touch& touch : touches) {
    const int id = touch.fingerId;
    if (touch.phase == TouchPhase::Began) {
      if (IsDown(id)) continue;
      GameObject* hit = UiOrWorld(touch.position, picking);
      // A refused hit still puts the finger down, only with no target, so its later moves and its
      // release are followed like those of any other touch.
      if (hit && !Refusal(*hit).empty()) hit = nullptr;
      Down(id, hit, touch.position, true);
      continue;
    }
    auto it = pointers_.find(id);
    // Skips touches whose start was not seen here, and fingers that were put down by Press.
    if (it == pointers_.end() || !it->second.fromTouch) continue;
    if (touch.phase == TouchPhase::Moved) Move(id, UiOrWorld(touch.position, picking), touch.position);
    else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      Release(id, UiOrWorld(touch.position, picking), touch.position);
  }
}

}  // namespace engine
