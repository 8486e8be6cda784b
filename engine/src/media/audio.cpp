#include "engine/media/audio.hpp"

#include <cmath>

#include "engine/core/run.hpp"

namespace engine {

ClipRef MakeClip(std::string name, double length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

double AudioSource::Now() const { return Run::Current().clock().realtimeSinceStartup; }

void AudioSource::Play() {
  state_ = State::Playing;
  startedAt_ = Now();
  ++playCount_;
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  pausedAt_ = Now();
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  startedAt_ += Now() - pausedAt_;
  state_ = State::Playing;
}

void AudioSource::Stop() { state_ = State::Stopped; }

void AudioSource::PlayOneShot(ClipRef shot) {
  if (!shot) return;
  lastOneShot_ = shot->name;
  ++playCount_;
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip) return false;
  return loop || Now() - startedAt_ < clip->length;
}

double AudioSource::time() const {
  if (!clip || state_ == State::Stopped) return 0;
  const double elapsed = (state_ == State::Paused ? pausedAt_ : Now()) - startedAt_;
  if (loop && clip->length > 0) return std::fmod(elapsed, clip->length);
  return elapsed < clip->length ? elapsed : 0;
}

}  // namespace engine
