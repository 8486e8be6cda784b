/*
 * Plays sound clips by stored language and shows or hides stage buttons for the animation
 * handlers. Describe registers the handlers' sound and button methods by name, and
 * HideButtonOnStart goes through ShowEntries, which addresses buttonContainer by position.
 */
#include "activities/placement/sound_handlers.hpp"

#include "activities/placement/scene_lists.hpp"
#include "engine/core/run.hpp"

namespace placement {

// The language is read at the call, so a changed preference takes effect with the next sound: 1
// plays hindi, 0 plays english. Other values return before the log and the source are reached, and
// whatever was playing is left alone.
void PlayInLanguage(const engine::Ref<engine::AudioSource>& source, const engine::ClipRef& english,
                    const engine::ClipRef& hindi, bool logLanguage) {
  const int language = Language();
  if (language != 0 && language != 1) return;
  if (logLanguage) engine::Log(language == 1 ? "Hindi" : "English");
  PlayClip(source, language == 1 ? hindi : english);
}

// Positions without a live button are skipped, so a shorter container still has its other entries
// set.
void ButtonEvents::ShowEntries(std::initializer_list<int> entries, bool shown, const char* owner) {
  for (int entry : entries)
    if (auto* button = LiveAt(buttonContainer, entry, owner, "buttonContainer")) button->SetActive(shown);
}

}  // namespace placement

// Leaves entries 2 and 3 hidden and entry 4 visible; the numbers are positions in buttonContainer,
// so reordering that list changes which buttons are meant.
void AudioAnimHandler::HideButtonOnStart() {
  ShowEntries({2, 3}, false, "AudioAnimHandler");
  ShowEntries({4}, true, "AudioAnimHandler");
}

void AudioAnimHandler::Describe(engine::ClassBuilder<AudioAnimHandler>& c) {
  using H = AudioAnimHandler;
  c.Name("AudioAnimHandler")
      .Method("EntryAudio", &H::EntryAudio)
      .Method("IdleAudio", &H::IdleAudio)
      .Method("HoverAudio", &H::HoverAudio)
      .Method("LandingAudio", &H::LandingAudio)
      .Method("MissileAudio", &H::MissileAudio)
      .Method("StaticAudio", &H::StaticAudio)
      .Method("StaticOnStageAudio", &H::StaticOnStageAudio)
      .Method("TakeOffAudio", &H::TakeOffAudio)
      .Method("StaticTwoAudio", &H::StaticTwoAudio)
      .Method("LeftTurn", &H::LeftTurn)
      .Method("RightTurn", &H::RightTurn)
      .Method("StaticGroup", &H::StaticGroup)
      .Method("EnableStartButton", &H::EnableStartButton)
      .Method("DisableStartButton", &H::DisableStartButton)
      .Method("HideButtonOnStart", &H::HideButtonOnStart);
}

void DoctorAnimHandler::Describe(engine::ClassBuilder<DoctorAnimHandler>& c) {
  using H = DoctorAnimHandler;
  c.Name("DoctorAnimHandler")
      .Method("FirstAidAudio", &H::FirstAidAudio)
      .Method("KVSAudio", &H::KVSAudio)
      .Method("SirenAudio", &H::SirenAudio)
      .Method("StaticStageAudio", &H::StaticStageAudio)
      .Method("StretcherStageAudio", &H::StretcherStageAudio)
      .Method("StaticGroup", &H::StaticGroup)
      .Method("EntryAudio", &H::EntryAudio)
      .Method("DoorOpenAudio", &H::DoorOpenAudio)
      .Method("EnableStartButton", &H::EnableStartButton)
      .Method("DisableStartButton", &H::DisableStartButton)
      .Method("HideButtonOnStart", &H::HideButtonOnStart);
}
