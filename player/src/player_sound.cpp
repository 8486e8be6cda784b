// What the app plays: its audio sources, the listener, and the one-shots it has played, each of
// which is printed as a `sound` line.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/concat.hpp"
#include "engine/media/audio.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

namespace {

// Prints the app's one-shots as they happen and checks its audio against a script's expectations.
// Printing goes through a callback on the run's audio listener, while the checks read the list of
// one-shots kept there. Successive one-shot checks share a cursor into that list, so they match in
// playing order. The check of a source and the listing use the same description, so a failure
// reads like a listed line. The methods use the run directly, so it has to exist first.
constexpr std::string_view kVolume = "volume=";
// A script's decimal and the app's float rarely agree to the last bit: against 0.3, a volume of
// 0.30005 passes and 0.3002 fails.
constexpr float kVolumeTolerance = 1e-4f;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string ClipName(const engine::AudioSource& source) {
  return source.clip ? Quoted(source.clip->name) : std::string("no clip");
}

// The word must already be known to start with the prefix, whose length is skipped unread. The
// number has to fill the rest, so "volume=0.5x" gives nothing, and "inf", which from_chars
// accepts, is turned down too.
std::optional<float> ParseVolume(const std::string& word) {
  float value = 0;
  const char* begin = word.data() + kVolume.size();
  const char* end = word.data() + word.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || stop != end || begin == end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Describe(const engine::AudioSource& source) {
  return std::string(source.isPlaying() ? "playing " : "stopped ") + ClipName(source) + " at volume " +
         Number(source.volume) + (source.mute ? " (muted)" : "");
}

}  // namespace

void Player::ConnectSound() {
  run_->audioListener().OnOneShot([this](const engine::OneShot& shot) {
    Print("sound", shot.clip + " volume=" + Number(shot.volume) + " " + shot.source, shot.time);
  });
}

// expect audio PATH playing|stopped [CLIP] [volume=V]
Outcome Player::ExpectAudio(const Words& w) {
  const std::string& path = w[2];
  const bool playing = w[3] == "playing";
  std::optional<std::string> clip;
  std::optional<float> volume;
  // Clip and volume may come in either order, and one left out is not checked.
  for (std::size_t i = 4; i < w.size(); ++i) {
    if (!w[i].starts_with(kVolume)) {
      clip = w[i];
      continue;
    }
    volume = ParseVolume(w[i]);
    if (!volume) return {Status::Error, Quoted(w[i]) + " is not volume=NUMBER"};
  }
  // A source on a hidden object is still there to be checked: it plays nothing.
  auto at = LocateAny(*run_, path);
  if (!at.object) return Failed(at.failure);
  const auto* source = at.object->GetComponent<engine::AudioSource>();
  if (!source) return Failed(Quoted(path) + " has no audio source");
  // A source without a clip fails a check that names one; the null test has to come before the
  // name is read.
  const bool matches = source->isPlaying() == playing && (!clip || (source->clip && source->clip->name == *clip)) &&
                       (!volume || std::abs(source->volume - *volume) <= kVolumeTolerance);
  if (matches) return {};
  std::string wanted = std::string(playing ? "playing" : "stopped") + (clip ? engine::Concat(" ", Quoted(*clip)) : "");
  if (volume) wanted += " at volume " + Number(*volume);
  return Failed("expected " + Quoted(path) + " " + wanted + ", found " + Describe(*source));
}

Outcome Player::ExpectSound(const std::string& clip) {
  const auto& shots = run_->audioListener().oneShots();
  for (std::size_t i = soundCursor_; i < shots.size(); ++i)
    if (shots[i].clip == clip) {
      // One-shots passed over are spent as well: after A, B, A, a match of B sets the cursor to 2,
      // and the next check of A finds the third. A failed check leaves the cursor alone.
      soundCursor_ = i + 1;
      return {};
    }
  std::string played;
  for (std::size_t i = soundCursor_; i < shots.size(); ++i) played += (played.empty() ? "" : ", ") + Quoted(shots[i].clip);
  const std::string since = soundCursor_ > 0 ? " after " + Quoted(shots[soundCursor_ - 1].clip) : " since boot";
  return Failed("no one-shot of " + Quoted(clip) + since + "; " +
                (played.empty() ? "none was played" : "played: " + played));
}

void Player::ShowAudio() {
  const auto& listener = run_->audioListener();
  Print("show", "listener volume " + Number(listener.volume) + (listener.pause() ? " paused" : ""));
  for (auto* object : run_->AllObjects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto* source : object->GetComponents<engine::AudioSource>()) {
      std::string line = object->transform().Path() + " " + Describe(*source);
      // The position is shown against the clip's length, so it needs a clip.
      if (source->isPlaying() && source->clip)
        line += ", at " + Number(source->time()) + " of " + Number(source->clip->length) + "s";
      if (source->loop) line += ", looping";
      if (source->pitch() != 1) line += ", pitch " + Number(source->pitch());
      Print("show", line);
    }
  }
}

}  // namespace player
