/*
 * Declares the viewers for scenes with a mascot, along with the small sound scripts that sit
 * beside them. One abstract core holds the fields and behaviour, and two thin subclasses supply a
 * flag, a name for messages, class information and their own static slot. Shared methods are
 * registered once through a template, and each subclass adds its own registrations in Describe.
 * The background, dinosaur and mascot scripts at the end are independent of the core: each holds
 * its own source and clips and is driven by enabling or by named calls.
 */
#pragma once
// The viewers of the planet and dinosaur items, which carry the mascot beside the main model:
// the info and did-you-know narrations share one source and silence the model's animation sound
// by volume while the viewer is not muted. UniverseObjectHandler and JurassicObjectHandler are
// one core; the dinosaur viewer lacks the voice-overs and the sound button, and narrates only
// while the dinosaur's animation sound plays.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "activities/placement/scene_lists.hpp"
#include "activities/placement/voice_over.hpp"

namespace placement {

// Cannot be created on its own, because Claim is pure virtual. A new kind of viewer has to provide
// Claim, Class and a Describe that calls DescribeShared, and pass the constructor the flag that
// separates dinosaur behaviour from the rest.
class MascotViewerCore : public engine::Behaviour {
 public:
  // Roles are positions, and the numbering has gaps: 0 and 3 have no name here. A list that serves
  // the highest role, 5, needs at least six entries, so removing an unnamed entry would shift the
  // later roles.
  static constexpr int kAnimationSounds = 1, kLanguageInfo = 2, kVoiceOver = 4, kAnimationVoiceOver = 5;

  std::vector<std::string> objectNames, infoText;
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::AudioSource>> audioSource;
  engine::Ref<engine::Text> infoTitle, infoBody;
  engine::Ref<engine::Image> rotation, sound;
  std::string rotationOff, rotationOn, soundOff, soundOn;
  engine::Ref<engine::GameObject> infoPanel, infoButton, dykButton;
  std::vector<engine::ClipRef> infoClips;
  // Parallel lists: the same entry number has to mean the same line in both, since
  // PrepareVoiceOver chooses the list by language and then uses one entry number for either.
  std::vector<engine::ClipRef> anim_Clips, anim_Clips_Hindi;
  std::vector<engine::ClipRef> dyk_Clips;
  engine::Ref<engine::Image> dyk_Btn;
  std::string dyk_button, dyk_cross;
  bool mute = false;
  LocalPlacement oldPlacement, startPlacement;
  int objectIndex = 0;
  // Follows the convention of PrepareVoiceOver, where 0 selects English and any other value
  // selects Hindi.
  int lang = 0;
  bool rotateObj = false;
  engine::Ref<engine::GameObject> mofflinModel, mainModel, conversationModel;
  std::vector<engine::Ref<engine::GameObject>> allButtons;
  std::vector<engine::Ref<engine::GameObject>> animButton;  // the dinosaur viewer's only
  // Info and did-you-know take turns on infoDynSrc, so starting one displaces the other, and the
  // two playing flags below have to be kept in step with it. animationSrc is the source that
  // AnimationSoundPlays asks.
  engine::Ref<engine::AudioSource> infoDynSrc, animationSrc;
  engine::ClipRef infoClip, dynClip;
  bool isDYNPlaying = false, isInfoPlaying = false;
  std::vector<engine::Ref<engine::GameObject>> resetObject;

  void Start() override;
  void Update() override;

  void SetObjectIndex(int x) { objectIndex = x; }
  void EnableObject();
  void DisableObject();
  void EnableMainModel();
  void AnimationAudio(engine::ClipRef clip);
  void DisableAudios();
  void StopAudioSources();
  void pauseAudio();
  void SetInfo(int x);
  void ShowInfo();
  void PlayInfo();
  void CloseInfo();
  void StopInfo();
  void CloseInfoReset();
  void HandleDYN();
  void EnableButtons();
  void EnableAnimButton();  // the dinosaur viewer's only
  void PlayAnimVO();
  void StopAnimVO();
  void RotateObject();
  void ResetObject();
  void ResetFullObject();
  void ResetGroundTracking();
  void HandleMute();
  // The universe viewer's only.
  void PlayIntroAudio();
  void PlayWelcomeAudio();
  void PlayInfoAudio();
  void PlayDykAudio(int x);
  void SoundButton();
  void Mute();
  void UnMute();
  void ShowDYK();

 protected:
  // The owner text is kept as a bare pointer and not copied, so it must outlive the viewer. Both
  // subclasses pass string literals, which last for the whole program.
  MascotViewerCore(bool dinosaur, const char* owner) : dinosaur_(dinosaur), owner_(owner) {}
  // The first live viewer of the class claims `slot`; a later one destroys itself.
  virtual bool Claim() = 0;

  // A template because the builder for T takes pointers to members of T, while these methods
  // belong to the core; each cast turns a core pointer into one of T. AnimationAudio,
  // EnableAnimButton and the methods marked as the universe viewer's only are not registered here,
  // so a subclass that needs them by name must add them itself.
  template <class T>
  static void DescribeShared(engine::ClassBuilder<T>& c) {
    using M = void (T::*)();
    // Spelled out in full because M covers only methods without arguments; SetInfo needs the same
    // form for its int.
    c.Method("SetObjectIndex", static_cast<void (T::*)(int)>(&MascotViewerCore::SetObjectIndex))
        .Method("EnableObject", static_cast<M>(&MascotViewerCore::EnableObject))
        .Method("DisableObject", static_cast<M>(&MascotViewerCore::DisableObject))
        .Method("EnableMainModel", static_cast<M>(&MascotViewerCore::EnableMainModel))
        .Method("DisableAudios", static_cast<M>(&MascotViewerCore::DisableAudios))
        .Method("StopAudioSources", static_cast<M>(&MascotViewerCore::StopAudioSources))
        .Method("pauseAudio", static_cast<M>(&MascotViewerCore::pauseAudio))
        .Method("SetInfo", static_cast<void (T::*)(int)>(&MascotViewerCore::SetInfo))
        .Method("ShowInfo", static_cast<M>(&MascotViewerCore::ShowInfo))
        .Method("PlayInfo", static_cast<M>(&MascotViewerCore::PlayInfo))
        .Method("CloseInfo", static_cast<M>(&MascotViewerCore::CloseInfo))
        .Method("StopInfo", static_cast<M>(&MascotViewerCore::StopInfo))
        .Method("CloseInfoReset", static_cast<M>(&MascotViewerCore::CloseInfoReset))
        .Method("HandleDYN", static_cast<M>(&MascotViewerCore::HandleDYN))
        .Method("EnableButtons", static_cast<M>(&MascotViewerCore::EnableButtons))
        .Method("PlayAnimVO", static_cast<M>(&MascotViewerCore::PlayAnimVO))
        .Method("StopAnimVO", static_cast<M>(&MascotViewerCore::StopAnimVO))
        .Method("RotateObject", static_cast<M>(&MascotViewerCore::RotateObject))
        .Method("ResetObject", static_cast<M>(&MascotViewerCore::ResetObject))
        .Method("ResetFullObject", static_cast<M>(&MascotViewerCore::ResetFullObject))
        .Method("ResetGroundTracking", static_cast<M>(&MascotViewerCore::ResetGroundTracking))
        .Method("HandleMute", static_cast<M>(&MascotViewerCore::HandleMute));
  }

 private:
  // Hands out a bare pointer, so the caller only borrows the source; ownership stays with the
  // references in audioSource.
  engine::AudioSource* Source(int role) const;
  void SetAllVolumes(float volume);
  // The reference is tested first, so a viewer with no animationSrc gets false instead of a call
  // through null. For the dinosaur viewer that also means no narration.
  bool AnimationSoundPlays() const { return animationSrc && animationSrc->isPlaying(); }
  void Voice(bool silence, AfterVoice after);
  bool dinosaur_;
  const char* owner_;
};

}  // namespace placement

class UniverseObjectHandler : public placement::MascotViewerCore {
 public:
  static constexpr const char* kClassName = "UniverseObjectHandler";
  // Each subclass has its own slot, so a universe viewer and a dinosaur viewer never compete; only
  // a second viewer of the same class finds the slot taken.
  inline static engine::Static<engine::Ref<UniverseObjectHandler>> instance;

  UniverseObjectHandler() : MascotViewerCore(false, "UniverseObjectHandler") {}
  // Needed because the core derives from Behaviour directly and not from Script with this class as
  // its argument; the class information must name the subclass, not the core.
  const engine::ClassInfo& Class() const override { return engine::ClassOf<UniverseObjectHandler>(); }
  static void Describe(engine::ClassBuilder<UniverseObjectHandler>& c);

 protected:
  bool Claim() override { return engine::ClaimFirst(instance, *this); }
};

class JurassicObjectHandler : public placement::MascotViewerCore {
 public:
  static constexpr const char* kClassName = "JurassicObjectHandler";
  inline static engine::Static<engine::Ref<JurassicObjectHandler>> instance;

  JurassicObjectHandler() : MascotViewerCore(true, "JurassicObjectHandler") {}
  const engine::ClassInfo& Class() const override { return engine::ClassOf<JurassicObjectHandler>(); }
  static void Describe(engine::ClassBuilder<JurassicObjectHandler>& c);

 protected:
  bool Claim() override { return engine::ClaimFirst(instance, *this); }
};

// The background loop of a universe scene, played while its object is enabled.
class UniverseSoundHandler : public engine::Script<UniverseSoundHandler> {
 public:
  engine::Ref<engine::AudioSource> bgSrc;
  engine::ClipRef bgClip;

  void OnEnable() override { PlayBG(); }
  void OnDisable() override { StopBG(); }
  void PlayBG();
  void StopBG();
  static void Describe(engine::ClassBuilder<UniverseSoundHandler>& c) {
    // Both methods are registered as well as being called on enable and disable, so the loop can
    // also be started or stopped by name while the object stays enabled.
    c.Name("UniverseSoundHandler").Method("PlayBG", &UniverseSoundHandler::PlayBG).Method("StopBG", &UniverseSoundHandler::StopBG);
  }
};

// A dinosaur's animation-event sounds.
class JurassicSoundHandler : public engine::Script<JurassicSoundHandler> {
 public:
  engine::Ref<engine::AudioSource> animSrc;
  engine::ClipRef attackClip, eatClip, entryClip, roarClip, staticClip, runClip, swimClip;

  void PlayAttackClip() { Play(attackClip); }
  void PlayEatClip() { Play(eatClip); }
  void PlayEntryClip() { Play(entryClip); }
  void PlayRoarClip() { Play(roarClip); }
  void PlayStaticClip() { Play(staticClip); }
  void PlayRunClip() { Play(runClip); }
  void PlaySwinClip() { Play(swimClip); }
  void StopAnimationSound();
  static void Describe(engine::ClassBuilder<JurassicSoundHandler>& c);

 private:
  // The seven clip methods above all pass through here, so a change to how event sounds start
  // belongs in this one place.
  void Play(const engine::ClipRef& clip);
};

// The mascot's introduction.
class MofflinHandler : public engine::Script<MofflinHandler> {
 public:
  // This is the object; the method EnableStartButton differs from it only in the case of its first
  // letter.
  engine::Ref<engine::GameObject> enableStartButton;
  engine::Ref<engine::AudioSource> mofflinSrc;
  engine::ClipRef mofflinIntro;

  void PlayIntro();
  void StopIntro();
  void EnableStartButton();
  static void Describe(engine::ClassBuilder<MofflinHandler>& c) {
    c.Name("MofflinHandler")
        .Method("PlayIntro", &MofflinHandler::PlayIntro)
        .Method("StopIntro", &MofflinHandler::StopIntro)
        .Method("EnableStartButton", &MofflinHandler::EnableStartButton);
  }
};

class MofflinAudioHandler : public engine::Script<MofflinAudioHandler> {
 public:
  engine::Ref<engine::AudioSource> src;
  engine::ClipRef introAudio, introHindiAudio;
  // A separate copy from the viewer's own lang: setting one does not change the other.
  int lang = 0;

  void PlayIntro();
  static void Describe(engine::ClassBuilder<MofflinAudioHandler>& c) {
    c.Name("MofflinAudioHandler").Method("PlayIntro", &MofflinAudioHandler::PlayIntro);
  }
};
