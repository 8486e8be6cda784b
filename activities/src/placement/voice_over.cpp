/*
 * Plays a voice-over while other sounds are held back, then brings the animation's sound in.
 * PrepareVoiceOver picks the clip by language and reports whether there is one to play; VoiceOver
 * is the routine that plays whatever clip the source holds.
 */
#include "activities/placement/voice_over.hpp"

#include "activities/placement/scene_lists.hpp"

namespace placement {

// The arguments are taken by value because the routine outlives the call that starts it.
engine::Routine VoiceOver(engine::Ref<engine::AudioSource> voice, engine::Ref<engine::AudioSource> animation,
                          std::vector<engine::Ref<engine::AudioSource>> silenced, bool silence, AfterVoice after,
                          std::function<bool()> muted) {
  if (silence) {
    for (const auto& source : silenced)
      if (source) source->Stop();
    if (animation) animation->volume = 0;
  }
  if (voice) voice->Play();
  while (voice && voice->isPlaying()) co_await engine::NextFrame();
  if (!animation) co_return;
  if (after == AfterVoice::StartAnimationSound) animation->Play();
  else if (!muted()) animation->volume = 1;
}

bool PrepareVoiceOver(engine::AudioSource* voice, const std::vector<engine::ClipRef>& english,
                      const std::vector<engine::ClipRef>& hindi, int lang, int entry, std::string_view owner) {
  // Language 0 reads the English list, any other value the Hindi one.
  const auto* clip = EntryOf(lang != 0 ? hindi : english, entry, owner, lang != 0 ? "anim_Clips_Hindi" : "anim_Clips");
  if (!voice || !clip) return false;
  voice->clip = *clip;
  return true;
}

}  // namespace placement
