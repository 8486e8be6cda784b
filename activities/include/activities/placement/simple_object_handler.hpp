/*
 * Declares one script that keeps its whole state in public fields and reaches its sounds and
 * narrations by fixed positions in two lists, named by the constants at the top. Other code finds
 * the viewer through the static instance. According to the placers' table, a placer marks it as
 * scanned when the model goes down and, for some items, also calls SetInfo(0) and SetDYK(). Many
 * methods share objectIndex, mute and rotateObj, so what a call does can depend on the calls
 * before it.
 */
#pragma once
// The viewer of the animal, bird, monument and vehicle items and of the animal and vehicle
// stages: animations with their sounds, the habitat, the info and fun-facts panels that read
// their text aloud, spinning, reset, mute and the English/Hindi narration. While a narration
// plays, the model's own sounds fall silent.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "activities/placement/scene_lists.hpp"

class SimpleObjectHandler : public engine::Script<SimpleObjectHandler> {
 public:
  inline static engine::Static<engine::Ref<SimpleObjectHandler>> instance;

  // Sources by role (entries of audioSource).
  static constexpr int kNarration = 0, kEventSounds = 1, kModelSounds = 2;
  // Narrations (entries of infoClips).
  static constexpr int kInfoEnglish = 0, kFactsEnglish = 1, kInfoHindi = 2, kFactsHindi = 3;

  bool isScanned = false;
  std::vector<std::string> objectNames;
  std::vector<std::string> infoText;
  std::string dykText;
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::GameObject>> resetObject;
  std::vector<engine::Ref<engine::Animator>> objectAnim;
  // The order is part of the contract: narration at 0, event sounds at 1, model sounds at 2.
  // Reordering the list sends clips to the wrong source, and fewer than three entries leaves a
  // role without one.
  std::vector<engine::Ref<engine::AudioSource>> audioSource;
  std::vector<std::string> animClipName;
  std::vector<engine::ClipRef> audioClips;
  std::vector<engine::Ref<engine::GameObject>> buttons;
  engine::Ref<engine::Text> infoTitle, infoBody, dykTitle, dykBody;
  engine::Ref<engine::Image> rotation, sound;
  std::string rotationOff, rotationOn, soundOff, soundOn;
  engine::Ref<engine::GameObject> habitat, animal;
  engine::Ref<engine::GameObject> infoPanel, infoButton, dykButton, dykPanel;
  // Each language holds info, then facts, with English first. A Hindi clip therefore sits two
  // places after its English twin: facts are 1 in English and 1 + 2 = 3 in Hindi.
  std::vector<engine::ClipRef> infoClips;
  bool mute = false;
  placement::LocalPlacement oldPlacement, startPlacement;  // oldScale/oldRotation, startScale/startRotation
  int objectIndex = 0;
  bool rotateObj = false;
  engine::Ref<engine::GameObject> languageButton;
  std::string english_sprite, hindi_sprite;
  std::vector<engine::Ref<engine::GameObject>> allButtons;
  engine::Ref<engine::GameObject> conversationModel, mainModel;

  void Start() override;
  void Update() override;

  // Stores the number unchecked and changes nothing on screen; a negative or too large index is
  // accepted here and matters only once another method reads it.
  void SetObjectIndex(int x) { objectIndex = x; }
  void EnableObject();
  void DisableObject();
  void EntryAnimation();
  void PlayAnimation(int x);
  void ShowHabitat();
  void AnimationAudio(engine::ClipRef clip);
  void PlayIdle();
  void PlayHabIdle();
  void ActivateButtons() { placement::SetAllActive(buttons, true); }
  void DisableButtons() { placement::SetAllActive(buttons, false); }
  void SetInfo(int x);
  void SetDYK();
  void ShowInfo();
  void ShowDYK();
  void PlayInfo();
  void PlayDYK();
  void CloseInfo();
  void CloseDYK();
  void pauseAudio();
  void ShowInfoKV();
  void ShowDYNLang();
  void PlayInfoKV();
  void PlayDYKKV();
  void ChangeLanguage();
  void ChangeStaticLang();
  void RotateObject();
  void StopRotation();
  void ResetObject();
  void ResetFullObject();
  void ResetGroundTracking();
  void SoundButton();
  void Mute();
  void UnMute();
  void LoseInfo();
  void LoseDYK();
  void DisableAudios();

  static void Describe(engine::ClassBuilder<SimpleObjectHandler>& c);

 private:
  engine::AudioSource* Source(int role) const;
  void PlayOn(int role, const engine::ClipRef& clip);
  void Narrate(int clipIndex);
  void SetLanguageFace(const std::string& sprite);
  void OpenPanel(bool info, bool speak, bool languageAware);
  void SetVolumes(float volume);
  engine::Routine SilentAnimals();
};
