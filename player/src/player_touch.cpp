// Fingers on the screen, fed through the engine's input one position per frame as a phone
// reports them. Finger ids count from 0 in the order the command names the fingers.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>

#include "player.hpp"

namespace player {

namespace {

// Turns the touch commands into strokes, each a finger's start and end, and plays them on the
// engine's input. Every command parses its words first, then hands its strokes and a number of
// steps to one shared routine, which puts the fingers down, moves them and lifts them while
// running frames. A finger's place in the list of strokes is its id. Durations become steps
// through the run's clock, so commands that take one make sure of the run before converting it.
struct Parsed {
  std::vector<float> values;
  // Empty only when all the requested numbers were read; callers test it before they index the
  // values.
  std::string error;
};

// The numbers w[from], w[from+1], ... (count of them), or why they are not numbers.
Parsed Numbers(const std::vector<std::string>& w, std::size_t from, std::size_t count) {
  Parsed parsed;
  // Checked before the loop so that no index runs past the words; extra words are left to the
  // caller.
  if (w.size() < from + count) {
    parsed.error = "expects " + std::to_string(count) + " numbers";
    return parsed;
  }
  for (std::size_t i = from; i < from + count; ++i) {
    float value = 0;
    const auto& text = w[i];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      parsed.error = "'" + text + "' is not a number";
      return parsed;
    }
    parsed.values.push_back(value);
  }
  return parsed;
}

std::string PointText(engine::Vector2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

int Player::GestureSteps(double seconds) const {
  // The small subtraction keeps rounding noise from adding a frame: 3.0000000001 counts as 3,
  // while 2.5 still rounds up to 3.
  const double frames = std::ceil(seconds / run_->clock().frameStep - 1e-9);
  // At least one step, so a duration of 0 still reaches the end point. The cap comes before the
  // cast because a double too large for int has no defined conversion.
  return std::max(1, static_cast<int>(std::min(frames, 1e6)));
}

// Every finger goes down at its start and is shown for a frame, then all move together, one
// position per frame over `steps` frames, and lift together.
Outcome Player::Gesture(const std::vector<Stroke>& strokes, int steps) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  if (run_->paused()) return Failed("the app is paused: no finger reaches it");
  const int width = run_->screen().width(), height = run_->screen().height();
  // The edges count as on the screen. Checking the two ends is enough, since a straight path
  // between them stays inside, and it is done before any finger goes down.
  for (const auto& s : strokes)
    for (auto p : {s.from, s.to})
      if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(width) || p.y > static_cast<float>(height))
        return {Status::Error, PointText(p) + " is off the screen (" + std::to_string(width) + "x" +
                                   std::to_string(height) + ")"};
  auto& input = run_->input();
  for (std::size_t i = 0; i < strokes.size(); ++i) input.BeginTouch(static_cast<int>(i), strokes[i].from);
  RunFrame();
  for (int step = 1; step <= steps && !run_->ended(); ++step) {
    // With 4 steps t is 0.25, 0.5, 0.75 and 1: the start has had its own frame, and the last step
    // lands on the end.
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    for (std::size_t i = 0; i < strokes.size(); ++i)
      input.MoveTouch(static_cast<int>(i), Lerp(strokes[i].from, strokes[i].to, t));
    RunFrame();
  }
  // The fingers lift even if the app ended during the moves; only the closing frame is left out
  // then.
  for (std::size_t i = 0; i < strokes.size(); ++i) input.EndTouch(static_cast<int>(i));
  if (!run_->ended()) RunFrame();
  return {};
}

Outcome Player::Touch(const Words& w) {
  auto n = Numbers(w, 1, 2);
  if (!n.error.empty()) return {Status::Error, n.error};
  const engine::Vector2 at{n.values[0], n.values[1]};
  // With 0 steps the move loop is skipped: the finger is down for one frame and lifts before the
  // next.
  return Gesture({{at, at}}, 0);
}

Outcome Player::Drag(const Words& w) {
  auto n = Numbers(w, 1, 4);
  if (!n.error.empty()) return {Status::Error, n.error};
  const auto seconds = w.size() > 5 ? ParseDuration(w[5]) : std::nullopt;
  if (!seconds) return {Status::Error, "expects a DURATION after the points"};
  // Gesture checks this too, but its argument GestureSteps reads the run's clock before Gesture is
  // entered.
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  return Gesture({{{n.values[0], n.values[1]}, {n.values[2], n.values[3]}}}, GestureSteps(*seconds));
}

Outcome Player::Pinch(const Words& w) {
  auto n = Numbers(w, 1, 4);
  if (!n.error.empty()) return {Status::Error, n.error};
  const auto seconds = w.size() > 5 ? ParseDuration(w[5]) : std::nullopt;
  if (!seconds) return {Status::Error, "expects a DURATION after the distances"};
  const float x = n.values[0], y = n.values[1], from = n.values[2], to = n.values[3];
  if (from < 0 || to < 0) return {Status::Error, "the distances between the fingers cannot be negative"};
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  // Each finger stands half the distance from the middle, on a level line: x 100 with distances 40
  // to 100 starts at 80 and 120 and ends at 50 and 150.
  return Gesture({{{x - from / 2, y}, {x - to / 2, y}}, {{x + from / 2, y}, {x + to / 2, y}}}, GestureSteps(*seconds));
}

Outcome Player::Touch2(const Words& w) {
  auto first = Numbers(w, 1, 4);
  if (!first.error.empty()) return {Status::Error, first.error};
  const auto seconds = w.size() > 5 ? ParseDuration(w[5]) : std::nullopt;
  if (!seconds) return {Status::Error, "expects a DURATION after the first finger's points"};
  // Six words are the command, four coordinates and the duration; ten add the second finger's
  // four.
  if (w.size() != 6 && w.size() != 10) return {Status::Error, "the second finger needs all of X3 Y3 X4 Y4 or none"};
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  Stroke second;
  if (w.size() == 10) {
    auto n = Numbers(w, 6, 4);
    if (!n.error.empty()) return {Status::Error, n.error};
    second = {{n.values[0], n.values[1]}, {n.values[2], n.values[3]}};
  } else {
    // Without its points the second finger rests still at the screen's centre.
    const auto& screen = run_->screen();
    const engine::Vector2 centre{static_cast<float>(screen.width()) / 2, static_cast<float>(screen.height()) / 2};
    second = {centre, centre};
  }
  // The moving finger comes first and so gets id 0, the second id 1.
  const Stroke moving{{first.values[0], first.values[1]}, {first.values[2], first.values[3]}};
  return Gesture({moving, second}, GestureSteps(*seconds));
}

}  // namespace player
