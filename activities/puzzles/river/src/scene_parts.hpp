#pragma once
// The pieces every river level scene is built from: objects, colliders, buttons, the camera, the
// sound sources and the level-end panels.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics2d/physics2d_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui.hpp"

namespace River::parts {

using engine::parts::ButtonOn;
using engine::parts::Child;
using engine::parts::ChildAt;
using engine::parts::ObjectAt;

inline constexpr double kJumpSeconds = 0.6, kIdleSeconds = 1.0;

// Where a river's objects go: the top of the scene, or under the AR level's placed root.
struct Site {
  Site(engine::Scene& scene, engine::GameObject* root = nullptr) : scene(scene), root(root) {}
  engine::GameObject& Make(std::string name, engine::Vector3 at = {}) const {
    return root ? ChildAt(*root, std::move(name), at) : ObjectAt(scene, std::move(name), at);
  }
  engine::Scene& scene;
  engine::GameObject* root;
};

engine::GameObject& Hidden(engine::GameObject& object);
engine::BoxCollider2D& Box(engine::GameObject& object, engine::Vector2 size, bool trigger);
// Characters, boats and what rides on them move by their transforms.
void Kinematic(engine::GameObject& object);
// A button under `parent` that calls `method` on `target`.
engine::Button& Bind(engine::GameObject& parent, std::string name, engine::Behaviour& target, const char* method);
// The main camera at `size`, carrying the zoom buttons' handler, which it returns.
engine::Behaviour& Camera(engine::Scene& scene, float size);
// The level's two sound sources and its sound button on `canvas`.
void Audio(engine::Scene& scene, engine::GameObject& canvas);

struct ZoomButtons {
  engine::Behaviour& handler;
  const char* in;
  const char* out;
};
// Every level's canvas opens alike: its controller (told the boat when it carries riders as the
// boat's children), the go button, the zoom buttons where the level has a camera of its own, and
// the sound.
template <class Level>
Level& OpenCanvas(const Site& site, engine::Behaviour& boat, const ZoomButtons* zoom) {
  auto& canvas = site.Make("Canvas");
  auto& level = canvas.AddComponent<Level>();
  if constexpr (requires { level.boat; }) level.boat = &boat.gameObject();
  Bind(canvas, "GoButton", boat, "Go");
  if (zoom) {
    Bind(canvas, "ZoomInButton", zoom->handler, zoom->in);
    Bind(canvas, "ZoomOutButton", zoom->handler, zoom->out);
  }
  Audio(site.scene, canvas);
  return level;
}

// A hidden win or loss panel whose buttons call the level controller's Home and Retry.
engine::GameObject& Panel(engine::GameObject& canvas, const char* name, engine::Behaviour& level);
// The same panel where no controller has Home and Retry: its buttons lead there themselves.
engine::GameObject& Panel(engine::GameObject& canvas, const char* name);
// The covers of the start bank (right) and the far bank (left), hidden.
engine::GameObject& BankCover(const Site& site, const char* name, engine::Vector2 centre, engine::Vector2 size);
// A hidden bank region, behind the characters so that it takes no taps, carrying `Region`.
template <class Region>
Region& BankSide(const Site& site, const char* name, engine::Vector2 centre, engine::Vector2 size) {
  auto& side = Hidden(site.Make(name, {centre.x, centre.y, 1}));
  Box(side, size, true);
  return side.AddComponent<Region>();
}
// The boat moored at `start`, making for `far` at speed 8, with the two bank covers.
template <class Boat>
Boat& BoatBetween(const Site& site, engine::Vector3 start, engine::Vector3 far, engine::Vector2 bankCentre,
                  engine::Vector2 bankSize) {
  auto& boat = site.Make("boat", start).template AddComponent<Boat>();
  boat.speed = 8;
  boat.startPoint = start;
  boat.target = far;
  boat.blocker1 = &BankCover(site, "blocker1", bankCentre, bankSize);
  boat.blocker2 = &BankCover(site, "blocker2", {-bankCentre.x, bankCentre.y}, bankSize);
  return boat;
}
// A character tapped through its collider calls `handler` on the level controller.
void Tappable(engine::GameObject& character, engine::Behaviour& level, const std::string& handler);

}  // namespace River::parts
