#pragma once
// Audio without sound: a source's playing state follows its clip's length on the simulated clock.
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

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(ClipRef clip);
  bool isPlaying() const;
  double time() const;  // position in the clip
  int playCount() const { return playCount_; }  // how often Play or PlayOneShot started a sound
  const std::string& lastOneShot() const { return lastOneShot_; }

 private:
  enum class State { Stopped, Playing, Paused };
  double Now() const;
  State state_ = State::Stopped;
  double startedAt_ = 0;  // real time the current play began, shifted by pauses
  double pausedAt_ = 0;
  int playCount_ = 0;
  std::string lastOneShot_;
};

}  // namespace engine
