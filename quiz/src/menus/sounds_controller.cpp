/*
 * Plays effects by short name and keeps the music and sound switches in the engine prefs. Start
 * makes the controller the shared instance and gives Utils its play function; Initialize then
 * waits for the quiz data, applies the stored switches and fills the bag of clips. The Utils
 * helpers ask the live controller, or the prefs when there is none, and show a switch's state
 * through its button's alpha.
 */
#include "quiz/menus/sounds_controller.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/content/game_controller.hpp"

namespace PictureQuiz {
namespace {

constexpr std::string_view kMusicKey = "Music";
constexpr std::string_view kSoundsKey = "Sounds";
constexpr float kDimStep = 0.5f;

// Menus, category list and gallery; the game screen, its reveal modes and the result popups.
constexpr std::string_view kEffects[] = {"blup",     "menus",    "wrong", "delete", "error",
                                         "coins",    "trill",    "start", "startAim", "pixelate",
                                         "firework", "finish",   "shot",  "miss",   "rain"};

// A missing key counts as on.
bool StoredOn(std::string_view key) {
  auto& prefs = engine::prefs();
  return !prefs.HasKey(std::string(key)) || prefs.GetInt(std::string(key)) != 0;
}

}  // namespace

std::span<const std::string_view> QuizEffectNames() { return kEffects; }

void SoundsController::Describe(engine::ClassBuilder<SoundsController>& c) {
  c.Name("SoundsController")
      .Method("SetMusic", &SoundsController::SetMusic)
      .Method("SetSound", &SoundsController::SetSound)
      .Method("StopAllSounds", &SoundsController::StopAllSounds);
}

// Cuts the name at its first dot: "coins.wav" gives "coins". With no dot, find returns npos and
// the whole name is kept.
std::string SoundsController::ShortName(std::string_view clipName) {
  return std::string(clipName.substr(0, clipName.find('.')));
}

void SoundsController::Start() {
  *instance = engine::Ref<SoundsController>(*this);
  *Utils::SoundPlayer = [](const std::string& name) {
    // Looks up the instance on each call instead of capturing this, so the function never reaches
    // a destroyed controller.
    if (auto* sounds = instance->Get()) sounds->PlaySound(name);
  };
  StartCoroutine(Initialize());
}

void SoundsController::OnDestroy() {
  // If a controller started later has taken over both statics, the older one must leave them
  // alone.
  if (instance->Get() == this) {
    *instance = {};
    *Utils::SoundPlayer = nullptr;
  }
}

engine::Routine SoundsController::Initialize() {
  while (true) {
    auto* controller = GameController::Instance->Get();
    if (controller && controller->IsDataReady()) break;
    co_await engine::NextFrame{};
  }
  auto& prefs = engine::prefs();
  if (prefs.HasKey(std::string(kMusicKey)) && prefs.GetInt(std::string(kMusicKey)) == 0) SetMusic(false);
  if (prefs.HasKey(std::string(kSoundsKey)) && prefs.GetInt(std::string(kSoundsKey)) == 0) SetSound(false);
  for (const auto& clip : sounds) {
    if (!clip) continue;
    if (!soundsBag.try_emplace(ShortName(clip->name), clip).second) {
      engine::LogError("There are no sounds available");
      break;
    }
  }
  bagBuilt_ = true;
  engine::run().DontDestroyOnLoad(gameObject());
  // Started last, after the stored switch has set mute, so music that was turned off is not heard.
  if (auto* music = musicPlayer.Get()) music->Play();
}

void SoundsController::SetMusic(bool state) {
  engine::prefs().SetInt(std::string(kMusicKey), state ? 1 : 0);
  if (auto* music = musicPlayer.Get()) music->mute = !state;
  isMusic = state;
}

void SoundsController::SetSound(bool state) {
  engine::prefs().SetInt(std::string(kSoundsKey), state ? 1 : 0);
  if (auto* effects = soundsPlayer.Get()) effects->mute = !state;
  isSounds = state;
}

void SoundsController::PlaySound(const std::string& name, float volume) {
  // Until the bag is built the name counts as unknown, which ends in the log line below.
  const auto found = bagBuilt_ ? soundsBag.find(name) : soundsBag.end();
  auto* effects = soundsPlayer.Get();
  if (found == soundsBag.end() || !effects) {
    engine::Log("no sound " + name);
    return;
  }
  effects->PlayOneShot(found->second, volume);
}

void SoundsController::StopAllSounds() {
  if (auto* effects = soundsPlayer.Get()) effects->Stop();
}

namespace {

engine::Image* ImageOf(engine::Button& button) { return button.gameObject().GetComponent<engine::Image>(); }

void Shift(engine::Button& button, float by) {
  // A relative change with no clamping, so Dim and Undim must alternate: 1 goes to 0.5 and back to
  // 1, while two Dims in a row would give 0.
  if (auto* image = ImageOf(button)) image->color.a += by;
}

}  // namespace

bool Utils::MusicOn() {
  auto* sounds = SoundsController::instance->Get();
  return sounds ? sounds->isMusic : StoredOn(kMusicKey);
}

bool Utils::SoundsOn() {
  auto* sounds = SoundsController::instance->Get();
  return sounds ? sounds->isSounds : StoredOn(kSoundsKey);
}

void Utils::Dim(engine::Button& button) { Shift(button, -kDimStep); }
void Utils::Undim(engine::Button& button) { Shift(button, kDimStep); }

void Utils::ToggleMusic(engine::Button& button) { ToggleMusic(button, !MusicOn()); }
void Utils::ToggleSounds(engine::Button& button) { ToggleSounds(button, !SoundsOn()); }

void Utils::ToggleMusic(engine::Button& button, bool state) {
  if (auto* sounds = SoundsController::instance->Get()) sounds->SetMusic(state);
  // The shift is right only if the button still shows the opposite state; the one-argument form
  // ensures a change by passing the negated switch.
  state ? Undim(button) : Dim(button);
}

void Utils::ToggleSounds(engine::Button& button, bool state) {
  if (auto* sounds = SoundsController::instance->Get()) sounds->SetSound(state);
  state ? Undim(button) : Dim(button);
}

void Utils::ToggleSoundsAndMusic(engine::Button& button) {
  auto* sounds = SoundsController::instance->Get();
  // Read before either switch changes. If music is on and sounds are off, anyOn is true, so both
  // go off and the button dims; only when both are off do both come on.
  const bool anyOn = MusicOn() || SoundsOn();
  anyOn ? Dim(button) : Undim(button);
  if (sounds) {
    sounds->SetMusic(!anyOn);
    sounds->SetSound(!anyOn);
  }
}

void Utils::RefreshCombined(engine::Button& button) {
  auto* image = ImageOf(button);
  if (!image) return;
  const bool anyOn = MusicOn() || SoundsOn();
  // Shifts only when the alpha does not match yet: with something on, 0.5 becomes 1 and a second
  // call changes nothing.
  if (anyOn && image->color.a != 1) Undim(button);
  else if (!anyOn && image->color.a != 0.5f) Dim(button);
}


}  // namespace PictureQuiz
