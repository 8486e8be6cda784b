/*
 * Keeps one music object across scenes, and Start destroys a second one whole. PauseMusic only
 * turns the volume to 0; it does not stop the source.
 */
#include "shell/music_player_video.hpp"

#include "engine/core/run.hpp"

void MusicPlayerVideo::Awake() {
  Audio = gameObject().GetComponent<engine::AudioSource>();
  engine::run().DontDestroyOnLoad(gameObject());
}

void MusicPlayerVideo::Start() {
  if (!*instance) instance = this;
  else if (*instance != this) engine::run().Destroy(gameObject());
}

void MusicPlayerVideo::PauseMusic() {
  if (Audio) Audio->volume = 0;
}

void MusicPlayerVideo::PlayMusic() {
  if (Audio) Audio->volume = 1;
}
