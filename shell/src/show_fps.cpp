#include "shell/show_fps.hpp"

#include <charconv>

#include "engine/core/run.hpp"

namespace {

// The shortest text that reads back as the same float: 50 shows as "50", 1/0.03 as "33.333336".
std::string Shortest(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

// Inside a physics step the frame time is the step's own time.
void ShowFPS::FixedUpdate() {
  DeltaTime = static_cast<float>(engine::run().clock().fixedDeltaTime);
  if (txtFPS) txtFPS->text = Shortest(1.0f / DeltaTime);
}
