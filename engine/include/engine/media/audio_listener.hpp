#pragma once
// The run's ears: the volume and pause that every source's sound passes through, the clock that
// sources play on (real time that stands still while the listener is paused), and the record of
// every one-shot played, so tests and the player hear what a child would.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"

namespace engine {

struct OneShot {
  std::string clip;
  float volume = 1;    // the volume scale it was played with
  std::string source;  // the path of the source's object
  double time = 0;     // real time since boot
};

class AudioListener {
 public:
  explicit AudioListener(const Clock& clock) : clock_(clock) {}

  float volume = 1;  // global volume, 0 to 1

  bool pause() const { return paused_; }
  // While paused no source moves on; sources keep their playing state and go on when it ends.
  void SetPause(bool pause);
  // Seconds of real time since boot during which the listener was not paused.
  double playbackTime() const;

  void Record(OneShot shot);
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // Hears each one-shot as it is recorded (the player prints it).
  void OnOneShot(std::function<void(const OneShot&)> observer) { observer_ = std::move(observer); }

 private:
  const Clock& clock_;
  bool paused_ = false;
  double pausedAt_ = 0;
  double pausedFor_ = 0;  // the pauses that have ended
  std::vector<OneShot> oneShots_;
  std::function<void(const OneShot&)> observer_;
};

}  // namespace engine
