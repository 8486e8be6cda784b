#pragma once
// A small video control: plays when its picture is found, stops when it is lost, and a button
// swaps play and pause.
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/video_player.hpp"

class VideoPlayerManager : public engine::Script<VideoPlayerManager> {
 public:
  inline static engine::Static<engine::Ref<VideoPlayerManager>> instance;

  engine::Ref<engine::VideoPlayer> videoPlayer;

  void Start() override;
  void PauseVideo();
  void VideoScanned();
  void VideoLost();

  static void Describe(engine::ClassBuilder<VideoPlayerManager>& c) {
    c.Name("VideoPlayerManager")
        .Method("PauseVideo", &VideoPlayerManager::PauseVideo)
        .Method("VideoScanned", &VideoPlayerManager::VideoScanned)
        .Method("VideoLost", &VideoPlayerManager::VideoLost);
  }
};
