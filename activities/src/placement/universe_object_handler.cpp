/*
 * Drives the mascot and dinosaur viewers: model, panels, narration, spin, mute and voice-overs,
 * followed by small sound handlers. Start saves the placements and the language that later calls
 * rely on. Narration takes two paths: PlayInfo and HandleDYN play through infoDynSrc and lower
 * animationSrc themselves, while the voice-over calls prepare a clip and pass through Voice to a
 * coroutine. isInfoPlaying and isDYNPlaying record the first path's state for CloseInfoReset, and
 * mute is made available to both.
 */
#include "activities/placement/universe_object_handler.hpp"

#include "engine/core/run.hpp"

namespace placement {

namespace {

constexpr float kSpinDegreesPerFrame = -0.5f;  // the opposite sense to the other viewers

void Show(const engine::Ref<engine::GameObject>& object, bool shown) { SetActive(object, shown); }

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void MascotViewerCore::Start() {
  if (!Claim()) {
    engine::run().Destroy(*this);
    return;
  }
  rotateObj = false;
  if (auto* model = LiveAt(objects, objectIndex, owner_, "objects")) oldPlacement = LocalOf(model->transform());
  if (auto* outer = LiveAt(resetObject, objectIndex, owner_, "resetObject")) startPlacement = LocalOf(outer->transform());
  mute = false;
  if (audioSource.empty()) return;
  auto& prefs = engine::prefs();
  int index = 0;
  // Chooses the clip that waits in the language source; it is loaded here, not played. Stored 1
  // takes infoClips[1], other values take infoClips[0]. With no key, 0 is written so that later
  // reads find a language.
  if (prefs.HasKey(kLanguageKey)) {
    lang = Language();
    index = lang == 1 ? 1 : 0;
    if (audioSource.size() <= kLanguageInfo) return;
  } else {
    lang = 0;
    prefs.SetInt(kLanguageKey, 0);
  }
  auto* info = Source(kLanguageInfo);
  const auto* clip = EntryOf(infoClips, index, owner_, "infoClips");
  if (info && clip) info->clip = *clip;
}

// Turns the model and leaves its resetObject entry still, unlike SimpleObjectHandler.
void MascotViewerCore::Update() {
  if (!rotateObj) return;
  if (auto* model = LiveAt(objects, objectIndex, owner_, "objects"))
    model->transform().Rotate(engine::Vector3{0, 1, 0}, kSpinDegreesPerFrame, engine::Space::Self);
}

engine::AudioSource* MascotViewerCore::Source(int role) const { return LiveAt(audioSource, role, owner_, "audioSource"); }

void MascotViewerCore::EnableObject() {
  if (auto* model = LiveAt(objects, objectIndex, owner_, "objects")) model->SetActive(true);
}

// The buttons go with the model, but EnableObject does not bring them back; EnableButtons does.
void MascotViewerCore::DisableObject() {
  if (auto* model = LiveAt(objects, objectIndex, owner_, "objects")) model->SetActive(false);
  Show(infoButton, false);
  Show(dykButton, false);
}

void MascotViewerCore::EnableMainModel() {
  Show(mofflinModel, false);
  Show(mainModel, true);
}

void MascotViewerCore::AnimationAudio(engine::ClipRef clip) {
  if (audioSource.empty()) return;
  if (auto* source = Source(kAnimationSounds)) {
    source->clip = std::move(clip);
    source->Play();
  }
}

void MascotViewerCore::DisableAudios() {
  for (const auto& source : audioSource)
    if (source) source->Stop();
}

void MascotViewerCore::StopAudioSources() {
  for (int role : {0, kLanguageInfo, 3, kVoiceOver})
    if (auto* source = Source(role)) source->Stop();
}

void MascotViewerCore::pauseAudio() {
  if (auto* source = Source(0)) source->Stop();
}

void MascotViewerCore::SetInfo(int x) {
  if (!infoTitle) return;
  if (const auto* title = EntryOf(objectNames, x, owner_, "objectNames")) SetText(infoTitle, *title);
  if (const auto* body = EntryOf(infoText, x, owner_, "infoText")) SetText(infoBody, *body);
}

void MascotViewerCore::ShowInfo() {
  Show(infoPanel, true);
  Show(infoButton, false);
  PlayInfo();
}

// The dinosaur viewer narrates only while the dinosaur's animation sound plays.
void MascotViewerCore::PlayInfo() {
  if (dinosaur_ && !AnimationSoundPlays()) return;
  // The volume is left alone while muted, here and in StopInfo, so that closing the panel cannot
  // turn the sound back on.
  if (!mute && animationSrc) animationSrc->volume = 0;
  isInfoPlaying = true;
  if (!infoDynSrc) return;
  infoDynSrc->clip = infoClip;
  infoDynSrc->Play();
}

void MascotViewerCore::CloseInfo() {
  Show(infoPanel, false);
  Show(infoButton, true);
  StopInfo();
}

void MascotViewerCore::StopInfo() {
  if (dinosaur_ && !AnimationSoundPlays()) return;
  if (!mute && animationSrc) animationSrc->volume = 1;
  isInfoPlaying = false;
  if (!infoDynSrc) return;
  infoDynSrc->clip = nullptr;
  infoDynSrc->Stop();
}

// Shuts down whichever narration runs; unlike CloseInfo it hides the buttons and does not ask
// whether the dinosaur's sound plays.
void MascotViewerCore::CloseInfoReset() {
  Show(infoPanel, false);
  Show(infoButton, false);
  Show(dykButton, false);
  // Has to be taken before the flags are cleared below, or the source would not be stopped.
  const bool narrating = isDYNPlaying || isInfoPlaying;
  if (isDYNPlaying) SetSprite(dyk_Btn, dyk_button);
  isDYNPlaying = isInfoPlaying = false;
  if (narrating && infoDynSrc) {
    infoDynSrc->clip = nullptr;
    infoDynSrc->Stop();
  }
  if (!mute && animationSrc) animationSrc->volume = 1;
}

// The flag and the info button flip on every press; sound and face change only while the
// model's animation sound plays.
void MascotViewerCore::HandleDYN() {
  // With the animation sound playing, a first press hides the info button, shows dyk_cross, sets
  // the animation volume to 0 and starts dynClip. The second brings the button and dyk_button
  // back, sets the volume to 1 and clears and stops the clip. When muted, the volume steps drop
  // out.
  isDYNPlaying = !isDYNPlaying;
  Show(infoButton, !isDYNPlaying);
  if (!AnimationSoundPlays()) return;
  SetSprite(dyk_Btn, isDYNPlaying ? dyk_cross : dyk_button);
  if (!mute) animationSrc->volume = isDYNPlaying ? 0 : 1;
  if (!infoDynSrc) return;
  infoDynSrc->clip = isDYNPlaying ? dynClip : nullptr;
  if (isDYNPlaying) infoDynSrc->Play();
  else infoDynSrc->Stop();
}

void MascotViewerCore::EnableButtons() {
  Show(infoButton, true);
  Show(dykButton, true);
}

void MascotViewerCore::EnableAnimButton() { SetAllActive(animButton, true); }

// Works by volume alone: the source is neither started nor stopped, so it keeps its place in the
// clip.
void MascotViewerCore::PlayAnimVO() {
  if (auto* source = Source(kAnimationVoiceOver)) source->volume = 1;
}

void MascotViewerCore::StopAnimVO() {
  if (auto* source = Source(kAnimationVoiceOver)) source->volume = 0;
}

void MascotViewerCore::RotateObject() {
  rotateObj = !rotateObj;
  SetSprite(rotation, rotateObj ? rotationOff : rotationOn);
}

void MascotViewerCore::ResetObject() {
  if (auto* model = LiveAt(objects, objectIndex, owner_, "objects")) Restore(model->transform(), oldPlacement);
}

void MascotViewerCore::ResetFullObject() {
  if (auto* outer = LiveAt(resetObject, objectIndex, owner_, "resetObject")) Restore(outer->transform(), startPlacement);
}

// Shows the conversation and hides the main model, the reverse of SimpleObjectHandler's method of
// the same name.
void MascotViewerCore::ResetGroundTracking() {
  SetAllActive(allButtons, false);
  Show(conversationModel, true);
  Show(mainModel, false);
}

void MascotViewerCore::SetAllVolumes(float volume) {
  for (const auto& source : audioSource)
    if (source) source->volume = volume;
}

// Flips the same flag as SoundButton, but turning the sound on here leaves the language source
// playing, whereas UnMute stops it.
void MascotViewerCore::HandleMute() {
  mute = !mute;
  SetSprite(sound, mute ? soundOff : soundOn);
  SetAllVolumes(mute ? 0 : 1);
}

void MascotViewerCore::SoundButton() {
  mute = !mute;
  mute ? Mute() : UnMute();
}

void MascotViewerCore::Mute() {
  SetSprite(sound, soundOff);
  SetAllVolumes(0);
}

void MascotViewerCore::UnMute() {
  SetSprite(sound, soundOn);
  SetAllVolumes(1);
  if (auto* info = Source(kLanguageInfo)) info->Stop();
}

// Left open by the design of these scenes: the did-you-know narration runs through HandleDYN.
void MascotViewerCore::ShowDYK() { HandleDYN(); }

// Gathers the sources for the coroutine to silence. The clip must already be in the voice-over
// source, which the callers see to before they come here.
void MascotViewerCore::Voice(bool silence, AfterVoice after) {
  std::vector<engine::Ref<engine::AudioSource>> silenced;
  for (int stopped : {0, kLanguageInfo, 3, kVoiceOver}) silenced.emplace_back(Source(stopped));
  // mute goes in as a function, so the routine sees its value when it asks and not the one at the
  // start; capturing this ties the function to the viewer's lifetime.
  StartCoroutine(VoiceOver(Source(kVoiceOver), Source(kAnimationSounds), std::move(silenced), silence, after,
                           [this] { return mute; }));
}

// Uses entry 0, where the welcome uses 1 and the info 2. The intro passes silence as false and
// asks for the animation sound to be started afterwards, where the others ask for it to be
// restored.
void MascotViewerCore::PlayIntroAudio() {
  if (PrepareVoiceOver(Source(kVoiceOver), anim_Clips, anim_Clips_Hindi, lang, 0, owner_))
    Voice(false, AfterVoice::StartAnimationSound);
}

void MascotViewerCore::PlayWelcomeAudio() {
  if (PrepareVoiceOver(Source(kVoiceOver), anim_Clips, anim_Clips_Hindi, lang, 1, owner_))
    Voice(true, AfterVoice::RestoreAnimationSound);
}

void MascotViewerCore::PlayInfoAudio() {
  if (PrepareVoiceOver(Source(kVoiceOver), anim_Clips, anim_Clips_Hindi, lang, 2, owner_))
    Voice(true, AfterVoice::RestoreAnimationSound);
}

// One clip list serves here whatever the language, and the clip is loaded directly, so source and
// clip are both checked before anything starts.
void MascotViewerCore::PlayDykAudio(int x) {
  auto* voice = Source(kVoiceOver);
  const auto* clip = EntryOf(dyk_Clips, x, owner_, "dyk_Clips");
  if (!voice || !clip) return;
  voice->clip = *clip;
  Voice(true, AfterVoice::RestoreAnimationSound);
}

}  // namespace placement

// The address of an inherited method has the base class's type; the casts turn it into a pointer
// to a member of this class for the builder.
void UniverseObjectHandler::Describe(engine::ClassBuilder<UniverseObjectHandler>& c) {
  using H = UniverseObjectHandler;
  using M = void (H::*)();
  c.Name("UniverseObjectHandler");
  DescribeShared(c);
  c.Method("PlayIntroAudio", static_cast<M>(&H::PlayIntroAudio))
      .Method("PlayWelcomeAudio", static_cast<M>(&H::PlayWelcomeAudio))
      .Method("PlayInfoAudio", static_cast<M>(&H::PlayInfoAudio))
      .Method("PlayDykAudio", static_cast<void (H::*)(int)>(&H::PlayDykAudio))
      .Method("SoundButton", static_cast<M>(&H::SoundButton))
      .Method("Mute", static_cast<M>(&H::Mute))
      .Method("UnMute", static_cast<M>(&H::UnMute))
      .Method("ShowDYK", static_cast<M>(&H::ShowDYK));
}

void JurassicObjectHandler::Describe(engine::ClassBuilder<JurassicObjectHandler>& c) {
  c.Name("JurassicObjectHandler");
  DescribeShared(c);
  c.Method("EnableAnimButton", static_cast<void (JurassicObjectHandler::*)()>(&JurassicObjectHandler::EnableAnimButton));
}

void UniverseSoundHandler::PlayBG() { placement::PlayClip(bgSrc, bgClip); }

void UniverseSoundHandler::StopBG() {
  if (bgSrc) bgSrc->Stop();
}

void JurassicSoundHandler::Play(const engine::ClipRef& clip) { placement::PlayClip(animSrc, clip); }

void JurassicSoundHandler::StopAnimationSound() {
  if (animSrc) animSrc->Stop();
}

void JurassicSoundHandler::Describe(engine::ClassBuilder<JurassicSoundHandler>& c) {
  using H = JurassicSoundHandler;
  c.Name("JurassicSoundHandler")
      .Method("PlayAttackClip", &H::PlayAttackClip)
      .Method("PlayEatClip", &H::PlayEatClip)
      .Method("PlayEntryClip", &H::PlayEntryClip)
      .Method("PlayRoarClip", &H::PlayRoarClip)
      .Method("PlayStaticClip", &H::PlayStaticClip)
      .Method("PlayRunClip", &H::PlayRunClip)
      .Method("PlaySwinClip", &H::PlaySwinClip)
      .Method("StopAnimationSound", &H::StopAnimationSound);
}

void MofflinHandler::PlayIntro() { placement::PlayClip(mofflinSrc, mofflinIntro); }

void MofflinHandler::StopIntro() {
  if (mofflinSrc) mofflinSrc->Stop();
}

void MofflinHandler::EnableStartButton() { placement::SetActive(enableStartButton, true); }

// The language is read at each play, so a change counts from the next intro; a value other than 0
// or 1 is stored in lang but plays nothing.
void MofflinAudioHandler::PlayIntro() {
  lang = placement::Language();
  if (lang == 0 || lang == 1) placement::PlayClip(src, lang == 1 ? introHindiAudio : introAudio);
}
