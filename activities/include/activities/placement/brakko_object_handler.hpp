#pragma once
// The viewer of the hero stages: the hero introduces himself and welcomes the child in
// voice-overs driven by animation events, an info panel reads the place's text aloud, pointers
// on the model play fun facts, a light button recolours the scene, and the usual spin, reset,
// mute and English/Hindi controls. Every voice-over silences the hero's animation sounds.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/ui.hpp"
#include "activities/placement/scene_lists.hpp"
#include "activities/placement/voice_over.hpp"

class BrakkoObjectHandler : public engine::Script<BrakkoObjectHandler> {
 public:
  inline static engine::Static<engine::Ref<BrakkoObjectHandler>> instance;

  // Sources by role (entries of audioSource).
  static constexpr int kExtraNarration = 0, kAnimationSounds = 1, kInfoNarration = 2, kExtraNarration2 = 3,
                       kVoiceOver = 4, kAnimationVoiceOver = 5;

  bool isScanned = false;
  std::vector<std::string> objectNames, infoText;
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::AudioSource>> audioSource;
  engine::Ref<engine::Text> infoTitle, infoBody;
  engine::Ref<engine::Image> rotation, sound;
  std::string rotationOff, rotationOn, soundOff, soundOn;
  engine::Ref<engine::GameObject> infoPanel, infoButton, dykButton;
  engine::Ref<engine::GameObject> languageButton;
  std::string english_sprite, hindi_sprite;
  std::vector<engine::ClipRef> infoClips;
  std::vector<engine::ClipRef> anim_Clips, anim_Clips_Hindi;
  std::vector<engine::ClipRef> dyk_Clips;
  engine::Ref<engine::GameObject> pointers;
  std::string dyk_button, dyk_cross;
  engine::Ref<engine::Light> lit1, lit2;
  std::string hex_old_light, hex_new_light;
  engine::Color old_Light, new_Light;
  engine::Ref<engine::Image> light_btn;
  std::string light_on, light_off;
  bool lits = false;
  bool mute = false;
  placement::LocalPlacement oldPlacement;  // oldScale, oldRotation
  int objectIndex = 0;
  int lang = 0;
  bool rotateObj = false;
  std::vector<engine::Ref<engine::GameObject>> allButtons;
  engine::Ref<engine::GameObject> conversationModel, mainModel;

  void Start() override;
  void Update() override;

  void SetObjectIndex(int x) { objectIndex = x; }
  void EnableObject();
  void DisableObject();
  void AnimationAudio(engine::ClipRef clip);
  void DisableAudios();
  void StopAudioSources();
  void pauseAudio();
  void SetInfo(int x);
  void LoseInfo();
  void ShowInfo();
  void PlayInfo();
  void CloseInfo();
  void ShowDYK();
  void PlayDykAudio(int x);
  void PlayIntroAudio();
  void PlayWelcomeAudio();
  void PlayInfoAudio();
  void EnableButtons();
  void PlayAnimVO();
  void StopAnimVO();
  void ChangeLights();
  void ChangeLanguage();
  void RotateObject();
  void ResetObject();
  void ResetGroundTracking();
  void SoundButton();
  void Mute();
  void UnMute();
  void SetUpBrakko() {}
  void ResetBrakko() {}

  static void Describe(engine::ClassBuilder<BrakkoObjectHandler>& c);

 private:
  engine::AudioSource* Source(int role) const;
  bool PrepareVoiceOver(int entry);
  void SetLanguageFace(const std::string& sprite);
  // Plays source `role` as a voice-over; `silence` stops the narrations and the animation sound first.
  void Voice(int role, bool silence, placement::AfterVoice after);
};

// On the hero's animated model: its animation events, told to the live viewer.
class BrakkoAnimationHandler : public engine::Script<BrakkoAnimationHandler> {
 public:
  void PlayIntro();
  void PlayWelcome();
  void AfterInfo();
  void IntroFinished() {}

  static void Describe(engine::ClassBuilder<BrakkoAnimationHandler>& c) {
    c.Name("BrakkoAnimationHandler")
        .Method("PlayIntro", &BrakkoAnimationHandler::PlayIntro)
        .Method("PlayWelcome", &BrakkoAnimationHandler::PlayWelcome)
        .Method("AfterInfo", &BrakkoAnimationHandler::AfterInfo)
        .Method("IntroFinished", &BrakkoAnimationHandler::IntroFinished);
  }
};

// On the hero group's model: voices its own entry animation, in the narration language.
class GroupListener : public engine::Script<GroupListener> {
 public:
  engine::Ref<engine::AudioSource> animAudio;
  engine::Ref<engine::Animator> brakko;
  engine::ClipRef entry_audio, idle_audio, voice_audio, hindi_voice_audio;
  engine::Ref<engine::Image> lang_button;
  std::string eng_button, hindi_button;
  int lang = 0;

  void Start() override;
  void SwitchLanguage();
  void PlayEntryAudio();
  void PlayIdleAudio();
  void PlayVoiceAudio();

  static void Describe(engine::ClassBuilder<GroupListener>& c) {
    c.Name("GroupListener")
        .Method("SwitchLanguage", &GroupListener::SwitchLanguage)
        .Method("PlayEntryAudio", &GroupListener::PlayEntryAudio)
        .Method("PlayIdleAudio", &GroupListener::PlayIdleAudio)
        .Method("PlayVoiceAudio", &GroupListener::PlayVoiceAudio);
  }

 private:
  void Play(const engine::ClipRef& clip);
};
