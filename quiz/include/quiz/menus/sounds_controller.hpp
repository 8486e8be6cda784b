#pragma once
// The quiz's one sound service: a looping music source, a source for one-shot effects played by
// short name, and the music and effects switches kept in the preferences "Music" and "Sounds".
// It sits on the quiz controller's object, so there is one per visit and it leaves with the quiz.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/audio.hpp"

namespace PictureQuiz {

// Every effect the quiz plays by name; the shipped clip set holds one clip for each.
std::span<const std::string_view> QuizEffectNames();

class SoundsController : public engine::Script<SoundsController> {
 public:
  static void Describe(engine::ClassBuilder<SoundsController>& c);

  inline static engine::Static<engine::Ref<SoundsController>> instance;

  std::vector<engine::ClipRef> sounds;
  engine::Ref<engine::AudioSource> musicPlayer;
  engine::Ref<engine::AudioSource> soundsPlayer;
  bool isMusic = true;
  bool isSounds = true;
  std::map<std::string, engine::ClipRef> soundsBag;

  void Start() override;
  void OnDestroy() override;

  void SetMusic(bool state);
  void SetSound(bool state);
  void PlaySound(const std::string& name) { PlaySound(name, 1); }
  void PlaySound(const std::string& name, float volume);
  void StopAllSounds();

  // A clip's name up to its first ".".
  static std::string ShortName(std::string_view clipName);

 private:
  engine::Routine Initialize();
  bool bagBuilt_ = false;
};


}  // namespace PictureQuiz
