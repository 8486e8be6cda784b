#pragma once
// A particle effect as a model on the simulated clock (scaled game time): it emits `emissionRate`
// particles a second for `duration` seconds (for ever when it loops), each living `startLifetime`
// seconds, and plays until its last particle is gone.
#include "engine/core/color.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

// A value the effect draws between two constants; one constant when both are the same.
struct MinMaxCurve {
  // Not explicit: a plain number is a constant lifetime.
  MinMaxCurve(float constant = 0) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
  float constantMin;
  float constantMax;
};

class ParticleSystem : public Component {
 public:
  float duration = 5;
  bool loop = true;
  float emissionRate = 10;  // particles a second
  // Seconds; the model's particles live the longest of it, constantMax.
  MinMaxCurve startLifetime{5};
  Color startColor;

  // From the start, unless it is playing already.
  void Play();
  // Emission ends and the particles are cleared.
  void Stop();
  bool isPlaying() const;
  int particleCount() const;

 private:
  double Elapsed() const;
  // Particles emitted from the start of play up to `t` seconds into it.
  double EmittedBy(double t) const;
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
