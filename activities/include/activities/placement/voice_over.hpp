#pragma once
// The voice-over routine of the hero and mascot viewers: every line but the introduction stops
// the other narrations and silences the animation sound while it plays.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/media/audio.hpp"

namespace placement {

enum class AfterVoice {
  StartAnimationSound,    // the introduction: the animation sound starts from its beginning
  RestoreAnimationSound,  // the others: back to volume 1, unless muted
};

// With `silence`, every source of `silenced` stops (keeping its clip) and `animation` goes to
// volume 0; then `voice` plays, and once it has stopped `after` applies.
engine::Routine VoiceOver(engine::Ref<engine::AudioSource> voice, engine::Ref<engine::AudioSource> animation,
                          std::vector<engine::Ref<engine::AudioSource>> silenced, bool silence, AfterVoice after,
                          std::function<bool()> muted);

// Entry `entry` of the language's voice-overs (Hindi for a `lang` other than 0) put on `voice`;
// false, with an error line naming `owner`, when the list lacks it or there is no voice source.
bool PrepareVoiceOver(engine::AudioSource* voice, const std::vector<engine::ClipRef>& english,
                      const std::vector<engine::ClipRef>& hindi, int lang, int entry, std::string_view owner);

}  // namespace placement
