#include "shell/audio_handler.hpp"

#include "engine/core/run.hpp"

// A scene with fewer clips than the call needs gets a warning instead of a read past the list.
void AudioHandler::PlayClip(std::size_t index) {
  if (index >= clips.size()) {
    engine::run().LogWarning("AudioHandler: no clip " + std::to_string(index + 1) + " among " + std::to_string(clips.size()) + " clips");
    return;
  }
  if (!src) return;
  src->clip = clips[index];
  src->Play();
}
