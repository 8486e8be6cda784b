#pragma once
// The simulated clock: each frame advances by a fixed step; the time scale scales game time only.
#include <cstdint>

namespace engine {

struct Clock {
  double frameStep = 1.0 / 60.0;   // real seconds per frame
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;    // game seconds per fixed step
  // The most game time the fixed steps of one frame may cover: a long frame (a slow device, a
  // huge frame step) runs a bounded number of fixed steps, and the rest of its time is dropped.
  double maximumDeltaTime = 1.0 / 3.0;

  double time = 0;                 // scaled game time since boot
  double deltaTime = 0;            // scaled time of the current frame
  double unscaledTime = 0;         // frame time, unscaled, while frames run
  double realtimeSinceStartup = 0; // real time since boot, moves while paused too
  std::uint64_t frameCount = 0;
  double fixedAccumulator = 0;

  // Moves every clock by one frame step.
  void AdvanceFrame() {
    ++frameCount;
    deltaTime = frameStep * timeScale;
    time += deltaTime;
    unscaledTime += frameStep;
    realtimeSinceStartup += frameStep;
    fixedAccumulator += deltaTime < maximumDeltaTime ? deltaTime : maximumDeltaTime;
  }
};

}  // namespace engine
