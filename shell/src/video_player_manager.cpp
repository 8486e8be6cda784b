/*
 * Controls one shared video player: scanning starts it, losing the target stops it, and PauseVideo
 * toggles it. A duplicate is destroyed with its whole object.
 */
#include "shell/video_player_manager.hpp"

#include "engine/core/run.hpp"

void VideoPlayerManager::Start() {
  if (!engine::ClaimFirst(instance, *this) && *instance != this) engine::run().Destroy(gameObject());
}

void VideoPlayerManager::PauseVideo() {
  if (!videoPlayer) return;
  if (videoPlayer->isPlaying()) videoPlayer->Pause();
  else videoPlayer->Play();
}

void VideoPlayerManager::VideoScanned() {
  if (videoPlayer) videoPlayer->Play();
}

void VideoPlayerManager::VideoLost() {
  if (videoPlayer) videoPlayer->Stop();
}
