#pragma once
// Audio without sound: a source's playing state and position follow its clip's length and pitch
// on the listener's clock (real time, paused with the listener), so a test can read what plays.
#include <memory>
#include <string>

#include "engine/scene/game_object.hpp"

namespace engine {

struct AudioClip {
  std::string name;
  double length = 0;  // seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;
ClipRef MakeClip(std::string name, double length);

class AudioSource : public Component {
 public:
  ClipRef clip;
  bool loop = false;
  float volume = 1;
  bool mute = false;  // plays on, silently

  float pitch() const { return pitch_; }
  // The rate the clip plays at: 2 runs through it twice as fast. Below 0 counts as 0 (standing still).
  void SetPitch(float pitch);

  void Play();  // from the clip's start
  void Pause();
  void UnPause();
  void Stop();
  // `shot` once, over whatever plays, at `volumeScale` times the source's volume; recorded with
  // the listener. Nothing happens without a clip.
  void PlayOneShot(ClipRef shot, float volumeScale = 1);
  bool isPlaying() const;
  double time() const;  // position in the clip, seconds; 0 when stopped or played to its end
  // Moves a playing or paused source to `seconds` into its clip, clamped to the clip's two ends
  // (at the end it has played out). Stopped, or without a clip, nothing changes.
  void SetTime(double seconds);
  int playCount() const { return playCount_; }  // how often Play or PlayOneShot started a sound
  const std::string& lastOneShot() const { return lastOneShot_; }

 private:
  enum class State { Stopped, Playing, Paused };
  double Now() const;
  double Position() const;  // seconds into the clip since Play, loops unwound
  State state_ = State::Stopped;
  double position_ = 0;  // at `mark_`
  double mark_ = 0;      // the listener's playback time of the last start, pitch change or unpause
  float pitch_ = 1;
  int playCount_ = 0;
  std::string lastOneShot_;
};

}  // namespace engine
