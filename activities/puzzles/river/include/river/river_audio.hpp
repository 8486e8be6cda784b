#pragma once
// The sound toggle of the river scenes; the mute holds for the rest of the run, never stored.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui_image.hpp"

namespace River {

class RiverAudio : public engine::Script<RiverAudio> {
 public:
  inline static engine::Static<bool> mute{false};

  engine::Ref<engine::Image> soundButton;
  std::string soundOn, soundOff;
  engine::Ref<engine::AudioSource> audSource1, audSource2, audSource3;

  void Start() override { CheckMute(); }
  void buttonPushed();
  void CheckMute();

  static void Describe(engine::ClassBuilder<RiverAudio>& c) {
    c.Name("RiverAudio").Method("buttonPushed", &RiverAudio::buttonPushed).Method("CheckMute", &RiverAudio::CheckMute);
  }
};

}  // namespace River
