// A finger drags a UI element: it goes down on the element's middle, moves one position a frame
// and lifts, so the element hears its pointer and drag events as under a real finger.
#include "engine/ui/ui_raycast.hpp"
#include "locate.hpp"
#include "player.hpp"
#include "script.hpp"

namespace player {

namespace {

constexpr int kSwipeFinger = 40;  // apart from the fingers of touch, drag, tap and press

}  // namespace

Outcome Player::Swipe(const Words& w) {
  if (w.size() != 5) return {Status::Error, "expects PATH DX DY DURATION"};
  const auto dx = ParseNumber(w[2]), dy = ParseNumber(w[3]);
  if (!dx || !dy) return {Status::Error, "DX and DY must be numbers of pixels"};
  const auto seconds = ParseDuration(w[4]);
  if (!seconds) return {Status::Error, "expects a DURATION after DX DY"};
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  if (run_->paused()) return Failed("the app is paused: no finger reaches it");
  auto at = Locate(*run_, w[1]);
  if (!at.object) return Failed(at.failure);
  if (auto r = CanPress(w[1], *at.object, "swipe"); r.status != Status::Ok) return r;
  const auto rect = engine::ScreenRect(*at.object);
  const engine::Vector2 from = rect ? engine::Vector2{rect->x + rect->width / 2, rect->y + rect->height / 2}
                                    : engine::Vector2{static_cast<float>(run_->screen().width()) / 2,
                                                      static_cast<float>(run_->screen().height()) / 2};
  const engine::Vector2 to = from + engine::Vector2{*dx, *dy};
  auto& events = run_->eventSystem();
  if (auto why = events.Press(kSwipeFinger, *at.object, from); !why.empty()) return Failed(Quoted(w[1]) + " " + why);
  RunFrame();
  const int steps = GestureSteps(*seconds);
  for (int step = 1; step <= steps && !run_->ended(); ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    const engine::Vector2 p = from + (to - from) * t;
    events.Move(kSwipeFinger, engine::RaycastUI(p), p);
    RunFrame();
  }
  events.Release(kSwipeFinger, engine::RaycastUI(to), to);
  if (!run_->ended()) RunFrame();
  return {};
}

}  // namespace player
