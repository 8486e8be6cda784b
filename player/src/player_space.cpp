// The player's space commands: the screen's size, and where an object stands and how it is
// turned in the world.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/concat.hpp"
#include "engine/math/quaternion.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

namespace {

constexpr std::string_view kDefaultTolerance = "0.001";

template <class T>
std::optional<T> Parse(const std::string& text) {
  T value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Four decimals, trailing zeros dropped: float noise such as -4e-08 reads as 0.
std::string Shown(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  std::string shown = text;
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.ends_with('.')) shown.pop_back();
  return shown == "-0" ? "0" : shown;
}

std::string Triple(engine::Vector3 v) {
  return engine::Concat("(", Shown(v.x), ", ", Shown(v.y), ", ", Shown(v.z), ")");
}

bool Within(engine::Vector3 a, engine::Vector3 b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

}  // namespace

void Player::ApplyScreenSize() {
  if (!run_ || !portraitSize_) return;
  run_->screen().portraitWidth = portraitSize_->first;
  run_->screen().portraitHeight = portraitSize_->second;
}

Outcome Player::ScreenSize(const Words& w) {
  const auto width = Parse<int>(w[1]), height = Parse<int>(w[2]);
  if (!width || !height || *width < 1 || *height < 1)
    return {Status::Error, "the screen needs a width and a height of at least 1 pixel, not " + w[1] + " x " + w[2]};
  portraitSize_ = {*width, *height};
  ApplyScreenSize();
  return {};
}

// `expect position|rotation|scale PATH X Y Z [TOL]`: an active object first (of a pool's copies, the one
// in use), else a hidden one, which stands somewhere too.
Outcome Player::ExpectPlacement(const Words& w) {
  const std::string& path = w[2];
  const std::string tolerance = w.size() > 6 ? w[6] : std::string(kDefaultTolerance);
  const auto x = Parse<float>(w[3]), y = Parse<float>(w[4]), z = Parse<float>(w[5]), tol = Parse<float>(tolerance);
  if (!x || !y || !z) return {Status::Error, "X, Y and Z must be numbers"};
  if (!tol || *tol < 0) return {Status::Error, "the tolerance must be a number of 0 or more, not " + tolerance};
  auto at = LocateAny(*run_, path);
  if (!at.object) return Failed(at.failure);
  const engine::Transform& t = at.object->transform();
  const engine::Vector3 want{*x, *y, *z};
  if (w[1] == "position") {
    const engine::Vector3 found = t.position();
    if (Within(found, want, *tol)) return {};
    return Failed("expected '" + path + "' at " + Triple(want) + " within " + tolerance + ", found " + Triple(found));
  }
  if (w[1] == "scale") {
    const engine::Vector3 found = t.localScale();
    if (Within(found, want, *tol)) return {};
    return Failed("expected '" + path + "' scaled to " + Triple(want) + " within " + tolerance + ", found " +
                  Triple(found));
  }
  // As turns, so that 360 and 0, or two Euler triples of one rotation, agree.
  const float apart = engine::Quaternion::Angle(engine::Quaternion::Euler(want), t.rotation());
  if (apart <= *tol) return {};
  return Failed("expected '" + path + "' turned to " + Triple(want) + " within " + tolerance + " degrees, found " +
                Triple(t.eulerAngles()) + ", " + Shown(apart) + " degrees apart");
}

}  // namespace player
