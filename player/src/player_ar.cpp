// The room as the device's AR framework sees it: where the camera is and how it is turned, and
// the planes it has detected. Both are the device's, so they are kept across runs as the room is.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/math/quaternion.hpp"
#include "platform/ar_planes.hpp"
#include "player.hpp"

namespace player {

namespace {

// Sets and prints what the device's AR framework reports: a camera pose and named planes, all held
// in platform::ARWorld and not in the player, so nothing here asks for a running app. Ar takes the
// camera form itself and hands `plane` to ArPlane, which fills a local plane through ReadOptions
// before passing it on. ShowAr reads the same world back, with Shown and Triple shaping the
// numbers.
std::optional<float> Number(const std::string& text) { return ParseNumber(text); }

std::string Shown(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string Triple(engine::Vector3 v) { return "(" + Shown(v.x) + ", " + Shown(v.y) + ", " + Shown(v.z) + ")"; }

// The words after the centre: `size W D`, `tilt DEG`, `estimated`, in any order.
std::optional<std::string> ReadOptions(const std::vector<std::string>& w, std::size_t at, platform::ARPlane& plane) {
  // Each branch moves `at` past the words it used, so `size 2 3 tilt 90` starting at 6 goes to 9
  // and then 11.
  while (at < w.size()) {
    const std::string& option = w[at];
    if (option == "estimated") {
      plane.estimated = true;
      ++at;
    } else if (option == "size") {
      const auto width = at + 2 < w.size() ? Number(w[at + 1]) : std::nullopt;
      const auto depth = at + 2 < w.size() ? Number(w[at + 2]) : std::nullopt;
      if (!width || !depth || *width <= 0 || *depth <= 0) return "size needs a width and a depth above 0";
      plane.width = *width;
      plane.depth = *depth;
      at += 3;
    } else if (option == "tilt") {
      const auto degrees = at + 1 < w.size() ? Number(w[at + 1]) : std::nullopt;
      if (!degrees) return "tilt needs an angle in degrees";
      // The tilt turns the up vector about the x axis: 0 keeps (0, 1, 0), and 90 lays the normal
      // level along z.
      plane.normal = engine::Quaternion::Euler({*degrees, 0, 0}) * engine::Vector3{0, 1, 0};
      at += 2;
    } else {
      return "'" + option + "' is not size W D, tilt DEG or estimated";
    }
  }
  return std::nullopt;
}

}  // namespace

Outcome Player::Ar(const Words& w) {
  if (w[1] == "plane") return ArPlane(w);
  std::vector<float> values;
  for (std::size_t i = 2; i < w.size(); ++i) values.push_back(*Number(w[i]));
  // Angles left out become 0. The script gives yaw, pitch, roll but the pose wants pitch, yaw,
  // roll, hence the swapped indexes below: `0 1 0 90 10` yields the angles (10, 90, 0).
  values.resize(6, 0);
  platform::ARWorld::SetCameraPose({{values[0], values[1], values[2]}, {values[4], values[3], values[5]}});
  return {};
}

Outcome Player::ArPlane(const Words& w) {
  if (w.size() == 4 && w[3] == "remove") {
    if (!platform::ARWorld::RemovePlane(w[2])) return {Status::Error, "no plane is named '" + w[2] + "'"};
    return {};
  }
  platform::ARPlane plane;
  plane.name = w[2];
  plane.center = {*Number(w[3]), *Number(w[4]), *Number(w[5])};
  // The world gets the plane only after every option was read, so a bad option leaves its planes
  // as they were.
  if (auto error = ReadOptions(w, 6, plane)) return {Status::Error, "ar plane: " + *error};
  platform::ARWorld::SetPlane(std::move(plane));
  return {};
}

void Player::ShowAr() {
  const auto pose = platform::ARWorld::cameraPose();
  Print("show", "camera at " + Triple(pose.position) + " yaw " + Shown(pose.eulerAngles.y) + " pitch " +
                    Shown(pose.eulerAngles.x) + " roll " + Shown(pose.eulerAngles.z));
  const auto planes = platform::ARWorld::Planes();
  if (planes.empty()) Print("show", "no planes");
  for (const auto& entry : planes) {
    const auto& p = entry.plane;
    std::string line = "plane " + p.name + " at " + Triple(p.center) + " normal " + Triple(p.normal) + " size " +
                       Shown(p.width) + " x " + Shown(p.depth);
    if (p.estimated) line += " estimated";
    if (entry.removing) line += " (removed from the next frame)";
    else if (!entry.visible) line += " (seen from the next frame)";
    Print("show", line);
  }
}

}  // namespace player
