#pragma once
// Scrolls a vehicle's track texture with the clock; it stops at once or 2.5 seconds after asked.
#include "engine/core/behaviour.hpp"
#include "engine/render/renderer.hpp"

class TrackScroll : public engine::Script<TrackScroll> {
 public:
  static constexpr float kStopDelay = 2.5f;
  static constexpr const char* kBumpMap = "_BumpMap";

  float scrollspeed = 0.5f;  // texture widths per second
  engine::Ref<engine::Renderer> rend;
  bool stop = false;

  void Start() override;
  void Update() override;
  void StartTank() { stop = false; }
  void StopTank();
  void StopTankQuickly() { stop = true; }

  static void Describe(engine::ClassBuilder<TrackScroll>& c) {
    c.Name("TrackScroll")
        .Method("StartTank", &TrackScroll::StartTank)
        .Method("StopTank", &TrackScroll::StopTank)
        .Method("StopTankQuickly", &TrackScroll::StopTankQuickly);
  }

 private:
  engine::Routine StopTankCo();
};
