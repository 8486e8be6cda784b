/*
 * Runs the viewer for one chosen model: its animation, habitat, sounds, text panels, narration
 * language, spin and reset. objectIndex picks the model's entry in the parallel scene lists, and
 * Start has to run first, since it records the placement that ResetFullObject returns to. Panel
 * buttons go through OpenPanel to Narrate, which loads a clip and starts SilentAnimals; that
 * routine silences the model's sound while the narration plays. The mute flag ties the sound
 * button to that routine, and isScanned, set from outside, helps decide whether an opened panel
 * speaks.
 */
#include "activities/placement/simple_object_handler.hpp"

#include "engine/core/run.hpp"
#include "shell/data_tracking.hpp"

namespace {

constexpr const char* kOwner = "SimpleObjectHandler";
// Applied per frame with no time scaling: at 60 frames a second this is 30 degrees a second, a
// full turn in 720 frames.
constexpr float kSpinDegreesPerFrame = 0.5f;

void Send(int aid, int eid) {
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(aid, eid);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) { placement::SetActive(object, shown); }
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void Spin(engine::GameObject* object) {
  if (object) object->transform().Rotate(engine::Vector3{0, 1, 0}, kSpinDegreesPerFrame, engine::Space::Self);
}

}  // namespace

void SimpleObjectHandler::Describe(engine::ClassBuilder<SimpleObjectHandler>& c) {
  using H = SimpleObjectHandler;
  c.Name(kOwner)
      .Method("SetObjectIndex", &H::SetObjectIndex)
      .Method("EnableObject", &H::EnableObject)
      .Method("DisableObject", &H::DisableObject)
      .Method("EntryAnimation", &H::EntryAnimation)
      .Method("PlayAnimation", &H::PlayAnimation)
      .Method("ShowHabitat", &H::ShowHabitat)
      .Method("PlayIdle", &H::PlayIdle)
      .Method("PlayHabIdle", &H::PlayHabIdle)
      .Method("ActivateButtons", &H::ActivateButtons)
      .Method("DisableButtons", &H::DisableButtons)
      .Method("SetInfo", &H::SetInfo)
      .Method("SetDYK", &H::SetDYK)
      .Method("ShowInfo", &H::ShowInfo)
      .Method("ShowDYK", &H::ShowDYK)
      .Method("PlayInfo", &H::PlayInfo)
      .Method("PlayDYK", &H::PlayDYK)
      .Method("CloseInfo", &H::CloseInfo)
      .Method("CloseDYK", &H::CloseDYK)
      .Method("pauseAudio", &H::pauseAudio)
      .Method("ShowInfoKV", &H::ShowInfoKV)
      .Method("ShowDYNLang", &H::ShowDYNLang)
      .Method("PlayInfoKV", &H::PlayInfoKV)
      .Method("PlayDYKKV", &H::PlayDYKKV)
      .Method("ChangeLanguage", &H::ChangeLanguage)
      .Method("ChangeStaticLang", &H::ChangeStaticLang)
      .Method("RotateObject", &H::RotateObject)
      .Method("StopRotation", &H::StopRotation)
      .Method("ResetObject", &H::ResetObject)
      .Method("ResetFullObject", &H::ResetFullObject)
      .Method("ResetGroundTracking", &H::ResetGroundTracking)
      .Method("SoundButton", &H::SoundButton)
      .Method("Mute", &H::Mute)
      .Method("UnMute", &H::UnMute)
      .Method("LoseInfo", &H::LoseInfo)
      .Method("LoseDYK", &H::LoseDYK)
      .Method("DisableAudios", &H::DisableAudios);
}

void SimpleObjectHandler::Start() {
  if (!placement::ClaimViewer(instance, *this, kOwner)) return;
  if (auto* outer = placement::LiveAt(resetObject, objectIndex, kOwner, "resetObject"))
    startPlacement = placement::LocalOf(outer->transform());
  mute = false;
  // The face shows the language a press would switch to: stored 1 gives english_sprite, stored 0
  // gives hindi_sprite. A missing key is treated like 0, and nothing is written.
  if (!engine::prefs().HasKey(placement::kLanguageKey)) SetLanguageFace(hindi_sprite);
  else if (placement::Language() == 1) SetLanguageFace(english_sprite);
  else if (placement::Language() == 0) SetLanguageFace(hindi_sprite);
}

void SimpleObjectHandler::Update() {
  if (!rotateObj) return;
  Spin(placement::LiveAt(objects, objectIndex, kOwner, "objects"));
  Spin(placement::LiveAt(resetObject, objectIndex, kOwner, "resetObject"));
}

engine::AudioSource* SimpleObjectHandler::Source(int role) const {
  return placement::LiveAt(audioSource, role, kOwner, "audioSource");
}

void SimpleObjectHandler::PlayOn(int role, const engine::ClipRef& clip) {
  if (auto* source = Source(role)) {
    source->clip = clip;
    source->Play();
  }
}

void SimpleObjectHandler::SetLanguageFace(const std::string& sprite) {
  if (!languageButton) return;
  if (auto* image = languageButton->GetComponent<engine::Image>()) image->sprite = sprite;
}

void SimpleObjectHandler::EnableObject() {
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects")) model->SetActive(true);
}

void SimpleObjectHandler::DisableObject() {
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects")) model->SetActive(false);
}

// The habitat is hidden before PlayAnimation runs, so the branch there that would bring animal
// back does not fire.
void SimpleObjectHandler::EntryAnimation() {
  if (Shown(habitat)) habitat->SetActive(false);
  PlayAnimation(0);
}

// x picks both the animator state and the clip, while objectIndex picks the animator:
// PlayAnimation(2) plays animClipName[2] with audioClips[2]. Picture and sound are looked up
// separately, so a gap in one list does not stop the other.
void SimpleObjectHandler::PlayAnimation(int x) {
  const auto* state = placement::EntryOf(animClipName, x, kOwner, "animClipName");
  auto* animator = placement::LiveAt(objectAnim, objectIndex, kOwner, "objectAnim");
  if (state && animator) animator->Play(*state);
  if (!audioSource.empty() && !audioClips.empty())
    if (const auto* clip = placement::EntryOf(audioClips, x, kOwner, "audioClips")) PlayOn(kModelSounds, *clip);
  if (Shown(habitat)) {
    habitat->SetActive(false);
    Show(animal, true);
  }
}

// Toggles the habitat; showing holds the state before the press. From hidden, the habitat appears,
// clip 4 plays and animal is hidden; the next press hides the habitat, plays clip 1 and shows
// animal. The idle state, entry 1, plays both ways.
void SimpleObjectHandler::ShowHabitat() {
  if (!habitat) return;
  const bool showing = habitat->activeSelf();
  habitat->SetActive(!showing);
  const auto* idle = placement::EntryOf(animClipName, 1, kOwner, "animClipName");
  auto* animator = placement::LiveAt(objectAnim, objectIndex, kOwner, "objectAnim");
  if (idle && animator) animator->Play(*idle);
  if (!showing) {
    // Five entries are needed for index 4 to exist; with fewer, the sound source is left as it is.
    if (audioClips.size() >= 5) PlayOn(kModelSounds, audioClips[4]);
  } else if (const auto* clip = placement::EntryOf(audioClips, 1, kOwner, "audioClips")) {
    PlayOn(kModelSounds, *clip);
  }
  Show(animal, showing);
}

void SimpleObjectHandler::AnimationAudio(engine::ClipRef clip) {
  if (!audioSource.empty()) PlayOn(kEventSounds, clip);
}

void SimpleObjectHandler::PlayIdle() {
  if (audioSource.empty()) return;
  if (const auto* clip = placement::EntryOf(audioClips, 1, kOwner, "audioClips")) PlayOn(kModelSounds, *clip);
}

void SimpleObjectHandler::PlayHabIdle() {
  if (audioSource.empty()) return;
  if (const auto* clip = placement::EntryOf(audioClips, 4, kOwner, "audioClips")) PlayOn(kModelSounds, *clip);
}

// Title and body are filled independently, so an index missing from one list leaves the old text
// in that label.
void SimpleObjectHandler::SetInfo(int x) {
  const auto* title = placement::EntryOf(objectNames, x, kOwner, "objectNames");
  const auto* body = placement::EntryOf(infoText, x, kOwner, "infoText");
  if (title) SetText(infoTitle, *title);
  if (body) SetText(infoBody, *body);
}

void SimpleObjectHandler::SetDYK() {
  SetText(dykTitle, "Fun Facts");
  SetText(dykBody, dykText);
}

// Opening one panel closes the other; `speak` says whether the narration starts.
void SimpleObjectHandler::OpenPanel(bool info, bool speak, bool languageAware) {
  const auto& other = info ? dykPanel : infoPanel;
  // Closing the other panel must bring its button back, because opening that panel had hidden it.
  if (Shown(other)) {
    other->SetActive(false);
    Show(info ? dykButton : infoButton, true);
  }
  if (speak) {
    if (languageAware) info ? PlayInfoKV() : PlayDYKKV();
    else info ? PlayInfo() : PlayDYK();
  }
  Show(info ? infoPanel : dykPanel, true);
  Show(info ? infoButton : dykButton, false);
}

// A first entry named Parrot speaks without a scan; other models need isScanned, which PlacerCore
// can set on placement. The test for an empty list comes first because front() needs an entry.
void SimpleObjectHandler::ShowInfo() {
  const bool parrot = !objectNames.empty() && objectNames.front() == "Parrot";
  OpenPanel(true, isScanned || parrot, false);
}

void SimpleObjectHandler::ShowDYK() {
  const bool parrot = !objectNames.empty() && objectNames.front() == "Parrot";
  OpenPanel(false, isScanned || parrot, false);
}

void SimpleObjectHandler::ShowInfoKV() { OpenPanel(true, isScanned, true); }
void SimpleObjectHandler::ShowDYNLang() { OpenPanel(false, isScanned, true); }

// Puts the narration on source 0 and starts the ducking routine.
void SimpleObjectHandler::Narrate(int clipIndex) {
  auto* narration = Source(kNarration);
  const auto* clip = placement::EntryOf(infoClips, clipIndex, kOwner, "infoClips");
  // Leaving here keeps the model's sound at its volume when there is nothing to narrate.
  if (!narration || !clip) return;
  // SilentAnimals plays whatever the source holds, so the clip has to be in place first.
  narration->clip = *clip;
  StartCoroutine(SilentAnimals());
}

void SimpleObjectHandler::PlayInfo() { Narrate(kInfoEnglish); }
void SimpleObjectHandler::PlayDYK() { Narrate(kFactsEnglish); }

// Also brings the button face in line with the stored language, which PlayDYKKV does not. A stored
// value other than 0 or 1 plays nothing and keeps the face.
void SimpleObjectHandler::PlayInfoKV() {
  const int language = placement::Language();
  if (language == 1) {
    SetLanguageFace(english_sprite);
    Narrate(kInfoHindi);
  } else if (language == 0) {
    SetLanguageFace(hindi_sprite);
    Narrate(kInfoEnglish);
  }
}

void SimpleObjectHandler::PlayDYKKV() {
  const int language = placement::Language();
  if (language == 1) Narrate(kFactsHindi);
  else if (language == 0) Narrate(kFactsEnglish);
}

// Silences the model sounds, plays the narration and waits a frame at a time until it stops, by
// itself or through pauseAudio. Closing a panel thus brings the model's sound back without a call
// of its own.
engine::Routine SimpleObjectHandler::SilentAnimals() {
  if (auto* model = Source(kModelSounds)) model->volume = 0;
  if (auto* narration = Source(kNarration)) narration->Play();
  while (true) {
    // Looked up afresh on each pass, since the source may be gone after the wait; a missing one
    // ends the loop.
    auto* narration = Source(kNarration);
    if (!narration || !narration->isPlaying()) break;
    co_await engine::NextFrame();
  }
  // Read after the wait, so a press of the sound button during the narration counts: if now muted,
  // the volume stays 0.
  if (!mute)
    if (auto* model = Source(kModelSounds)) model->volume = 1;
}

void SimpleObjectHandler::CloseInfo() {
  Show(infoPanel, false);
  Show(infoButton, true);
  pauseAudio();
}

void SimpleObjectHandler::CloseDYK() {
  Show(dykPanel, false);
  Show(dykButton, true);
  pauseAudio();
}

// Stops rather than pauses, so the next narration begins at the start; a waiting SilentAnimals
// then ends.
void SimpleObjectHandler::pauseAudio() {
  if (auto* narration = Source(kNarration)) narration->Stop();
}

// Stored 0 becomes 1, with english_sprite, the Hindi clip and event 111; other values become 0,
// with hindi_sprite, the English clip and event 112. The clip is played directly, without
// SilentAnimals, so the model's sound keeps its volume.
void SimpleObjectHandler::ChangeLanguage() {
  const bool toHindi = placement::Language() == 0;
  engine::prefs().SetInt(placement::kLanguageKey, toHindi ? 1 : 0);
  SetLanguageFace(toHindi ? english_sprite : hindi_sprite);
  auto* narration = Source(kNarration);
  const auto* clip = placement::EntryOf(infoClips, toHindi ? kInfoHindi : kInfoEnglish, kOwner, "infoClips");
  if (narration && clip) {
    narration->clip = *clip;
    narration->Play();
  }
  Send(1, toHindi ? 111 : 112);
}

// In these scenes infoClips 0 is the Hindi and 1 the English static narration.
void SimpleObjectHandler::ChangeStaticLang() {
  const int language = placement::Language();
  // Unlike ChangeLanguage, an unexpected stored value is left alone rather than turned into 0.
  if (language != 0 && language != 1) return;
  const bool toHindi = language == 0;
  engine::prefs().SetInt(placement::kLanguageKey, toHindi ? 1 : 0);
  SetLanguageFace(toHindi ? english_sprite : hindi_sprite);
  auto* voice = Source(kEventSounds);
  const auto* clip = placement::EntryOf(infoClips, toHindi ? 0 : 1, kOwner, "infoClips");
  if (voice && clip) {
    voice->clip = *clip;
    voice->Play();
  }
  if (auto* animator = placement::LiveAt(objectAnim, 0, kOwner, "objectAnim")) animator->Play("Static", -1, 0);
}

void SimpleObjectHandler::RotateObject() {
  rotateObj = !rotateObj;
  SetSprite(rotation, rotateObj ? rotationOff : rotationOn);
}

// Sets the state instead of flipping it, so a second call changes nothing.
void SimpleObjectHandler::StopRotation() {
  rotateObj = false;
  SetSprite(rotation, rotationOn);
}

void SimpleObjectHandler::ResetObject() {
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects"))
    placement::Restore(model->transform(), oldPlacement);
}

// Brings back scale and rotation as Start saw them; the position stays where it is. startPlacement
// was taken from the entry objectIndex named at that time.
void SimpleObjectHandler::ResetFullObject() {
  if (auto* outer = placement::LiveAt(resetObject, objectIndex, kOwner, "resetObject"))
    placement::Restore(outer->transform(), startPlacement);
}

void SimpleObjectHandler::ResetGroundTracking() {
  placement::SetAllActive(allButtons, false);
  Show(conversationModel, false);
  Show(mainModel, true);
}

// The flag changes here and not in Mute or UnMute, which just apply sprite and volume;
// SilentAnimals reads the flag.
void SimpleObjectHandler::SoundButton() {
  mute = !mute;
  mute ? Mute() : UnMute();
}

void SimpleObjectHandler::SetVolumes(float volume) {
  for (int role : {kModelSounds, kNarration, kEventSounds})
    if (auto* source = Source(role)) source->volume = volume;
}

void SimpleObjectHandler::Mute() {
  SetSprite(sound, soundOff);
  SetVolumes(0);
}

void SimpleObjectHandler::UnMute() {
  SetSprite(sound, soundOn);
  SetVolumes(1);
}

void SimpleObjectHandler::LoseInfo() {
  SetText(infoTitle, "NO TARGET FOUND!");
  SetText(infoBody, "Please scan Page 4 of the instruction sheet to begin!");
}

void SimpleObjectHandler::LoseDYK() {
  SetText(dykTitle, "NO TARGET FOUND!");
  SetText(dykBody, "Please scan Page 4 of the instruction sheet to begin!");
}

// Left open by the design of these scenes; every source falls silent, as in the other viewers.
void SimpleObjectHandler::DisableAudios() {
  for (const auto& source : audioSource)
    if (source) source->Stop();
}
