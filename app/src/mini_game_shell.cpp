/*
 * Adds the UI manager, frame rate display, warning panel and audio handler to a mini game's scene,
 * and hands the last three the texts and the audio source they use.
 */
#include "app/game_scenes.hpp"
#include "engine/media/audio.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "shell/audio_handler.hpp"
#include "shell/show_fps.hpp"
#include "shell/ui_manager.hpp"
#include "shell/warning_panel.hpp"

namespace app {

namespace {

engine::Text& TextOn(engine::Scene& scene, engine::GameObject& parent, const char* name) {
  return scene.CreateObject(name, parent).AddComponent<engine::Text>();
}

}  // namespace

void AddMiniGameShell(engine::Scene& scene) {
  scene.CreateObject("UIManager").AddComponent<UIManager>();
  auto& fps = scene.CreateObject("ShowFPS");
  // The right side of the assignment is evaluated first, so the text child exists before ShowFPS
  // is added.
  fps.AddComponent<ShowFPS>().txtFPS = &TextOn(scene, fps, "txtFPS");
  auto& warning = scene.CreateObject("WarningPanel");
  warning.AddComponent<WarningPanel>().messageTxt = &TextOn(scene, warning, "messageTxt");
  auto& audio = scene.CreateObject("AudioHandler");
  auto& handler = audio.AddComponent<AudioHandler>();
  handler.src = &audio.AddComponent<engine::AudioSource>();
  handler.clips = {engine::MakeClip("GameClip1", 2), engine::MakeClip("GameClip2", 3)};
}

}  // namespace app
