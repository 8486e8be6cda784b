// A finger on what the script names: UI elements are pressed where they are, by path, through the
// run's event system; other objects with a 2-D or 3-D collider are touched at their screen point
// through the main camera, so the run sees a real touch (tap callbacks, pointer events on colliders).
#include <algorithm>
#include <cstdio>

#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

namespace {

constexpr int kFirstFinger = 10;  // apart from the fingers of `touch`, `drag` and the other gestures

// Controls are UI: pressed as elements even when a collider sits on them too.
bool OnScreen(const engine::GameObject& object) {
  const bool control = object.GetComponent<engine::Button>() || object.GetComponent<engine::Toggle>() ||
                       object.GetComponent<engine::Slider>();
  return !control && (object.GetComponent<engine::Collider2D>() || object.GetComponent<engine::Collider>());
}

// The middle of the object's collider in its own space, where a finger aims to touch it.
engine::Vector3 ColliderCentre(const engine::GameObject& object) {
  if (const auto* flat = object.GetComponent<engine::Collider2D>()) return {flat->offset().x, flat->offset().y, 0};
  if (const auto* box = object.GetComponent<engine::BoxCollider>()) return box->center();
  if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) return sphere->center();
  if (const auto* mesh = object.GetComponent<engine::MeshCollider>(); mesh && mesh->sharedMesh())
    return mesh->sharedMesh()->bounds().center;
  return {};
}

std::string PointText(engine::Vector2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

}  // namespace

int Player::FreeFinger() const {
  int id = kFirstFinger;
  while (std::any_of(held_.begin(), held_.end(), [&](const HeldFinger& f) { return f.id == id; })) ++id;
  return id;
}

// Where a finger must go to touch the object's collider, refused when the camera cannot see it
// there or another collider is nearer the camera at that point.
Outcome Player::ScreenPointOf(const std::string& path, engine::GameObject& object, engine::Vector2& point) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return Failed("no main camera to see " + Quoted(path) + " through");
  const engine::Vector3 screen = camera->WorldToScreenPoint(object.transform().TransformPoint(ColliderCentre(object)));
  point = {screen.x, screen.y};
  const auto& size = run_->screen();
  if (screen.z <= 0) return Failed(Quoted(path) + " is behind the main camera");
  if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(size.width()) || point.y > static_cast<float>(size.height()))
    return Failed(Quoted(path) + " is off the screen, at " + PointText(point));
  engine::GameObject* first = run_->pointerPicking().Pick(point);
  if (first == &object) return {};
  const std::string found = first ? Quoted(first->transform().Path()) : std::string("nothing");
  return Failed("a finger at " + PointText(point) + " reaches " + found + ", not " + Quoted(path));
}

// Why a finger on an element could not do anything there; Ok when it can.
Outcome Player::CanPress(const std::string& path, engine::GameObject& object, const char* verb) const {
  const auto* button = object.GetComponent<engine::Button>();
  const auto* toggle = object.GetComponent<engine::Toggle>();
  if ((button && !button->interactable) || (toggle && !toggle->interactable)) return Failed(NotInteractable(path));
  if (!engine::EventSystem::Reaches(object)) return Failed(Quoted(path) + " has nothing to " + verb);
  if (auto why = engine::EventSystem::Refusal(object); !why.empty()) return Failed(Quoted(path) + " " + why);
  return {};
}

Outcome Player::TapPointer(const std::string& path, engine::GameObject& object) {
  const int id = FreeFinger();
  if (OnScreen(object)) {
    if (run_->paused()) return Failed("the app is paused: no finger reaches it");
    engine::Vector2 point;
    if (auto r = ScreenPointOf(path, object, point); r.status != Status::Ok) return r;
    run_->input().BeginTouch(id, point);
    RunFrame();
    run_->input().EndTouch(id);
    RunFrame();
    return {};
  }
  if (auto r = CanPress(path, object, "tap"); r.status != Status::Ok) return r;
  auto& events = run_->eventSystem();
  const engine::Ref<engine::GameObject> element(object);  // a press handler may destroy it
  events.Press(id, object);
  events.Release(id, element.Get());
  RunFrame();
  return {};
}

Outcome Player::Press(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  if (run_->paused()) return Failed("the app is paused: no finger reaches it");
  const std::string& path = w[1];
  auto at = Locate(*run_, path);
  if (!at.object) return Failed(at.failure);
  for (const auto& finger : held_)
    if (finger.path == path) return Failed("a finger is already down on " + Quoted(path));
  const HeldFinger finger{FreeFinger(), path, OnScreen(*at.object)};
  if (finger.onScreen) {
    engine::Vector2 point;
    if (auto r = ScreenPointOf(path, *at.object, point); r.status != Status::Ok) return r;
    run_->input().BeginTouch(finger.id, point);
  } else {
    if (auto r = CanPress(path, *at.object, "press"); r.status != Status::Ok) return r;
    run_->eventSystem().Press(finger.id, *at.object);
  }
  held_.push_back(finger);
  RunFrame();
  return {};
}

Outcome Player::Release(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string& path = w[1];
  if (held_.empty()) return Failed("no finger is down (press one first)");
  auto finger = std::find_if(held_.begin(), held_.end(), [&](const HeldFinger& f) { return f.path == path; });
  if (finger == held_.end() && held_.size() == 1) finger = held_.begin();  // it slid over to PATH
  if (finger == held_.end()) {
    std::string down;
    for (const auto& f : held_) down += (down.empty() ? "" : ", ") + Quoted(f.path);
    return Failed("no finger is down on " + Quoted(path) + "; fingers are down on " + down);
  }
  const HeldFinger lifting = *finger;
  auto r = lifting.onScreen ? ReleaseOnScreen(lifting, path) : ReleaseElement(lifting, path);
  if (r.status != Status::Ok) return r;
  std::erase_if(held_, [&](const HeldFinger& f) { return f.id == lifting.id; });
  RunFrame();
  return {};
}

// A touch lifts where it went down, or slides first to the collider of another object.
Outcome Player::ReleaseOnScreen(const HeldFinger& finger, const std::string& path) {
  if (path != finger.path) {
    auto at = Locate(*run_, path);
    if (!at.object) return Failed(at.failure);
    if (!OnScreen(*at.object))
      return Failed("the finger on " + Quoted(finger.path) + " can only lift over a collider, and " + Quoted(path) +
                    " has none");
    engine::Vector2 point;
    if (auto r = ScreenPointOf(path, *at.object, point); r.status != Status::Ok) return r;
    run_->input().MoveTouch(finger.id, point);
  }
  run_->input().EndTouch(finger.id);
  return {};
}

// An element's finger moves over PATH (exit and enter) and lifts there; a hidden PATH is nothing
// to lift over, so it clicks nothing.
Outcome Player::ReleaseElement(const HeldFinger& finger, const std::string& path) {
  auto at = LocateAny(*run_, path);
  if (!at.object) return Failed(at.failure);
  engine::GameObject* over = at.object->activeInHierarchy() ? at.object : nullptr;
  const engine::Ref<engine::GameObject> lifted(over);
  auto& events = run_->eventSystem();
  events.Move(finger.id, over);
  events.Release(finger.id, lifted.Get());
  return {};
}

}  // namespace player
