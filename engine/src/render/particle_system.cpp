/*
 * Works out particle counts from the run's elapsed time, without simulating single particles.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/run.hpp"

namespace engine {

double ParticleSystem::Elapsed() const { return Run::Current().clock().time - startedAt_; }

void ParticleSystem::Play() {
  if (isPlaying()) return;
  playing_ = true;
  startedAt_ = Run::Current().clock().time;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const { return playing_ && (loop || Elapsed() < duration + startLifetime.constantMax); }

double ParticleSystem::EmittedBy(double t) const {
  if (t <= 0) return 0;
  const double emitting = loop ? t : std::min(t, static_cast<double>(duration));
  return std::floor(emitting * std::max(emissionRate, 0.f));
}

int ParticleSystem::particleCount() const {
  if (!playing_) return 0;
  const double t = Elapsed();
  // Emitted by now minus emitted up to one lifetime ago. Without loop, duration 3, lifetime 2 and
  // rate 10 at t = 4 give 30 - 20 = 10.
  return static_cast<int>(EmittedBy(t) - EmittedBy(t - startLifetime.constantMax));
}

}  // namespace engine
