/*
 * Works out playback from the clock instead of advancing it each frame. A source keeps a position
 * and the listener time at which it was taken, and derives the current position from both, so
 * whatever changes the pitch, state or position must first settle the pair. One-shots stay outside
 * this state: they are only recorded with the listener and counted.
 */
#include "engine/media/audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/run.hpp"

namespace engine {

ClipRef MakeClip(std::string name, double length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

double AudioSource::Now() const { return Run::Current().audioListener().playbackTime(); }

double AudioSource::Position() const {
  // From position 2 marked at time 10, at pitch 1.5, time 13 gives 2 + 3 * 1.5 = 6.5. The result
  // may run past the clip's end.
  if (state_ == State::Playing) return position_ + (Now() - mark_) * pitch_;
  return state_ == State::Paused ? position_ : 0;
}

void AudioSource::SetPitch(float pitch) {
  // Banks the time played so far at the old pitch, which the new one would otherwise rescale.
  position_ = Position();
  mark_ = Now();
  pitch_ = std::max(pitch, 0.f);
}

void AudioSource::Play() {
  state_ = State::Playing;
  position_ = 0;
  mark_ = Now();
  ++playCount_;
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  position_ = Position();
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  // A fresh mark keeps the paused time out of the position.
  mark_ = Now();
  state_ = State::Playing;
}

void AudioSource::SetTime(double seconds) {
  if (!clip || state_ == State::Stopped || std::isnan(seconds)) return;
  position_ = std::clamp(seconds, 0.0, clip->length);
  mark_ = Now();
}

void AudioSource::Stop() { state_ = State::Stopped; }

void AudioSource::PlayOneShot(ClipRef shot, float volumeScale) {
  if (!shot) return;
  lastOneShot_ = shot->name;
  ++playCount_;
  Run& run = Run::Current();
  run.audioListener().Record({shot->name, volumeScale, transform().Path(), run.clock().realtimeSinceStartup});
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip) return false;
  return loop || Position() < clip->length;
}

double AudioSource::time() const {
  if (!clip || state_ == State::Stopped) return 0;
  const double position = Position();
  if (loop && clip->length > 0) return std::fmod(position, clip->length);
  return position < clip->length ? position : 0;
}

}  // namespace engine
