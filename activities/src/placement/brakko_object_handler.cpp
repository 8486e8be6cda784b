/*
 * Controls a placed model together with its narration, info panel, lights, language and sound
 * switches. Narration goes through Voice, which starts a VoiceOver routine, while the stop and
 * volume methods act directly on the entries of audioSource. BrakkoAnimationHandler passes
 * animation events on to the live BrakkoObjectHandler. GroupListener plays the hero group's clips
 * and has a language value of its own, tied to the viewer's only through the same stored setting.
 */
#include "activities/placement/brakko_object_handler.hpp"

#include "engine/core/run.hpp"
#include "engine/render/color_utility.hpp"
#include "shell/data_tracking.hpp"

namespace {

constexpr const char* kOwner = "BrakkoObjectHandler";
// Added on each Update, so the speed follows the frame rate: at 60 frames a second the model turns
// 30 degrees.
constexpr float kSpinDegreesPerFrame = 0.5f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) { placement::SetActive(object, shown); }

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void SetFace(const engine::Ref<engine::GameObject>& holder, const std::string& sprite) {
  if (!holder) return;
  if (auto* image = holder->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void BrakkoObjectHandler::Describe(engine::ClassBuilder<BrakkoObjectHandler>& c) {
  using H = BrakkoObjectHandler;
  c.Name(kOwner)
      .Method("SetObjectIndex", &H::SetObjectIndex)
      .Method("EnableObject", &H::EnableObject)
      .Method("DisableObject", &H::DisableObject)
      .Method("DisableAudios", &H::DisableAudios)
      .Method("StopAudioSources", &H::StopAudioSources)
      .Method("pauseAudio", &H::pauseAudio)
      .Method("SetInfo", &H::SetInfo)
      .Method("LoseInfo", &H::LoseInfo)
      .Method("ShowInfo", &H::ShowInfo)
      .Method("PlayInfo", &H::PlayInfo)
      .Method("CloseInfo", &H::CloseInfo)
      .Method("ShowDYK", &H::ShowDYK)
      .Method("PlayDykAudio", &H::PlayDykAudio)
      .Method("PlayIntroAudio", &H::PlayIntroAudio)
      .Method("PlayWelcomeAudio", &H::PlayWelcomeAudio)
      .Method("PlayInfoAudio", &H::PlayInfoAudio)
      .Method("EnableButtons", &H::EnableButtons)
      .Method("PlayAnimVO", &H::PlayAnimVO)
      .Method("StopAnimVO", &H::StopAnimVO)
      .Method("ChangeLights", &H::ChangeLights)
      .Method("ChangeLanguage", &H::ChangeLanguage)
      .Method("RotateObject", &H::RotateObject)
      .Method("ResetObject", &H::ResetObject)
      .Method("ResetGroundTracking", &H::ResetGroundTracking)
      .Method("SoundButton", &H::SoundButton)
      .Method("Mute", &H::Mute)
      .Method("UnMute", &H::UnMute)
      .Method("SetUpBrakko", &H::SetUpBrakko)
      .Method("ResetBrakko", &H::ResetBrakko);
}

void BrakkoObjectHandler::Start() {
  // If the claim fails nothing below runs, and lang, the info clip and the button face keep the
  // values they had.
  if (!placement::ClaimViewer(instance, *this, kOwner)) return;
  lits = false;
  mute = false;
  auto& prefs = engine::prefs();
  // With no stored language, 0 is stored and the first info clip is set, while the language button
  // keeps the face it already has.
  if (!prefs.HasKey(placement::kLanguageKey)) {
    lang = 0;
    prefs.SetInt(placement::kLanguageKey, 0);
    if (auto* info = Source(kInfoNarration))
      if (const auto* clip = placement::EntryOf(infoClips, 0, kOwner, "infoClips")) info->clip = *clip;
    return;
  }
  lang = placement::Language();
  const bool hindi = lang == 1;
  if (auto* info = Source(kInfoNarration))
    if (const auto* clip = placement::EntryOf(infoClips, hindi ? 1 : 0, kOwner, "infoClips")) info->clip = *clip;
  // The button shows the language a press would switch to, so Hindi brings up english_sprite.
  SetLanguageFace(hindi ? english_sprite : hindi_sprite);
}

void BrakkoObjectHandler::Update() {
  if (!rotateObj) return;
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects"))
    model->transform().Rotate(engine::Vector3{0, 1, 0}, kSpinDegreesPerFrame, engine::Space::Self);
}

// The role is an index into audioSource. The result can be null, so test it before use.
engine::AudioSource* BrakkoObjectHandler::Source(int role) const {
  return placement::LiveAt(audioSource, role, kOwner, "audioSource");
}

void BrakkoObjectHandler::SetLanguageFace(const std::string& sprite) { SetFace(languageButton, sprite); }

void BrakkoObjectHandler::EnableObject() {
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects")) model->SetActive(true);
}

void BrakkoObjectHandler::DisableObject() {
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects")) model->SetActive(false);
  // The two buttons go away with the model, but EnableObject does not bring them back;
  // EnableButtons does.
  Show(infoButton, false);
  Show(dykButton, false);
}

void BrakkoObjectHandler::AnimationAudio(engine::ClipRef clip) {
  if (audioSource.empty()) return;
  if (auto* source = Source(kAnimationSounds)) {
    source->clip = std::move(clip);
    source->Play();
  }
}

void BrakkoObjectHandler::DisableAudios() {
  for (const auto& source : audioSource)
    if (source) source->Stop();
}

void BrakkoObjectHandler::StopAudioSources() {
  // These are the same four roles that Voice hands over for silencing; DisableAudios goes through
  // the whole list instead.
  for (int role : {kExtraNarration, kInfoNarration, kExtraNarration2, kVoiceOver})
    if (auto* source = Source(role)) source->Stop();
}

void BrakkoObjectHandler::pauseAudio() {
  if (auto* source = Source(kExtraNarration)) source->Stop();
}

void BrakkoObjectHandler::SetInfo(int x) {
  if (!infoTitle) return;
  // Title and text are looked up separately, so an index missing from one list leaves that label
  // as it was and still fills the other.
  const auto* title = placement::EntryOf(objectNames, x, kOwner, "objectNames");
  const auto* body = placement::EntryOf(infoText, x, kOwner, "infoText");
  if (title) SetText(infoTitle, *title);
  if (body) SetText(infoBody, *body);
}

void BrakkoObjectHandler::LoseInfo() {
  if (!infoTitle) return;
  SetText(infoTitle, "NO TARGET FOUND!");
  SetText(infoBody, "Please scan Page 4 of the instruction sheet to begin!");
}

void BrakkoObjectHandler::ShowInfo() {
  Show(infoPanel, true);
  Show(infoButton, false);
  PlayInfo();
}

void BrakkoObjectHandler::PlayInfo() {
  Voice(kInfoNarration, true, placement::AfterVoice::RestoreAnimationSound);
}

void BrakkoObjectHandler::CloseInfo() {
  Show(infoPanel, false);
  Show(infoButton, true);
  if (auto* source = Source(kInfoNarration)) source->Stop();
}

// Pointers hidden by a hidden parent count as hidden.
void BrakkoObjectHandler::ShowDYK() {
  const bool shown = pointers && pointers->activeInHierarchy();
  Show(pointers, !shown);
  // The flag holds the state before the toggle: pointers just hidden get dyk_button, pointers just
  // shown get dyk_cross.
  SetFace(dykButton, shown ? dyk_button : dyk_cross);
}

void BrakkoObjectHandler::PlayDykAudio(int x) {
  auto* voice = Source(kVoiceOver);
  const auto* clip = placement::EntryOf(dyk_Clips, x, kOwner, "dyk_Clips");
  // Both are needed before the clip is replaced, so a missing entry leaves the voice source
  // untouched.
  if (!voice || !clip) return;
  voice->clip = *clip;
  Voice(kVoiceOver, true, placement::AfterVoice::RestoreAnimationSound);
}

void BrakkoObjectHandler::Voice(int role, bool silence, placement::AfterVoice after) {
  std::vector<engine::Ref<engine::AudioSource>> silenced;
  for (int stopped : {kExtraNarration, kInfoNarration, kExtraNarration2, kVoiceOver})
    silenced.emplace_back(Source(stopped));
  // The mute state is handed over as a function, so the routine reads its value at the moment it
  // asks, even if the sound button was pressed during the clip.
  StartCoroutine(placement::VoiceOver(Source(role), Source(kAnimationSounds), std::move(silenced), silence, after,
                                      [this] { return mute; }));
}

bool BrakkoObjectHandler::PrepareVoiceOver(int entry) {
  // The callers pass entry 0 for the intro, 1 for the welcome and 2 for the info voice, and start
  // nothing when this returns false.
  return placement::PrepareVoiceOver(Source(kVoiceOver), anim_Clips, anim_Clips_Hindi, lang, entry, kOwner);
}

void BrakkoObjectHandler::PlayIntroAudio() {
  // Unlike the other voices here, the intro passes false for silence and asks for the animation
  // sound to start afterwards.
  if (PrepareVoiceOver(0)) Voice(kVoiceOver, false, placement::AfterVoice::StartAnimationSound);
}

void BrakkoObjectHandler::PlayWelcomeAudio() {
  if (PrepareVoiceOver(1)) Voice(kVoiceOver, true, placement::AfterVoice::RestoreAnimationSound);
}

void BrakkoObjectHandler::PlayInfoAudio() {
  if (PrepareVoiceOver(2)) Voice(kVoiceOver, true, placement::AfterVoice::RestoreAnimationSound);
}

void BrakkoObjectHandler::EnableButtons() {
  Show(infoButton, true);
  Show(dykButton, true);
}

void BrakkoObjectHandler::PlayAnimVO() {
  // Only the volume changes, so a clip already running is heard from the point it has reached.
  if (auto* source = Source(kAnimationVoiceOver)) source->volume = 1;
}

void BrakkoObjectHandler::StopAnimVO() {
  if (auto* source = Source(kAnimationVoiceOver)) source->volume = 0;
}

void BrakkoObjectHandler::ChangeLights() {
  lits = !lits;
  SetSprite(light_btn, lits ? light_off : light_on);
  // Refers to the member itself, so parsing the hex string also updates new_Light or old_Light.
  engine::Color& colour = lits ? new_Light : old_Light;
  engine::ColorUtility::TryParseHtmlString(lits ? hex_new_light : hex_old_light, colour);
  for (const auto& light : {lit1, lit2})
    if (light) light->color = colour;
}

void BrakkoObjectHandler::ChangeLanguage() {
  // Anything other than 0 becomes 0, so a value outside 0 and 1 is back in range after one press.
  lang = lang == 0 ? 1 : 0;
  engine::prefs().SetInt(placement::kLanguageKey, lang);
  if (auto* info = Source(kInfoNarration))
    if (const auto* clip = placement::EntryOf(infoClips, lang, kOwner, "infoClips")) info->clip = *clip;
  SetLanguageFace(lang == 1 ? english_sprite : hindi_sprite);
  // Has to follow the clip change, or the narration would start in the old language.
  PlayInfo();
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(1, lang == 1 ? 111 : 112);
}

void BrakkoObjectHandler::RotateObject() {
  rotateObj = !rotateObj;
  SetSprite(rotation, rotateObj ? rotationOff : rotationOn);
}

void BrakkoObjectHandler::ResetObject() {
  // Only the placement is put back; rotateObj stays as it is, so a turning model goes on turning
  // from there.
  if (auto* model = placement::LiveAt(objects, objectIndex, kOwner, "objects"))
    placement::Restore(model->transform(), oldPlacement);
}

void BrakkoObjectHandler::ResetGroundTracking() {
  placement::SetAllActive(allButtons, false);
  Show(conversationModel, true);
  Show(mainModel, false);
}

void BrakkoObjectHandler::SoundButton() {
  // The flag changes here and not in Mute or UnMute. Called alone, those set the sprite and the
  // volumes but leave the value that Voice passes on.
  mute = !mute;
  mute ? Mute() : UnMute();
}

void BrakkoObjectHandler::Mute() {
  SetSprite(sound, soundOff);
  // Nothing is stopped, so running clips go on silently.
  for (const auto& source : audioSource)
    if (source) source->volume = 0;
}

void BrakkoObjectHandler::UnMute() {
  SetSprite(sound, soundOn);
  // Sets full volume on every live source, including one that StopAnimVO had turned down.
  for (const auto& source : audioSource)
    if (source) source->volume = 1;
  // Without this stop, a narration that ran on while muted would become audible partway through.
  if (auto* info = Source(kInfoNarration)) info->Stop();
}

// ---- the hero's animation events -------------------------------------------------------------

namespace {
BrakkoObjectHandler* Viewer(const char* event) {
  auto* viewer = BrakkoObjectHandler::instance->Get();
  if (!viewer) engine::LogError(std::string("BrakkoAnimationHandler.") + event + ": no BrakkoObjectHandler in the scene");
  return viewer;
}
}  // namespace

void BrakkoAnimationHandler::PlayIntro() {
  if (auto* viewer = Viewer("PlayIntro")) viewer->PlayIntroAudio();
}

void BrakkoAnimationHandler::PlayWelcome() {
  if (auto* viewer = Viewer("PlayWelcome")) {
    // This starts a routine and returns, so the buttons can appear while the welcome is still
    // being spoken.
    viewer->PlayWelcomeAudio();
    viewer->EnableButtons();
  }
}

void BrakkoAnimationHandler::AfterInfo() {
  if (auto* viewer = Viewer("AfterInfo")) viewer->PlayInfoAudio();
}

// ---- the hero group ------------------------------------------------------------------------

void GroupListener::Start() {
  animAudio = gameObject().GetComponent<engine::AudioSource>();
  auto& prefs = engine::prefs();
  if (!prefs.HasKey(placement::kLanguageKey)) {
    lang = 0;
    SetSprite(lang_button, hindi_button);
    // On this path the clip on animAudio is left alone; PlayVoiceAudio picks one when it plays.
    prefs.SetInt(placement::kLanguageKey, 0);
    return;
  }
  lang = placement::Language();
  if (animAudio) animAudio->clip = lang != 0 ? hindi_voice_audio : voice_audio;
  SetSprite(lang_button, lang != 0 ? eng_button : hindi_button);
}

void GroupListener::SwitchLanguage() {
  // Changes this listener's value and the stored setting. A BrakkoObjectHandler that has already
  // started keeps its own lang, since it reads the setting in Start.
  lang = lang != 0 ? 0 : 1;
  engine::prefs().SetInt(placement::kLanguageKey, lang);
  SetSprite(lang_button, lang != 0 ? eng_button : hindi_button);
  if (brakko) brakko->Play("Entry");
}

void GroupListener::Play(const engine::ClipRef& clip) { placement::PlayClip(animAudio, clip); }

void GroupListener::PlayEntryAudio() { Play(entry_audio); }
void GroupListener::PlayIdleAudio() { Play(idle_audio); }

void GroupListener::PlayVoiceAudio() {
  SetSprite(lang_button, lang != 0 ? eng_button : hindi_button);
  // The clip is chosen at the moment of playing, so a switch made since Start takes effect
  // although SwitchLanguage does not touch animAudio.
  Play(lang != 0 ? hindi_voice_audio : voice_audio);
}
