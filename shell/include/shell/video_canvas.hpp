#pragma once
// The how-to-use video screen: the clip is prepared behind a cover picture, then plays with an
// optional soundtrack beside it; taps swap play and pause, two buttons skip ten seconds, and at
// the end only the replay button is left.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/video_player.hpp"
#include "engine/ui/ui_image.hpp"

class VideoCanvas : public engine::Script<VideoCanvas> {
 public:
  static constexpr double kSkipSeconds = 10;

  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::GameObject> coverImage;   // optional
  engine::Ref<engine::Image> playButton;
  std::string play, pause;                      // playButton's pictures: play while paused
  engine::Ref<engine::GameObject> playB, plus10, minus10;
  engine::Ref<engine::GameObject> replayButton;  // optional
  engine::Ref<engine::AudioSource> aud;          // optional soundtrack, taken at the first frame

  void Start() override;
  void OnEnable() override;

  void CheckOver(engine::VideoPlayer& player);
  void Replay();
  void ScreenTapped();
  void Next10s();
  void Prev10s();
  void RotateScreen();
  void RotateBack();
  void StopVideo();
  void PauseBG();
  void ResumeBG();
  void LoadNext();

  static void Describe(engine::ClassBuilder<VideoCanvas>& c) {
    c.Name("VideoCanvas")
        .Method("Replay", &VideoCanvas::Replay)
        .Method("ScreenTapped", &VideoCanvas::ScreenTapped)
        .Method("Next10s", &VideoCanvas::Next10s)
        .Method("Prev10s", &VideoCanvas::Prev10s)
        .Method("RotateScreen", &VideoCanvas::RotateScreen)
        .Method("RotateBack", &VideoCanvas::RotateBack)
        .Method("StopVideo", &VideoCanvas::StopVideo)
        .Method("PauseBG", &VideoCanvas::PauseBG)
        .Method("ResumeBG", &VideoCanvas::ResumeBG)
        .Method("LoadNext", &VideoCanvas::LoadNext);
  }

 private:
  engine::Routine PlayVideo();
  void Skip(double seconds);
  void ShowPlayControls(bool show);
};
