/*
 * Simulates video playback by clock alone: Prepare starts a countdown, Update runs it down and
 * makes a blank texture, and then the position advances until the end listeners are called. Play
 * may come before preparation is done; the wish is remembered and honoured when it ends.
 */
#include "engine/media/video_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/run.hpp"

namespace engine {

VideoClipRef MakeVideoClip(std::string name, double length, std::optional<double> prepareTime) {
  return std::make_shared<const VideoClip>(VideoClip{std::move(name), length, prepareTime});
}

void VideoPlayer::Prepare() {
  if (!clip || prepared_ || preparing_) return;
  preparing_ = true;
  prepareLeft_ = clip->prepareTime.value_or(0);
}

void VideoPlayer::Play() {
  if (!clip) return;
  // Playing again from the end starts over.
  if (clip && position_ >= clip->length) position_ = 0;
  if (!prepared_) {
    playAfterPrepare_ = true;
    Prepare();
    return;
  }
  playing_ = true;
}

void VideoPlayer::Pause() {
  playing_ = false;
  playAfterPrepare_ = false;
}

void VideoPlayer::Stop() {
  // Preparation is lost too, so the next Play goes through it again.
  playing_ = preparing_ = prepared_ = playAfterPrepare_ = false;
  position_ = 0;
}

void VideoPlayer::SetTime(double seconds) {
  if (!clip || std::isnan(seconds)) return;
  position_ = std::clamp(seconds, 0.0, clip->length);
}

void VideoPlayer::ReachEnd() {
  position_ = clip->length;
  // Cleared before the listeners run, so that one may call Play to loop.
  playing_ = false;
  // A copy: a listener may add listeners or destroy this player.
  const auto listeners = endListeners_;
  const Ref<VideoPlayer> self(*this);
  for (const auto& listener : listeners)
    if (self) listener(*this);
}

void VideoPlayer::Update() {
  if (!clip) return;
  const double step = Run::Current().clock().frameStep;
  // A clip with no prepare time stays in preparation, as the countdown is skipped.
  if (preparing_ && clip->prepareTime) {
    prepareLeft_ -= step;
    if (prepareLeft_ <= 0) {
      preparing_ = false;
      prepared_ = true;
      texture_ = std::make_shared<Texture2D>(std::max(clip->width, 1), std::max(clip->height, 1));
      texture_->name = clip->name;
      if (playAfterPrepare_) playing_ = true;
      playAfterPrepare_ = false;
    }
    return;
  }
  if (!playing_) return;
  position_ += step;
  if (position_ >= clip->length) ReachEnd();
}

}  // namespace engine
