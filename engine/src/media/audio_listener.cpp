#include "engine/media/audio_listener.hpp"

namespace engine {

void AudioListener::SetPause(bool pause) {
  if (pause == paused_) return;
  if (pause) pausedAt_ = clock_.realtimeSinceStartup;
  else pausedFor_ += clock_.realtimeSinceStartup - pausedAt_;
  paused_ = pause;
}

double AudioListener::playbackTime() const {
  const double now = paused_ ? pausedAt_ : clock_.realtimeSinceStartup;
  return now - pausedFor_;
}

void AudioListener::Record(OneShot shot) {
  oneShots_.push_back(std::move(shot));
  const OneShot recorded = oneShots_.back();  // an observer that plays another must not see it move
  if (observer_) observer_(recorded);
}

}  // namespace engine
