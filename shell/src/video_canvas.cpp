/*
 * Plays a video behind a cover image until it is ready. Enabling the object resets the controls
 * and starts PlayVideo, which prepares the clip, waits, then uncovers and plays it. Reaching the
 * end swaps the play controls for the replay button, and Replay swaps them back. Other methods
 * turn the screen, pause or resume the background music and load the next scene.
 */
#include "shell/video_canvas.hpp"

#include "engine/core/run.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "shell/music_player_video.hpp"

namespace {

constexpr float kPrepareCheckSeconds = 0.1f;
constexpr int kTrackingActivity = 0, kTrackingVideoOpened = 15;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void Orient(engine::ScreenOrientation orientation) { engine::run().screen().orientation = orientation; }

}  // namespace

void VideoCanvas::Start() {
  if (videoPlayer)
    videoPlayer->AddLoopPointReached([self = engine::Ref<VideoCanvas>(*this)](engine::VideoPlayer& player) {
      if (self) self->CheckOver(player);
    });
  aud = gameObject().GetComponent<engine::AudioSource>();
}

void VideoCanvas::OnEnable() {
  SetActive(coverImage, true);
  if (replayButton) {
    replayButton->SetActive(false);
    ShowPlayControls(true);
    if (playButton) playButton->sprite = pause;
  }
  // Started on each enable, so reopening the canvas prepares the clip again.
  StartCoroutine(PlayVideo());
}

engine::Routine VideoCanvas::PlayVideo() {
  if (!videoPlayer) co_return;
  videoPlayer->Prepare();
  // A clip that never becomes prepared leaves the cover up; the check goes on while enabled.
  do {
    co_await engine::WaitSeconds{kPrepareCheckSeconds};
    // The player can be destroyed during the wait, so it is tested again before use.
    if (!videoPlayer) co_return;
  } while (!videoPlayer->isPrepared());
  // The texture is taken only after preparation, and the cover goes once the picture is in place.
  if (rawImage) rawImage->texture = videoPlayer->texture();
  SetActive(coverImage, false);
  videoPlayer->Play();
  if (aud) aud->Play();
}

void VideoCanvas::ShowPlayControls(bool show) {
  SetActive(playB, show);
  SetActive(plus10, show);
  SetActive(minus10, show);
}

void VideoCanvas::CheckOver(engine::VideoPlayer&) {
  if (!replayButton) return;
  replayButton->SetActive(true);
  ShowPlayControls(false);
}

void VideoCanvas::Replay() {
  if (videoPlayer) {
    videoPlayer->SetTime(0);
    videoPlayer->Play();
  }
  SetActive(replayButton, false);
  ShowPlayControls(true);
}

void VideoCanvas::ScreenTapped() {
  if (!videoPlayer) return;
  // Read before the toggle, since the call below changes it. The icon shows what the next tap will
  // do: play after a pause, pause after a start.
  const bool wasPlaying = videoPlayer->isPlaying();
  if (wasPlaying) videoPlayer->Pause();
  else videoPlayer->Play();
  if (playButton) playButton->sprite = wasPlaying ? play : pause;
}

// Moves picture and sound by the same amount, each from its own current time; a negative value
// goes back.
void VideoCanvas::Skip(double seconds) {
  if (videoPlayer) videoPlayer->SetTime(videoPlayer->time() + seconds);
  if (aud) aud->SetTime(aud->time() + seconds);
}

void VideoCanvas::Next10s() { Skip(kSkipSeconds); }

void VideoCanvas::Prev10s() { Skip(-kSkipSeconds); }

void VideoCanvas::RotateScreen() {
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(kTrackingActivity, kTrackingVideoOpened);
  if (auto* events = BranchEvents::instance->Get()) events->HTUVideoEvent();
  Orient(engine::ScreenOrientation::LandscapeLeft);
}

void VideoCanvas::RotateBack() { Orient(engine::ScreenOrientation::Portrait); }

void VideoCanvas::StopVideo() {
  Orient(engine::ScreenOrientation::Portrait);
  if (videoPlayer) videoPlayer->Stop();
}

// Without a live music source (the menu opened on its own) there is nothing to silence.
void VideoCanvas::PauseBG() {
  if (auto* music = MusicPlayerVideo::instance->Get()) music->PauseMusic();
}

void VideoCanvas::ResumeBG() {
  if (auto* music = MusicPlayerVideo::instance->Get()) music->PlayMusic();
}

void VideoCanvas::LoadNext() { engine::run().LoadSceneAsync("AR"); }
