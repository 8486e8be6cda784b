/*
 * Declares a script that keeps its clips apart from the audio sources and its on/off state in
 * isMute. Other scripts can reach it through the shared instance, and Describe registers its sound
 * calls by name.
 */
#pragma once
// The game's sounds and the sound on/off button.
#include <string>

#include "engine/media/audio.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui_image.hpp"

class AudioManager : public engine::Script<AudioManager> {
 public:
  inline static engine::Static<engine::Ref<AudioManager>> instance;

  engine::ClipRef puckCollision, goal, startGame;
  engine::Ref<engine::AudioSource> gameAudio, bgAudio, uiAudio;
  engine::Ref<engine::Image> Sound;
  std::string soundOn, soundOff;
  bool isMute = false;

  void Start() override;

  void CheckAudio();
  void playStart();
  void playGoal();
  void playPuckCollide();

  static void Describe(engine::ClassBuilder<AudioManager>& c) {
    c.Name("AudioManager")
        .Method("CheckAudio", &AudioManager::CheckAudio)
        .Method("playStart", &AudioManager::playStart)
        .Method("playGoal", &AudioManager::playGoal)
        .Method("playPuckCollide", &AudioManager::playPuckCollide);
  }

 private:
  // Not registered in Describe and private, so volume changes and one-off clips go through the
  // public calls.
  void SetVolume(float volume);
  void PlayOnce(const engine::ClipRef& clip);
};
