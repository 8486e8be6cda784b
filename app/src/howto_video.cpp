// The main menu's how-to video: a hidden panel with the player, its soundtrack and controls, and
// the menu entry that opens it while the menu's music is silenced.
#include "engine/media/audio.hpp"
#include "engine/media/video_player.hpp"
#include "menu_parts.hpp"
#include "scene_parts.hpp"
#include "shell/music_player_video.hpp"
#include "shell/video_canvas.hpp"

namespace app {

namespace {

// Used for both the picture clip and its separate soundtrack, so the two stay equally long.
constexpr double kHowToSeconds = 95;
constexpr double kHowToPrepareSeconds = 1;
constexpr int kHowToWidth = 1920, kHowToHeight = 1080;

engine::VideoClipRef HowToClip() {
  return std::make_shared<const engine::VideoClip>(
      engine::VideoClip{"HowToUseApp", kHowToSeconds, kHowToPrepareSeconds, kHowToWidth, kHowToHeight});
}

// The menu's music lives on its own object outside the video panel, so hiding the panel leaves it
// alone. Clip and loop are set before Play, and the music starts as soon as the scene is built.
void AddMusicPlayerVideo(engine::Scene& scene) {
  auto& object = scene.CreateObject("MusicPlayerVideo");
  auto& audio = object.AddComponent<engine::AudioSource>();
  audio.clip = engine::MakeClip("MenuMusic", 120);
  audio.loop = true;
  audio.Play();
  object.AddComponent<MusicPlayerVideo>();
}

// Each button is tied to a VideoCanvas method by its name as text, so renaming a method there
// means changing the string here. The canvas also gets the button objects themselves.
void AddPlayControls(engine::GameObject& panel, VideoCanvas& canvas) {
  auto& playB = ButtonUnder(panel, "playB");
  playB.Bind(canvas, "ScreenTapped");
  canvas.playB = &playB.gameObject();
  canvas.playButton = playB.gameObject().GetComponent<engine::Image>();
  canvas.play = "play";
  canvas.pause = "pause";
  auto& plus10 = ButtonUnder(panel, "plus10");
  plus10.Bind(canvas, "Next10s");
  canvas.plus10 = &plus10.gameObject();
  auto& minus10 = ButtonUnder(panel, "minus10");
  minus10.Bind(canvas, "Prev10s");
  canvas.minus10 = &minus10.gameObject();
  auto& replay = ButtonUnder(panel, "replayButton");
  replay.Bind(canvas, "Replay");
  // Replay starts hidden; the canvas keeps a reference to it through replayButton.
  replay.gameObject().SetActive(false);
  canvas.replayButton = &replay.gameObject();
}

void AddScreenControls(engine::GameObject& panel, VideoCanvas& canvas) {
  ButtonUnder(panel, "FullScreenButton").Bind(canvas, "RotateScreen");
  ButtonUnder(panel, "ExitFullScreenButton").Bind(canvas, "RotateBack");
  // One press does three things: it acts on the panel, stops the video and calls ResumeBG, the
  // counterpart of the PauseBG that the opening button calls.
  auto& close = ButtonUnder(panel, "CloseButton");
  ShowOnPress(close, panel, false);
  close.Bind(canvas, "StopVideo");
  close.Bind(canvas, "ResumeBG");
}

}  // namespace

// The player and canvas are made before the controls, which bind to the canvas.
void AddHowToVideo(engine::Scene& scene) {
  AddMusicPlayerVideo(scene);
  auto& panel = HiddenObject(scene, "VideoCanvas");
  auto& player = panel.AddComponent<engine::VideoPlayer>();
  player.clip = HowToClip();
  panel.AddComponent<engine::AudioSource>().clip = engine::MakeClip("HowToUseAppSound", kHowToSeconds);
  auto& canvas = panel.AddComponent<VideoCanvas>();
  canvas.videoPlayer = &player;
  canvas.rawImage = &scene.CreateObject("rawImage", panel).AddComponent<engine::RawImage>();
  auto& cover = scene.CreateObject("coverImage", panel);
  cover.AddComponent<engine::Image>().sprite = "HowToCover";
  canvas.coverImage = &cover;
  AddPlayControls(panel, canvas);
  AddScreenControls(panel, canvas);

  // The opener stands outside the panel, since a button inside the hidden panel could not be
  // pressed to show it.
  auto& opener = AddButton(scene.CreateObject("HowToVideoButton"));
  ShowOnPress(opener, panel, true);
  opener.Bind(canvas, "PauseBG");
}

}  // namespace app
