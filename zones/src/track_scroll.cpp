#include "zones/track_scroll.hpp"

#include "engine/core/run.hpp"

void TrackScroll::Start() { rend = gameObject().GetComponent<engine::Renderer>(); }

// The offset follows the clock, so stopped tracks resume where they would have been.
void TrackScroll::Update() {
  if (stop || !rend) return;
  const auto material = rend->material();
  if (!material) return;
  const engine::Vector2 offset{scrollspeed * static_cast<float>(engine::run().clock().time), 0};
  material->SetMainTextureOffset(offset);
  material->SetTextureOffset(kBumpMap, offset);
}

void TrackScroll::StopTank() { StartCoroutine(StopTankCo()); }

engine::Routine TrackScroll::StopTankCo() {
  co_await engine::WaitSeconds{kStopDelay};
  stop = true;
}
