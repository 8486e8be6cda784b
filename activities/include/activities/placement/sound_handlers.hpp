#pragma once
// Animation-event sound handlers of the vehicle scenes and the doctor scene: each event puts its
// clip on the one source (some in the narration language) or shows and hides the scene's buttons.
// They keep no state; "curr_lang" is read afresh at every call.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "activities/placement/scene_lists.hpp"
#include "engine/media/audio.hpp"

namespace placement {

// "curr_lang" 1 plays the Hindi clip, 0 the English one; any other value plays nothing.
void PlayInLanguage(const engine::Ref<engine::AudioSource>& source, const engine::ClipRef& english,
                    const engine::ClipRef& hindi, bool logLanguage);

// The button events both handlers share; `owner` names the class in error lines.
class ButtonEvents {
 public:
  std::vector<engine::Ref<engine::GameObject>> buttonContainer;

 protected:
  void ShowEntries(std::initializer_list<int> entries, bool shown, const char* owner);
};

}  // namespace placement

class AudioAnimHandler : public engine::Script<AudioAnimHandler>, public placement::ButtonEvents {
 public:
  engine::ClipRef entrySound, idleSound, hoverSound, landingSound, missileSound, staticSound, staticOnStageSound,
      takeOffSound, static2, leftTurnSound, rightTurnSound, englishStatic, hindiStatic;
  engine::Ref<engine::AudioSource> source;

  void EntryAudio() { placement::PlayClip(source, entrySound); }
  void IdleAudio() { placement::PlayClip(source, idleSound); }
  void HoverAudio() { placement::PlayClip(source, hoverSound); }
  void LandingAudio() { placement::PlayClip(source, landingSound); }
  void MissileAudio() { placement::PlayClip(source, missileSound); }
  void StaticAudio() { placement::PlayClip(source, staticSound); }
  void StaticOnStageAudio() { placement::PlayClip(source, staticOnStageSound); }
  void TakeOffAudio() { placement::PlayClip(source, takeOffSound); }
  void StaticTwoAudio() { placement::PlayClip(source, static2); }
  void LeftTurn() { placement::PlayClip(source, leftTurnSound); }
  void RightTurn() { placement::PlayClip(source, rightTurnSound); }
  void StaticGroup() { placement::PlayInLanguage(source, englishStatic, hindiStatic, true); }
  void EnableStartButton() { ShowEntries({0, 1, 2}, true, "AudioAnimHandler"); }
  void DisableStartButton() { ShowEntries({1}, false, "AudioAnimHandler"); }
  void HideButtonOnStart();

  static void Describe(engine::ClassBuilder<AudioAnimHandler>& c);
};

class DoctorAnimHandler : public engine::Script<DoctorAnimHandler>, public placement::ButtonEvents {
 public:
  engine::ClipRef entrySound, entryHindiSound, doorOpenSound, doorOpenHindiSound, firstAidSound, kvsSound,
      sirenSound, staticStageSound, stretcherSound, englishStatic, hindiStatic;
  engine::Ref<engine::AudioSource> source;

  void FirstAidAudio() { placement::PlayClip(source, firstAidSound); }
  void KVSAudio() { placement::PlayClip(source, kvsSound); }
  void SirenAudio() { placement::PlayClip(source, sirenSound); }
  void StaticStageAudio() { placement::PlayClip(source, staticStageSound); }
  void StretcherStageAudio() { placement::PlayClip(source, stretcherSound); }
  void StaticGroup() { placement::PlayInLanguage(source, englishStatic, hindiStatic, true); }
  void EntryAudio() { placement::PlayInLanguage(source, entrySound, entryHindiSound, false); }
  void DoorOpenAudio() { placement::PlayInLanguage(source, doorOpenSound, doorOpenHindiSound, false); }
  void EnableStartButton() { ShowEntries({0, 1, 2}, true, "DoctorAnimHandler"); }
  void DisableStartButton() { ShowEntries({1}, false, "DoctorAnimHandler"); }
  void HideButtonOnStart() { ShowEntries({2, 3}, false, "DoctorAnimHandler"); }

  static void Describe(engine::ClassBuilder<DoctorAnimHandler>& c);
};
