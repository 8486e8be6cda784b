// The planet and dinosaur viewers in a bare scene: the did-you-know button by the narration flag,
// whether the model's animation sound plays and mute; the dinosaur's narration only while its
// sound plays; the mascot's language.
#include <gtest/gtest.h>

#include <optional>

#include "activities/placement/universe_object_handler.hpp"
#include "engine/testing/test_run.hpp"

namespace {

// Calls the viewers' own handlers and reads back their flags, sprites, volume and playback. Scene
// wires either viewer type the same way and runs one frame, so a test's own settings come after
// start-up and stay as set. Narration and animation sound have separate sources; a test starts the
// animation one by hand to make the model sound, then looks at what the narration does and how
// loud the other stays. The language test needs no such wiring and builds a new run for each
// stored value.
template <class Viewer>
struct Scene {
  Scene() {
    auto& object = t->CreateObject("viewer");
    v = &object.template AddComponent<Viewer>();
    v->infoDynSrc = &t->CreateObject("infoDynSrc").AddComponent<engine::AudioSource>();
    v->animationSrc = &t->CreateObject("animationSrc").AddComponent<engine::AudioSource>();
    v->animationSrc->clip = engine::MakeClip("animation", 10);
    v->dynClip = engine::MakeClip("dyn", 5);
    v->infoClip = engine::MakeClip("info", 6);
    v->infoButton = &t->CreateObject("infoButton");
    v->dyk_Btn = &t->CreateObject("dykButton").AddComponent<engine::Image>();
    v->dyk_button = "dyk_button";
    v->dyk_cross = "dyk_cross";
    t.Frames(1);
  }
  // Declared before v because members are destroyed in reverse order: the reference goes first,
  // then the run it points into.
  engine::testing::TestRun t;
  engine::Ref<Viewer> v;
};

struct DynCase {
  bool playingBefore;  // the did-you-know narration was on
  bool soundPlays;     // the model's animation sound plays
  bool muted;
  const char* face;    // empty: the face is left as it was
  float animationVolume;
  bool narrates;
};

// Opening while the model sounds lowers the animation to 0, but with mute on the volume stays at
// 1. A silent model leaves both face and volume alone, whichever way the flag flips.
const DynCase kDynCases[] = {
    {false, true, false, "dyk_cross", 0, true},
    {false, true, true, "dyk_cross", 1, true},
    {false, false, false, "", 1, false},
    {true, true, false, "dyk_button", 1, false},
    {true, true, true, "dyk_button", 0.5f, false},
    {true, false, false, "", 1, false},
};

TEST(UniverseObjectHandler, HandleDYNFlipsTheFlagAndSpeaksOnlyWhileTheModelSounds) {
  for (const auto& c : kDynCases) {
    SCOPED_TRACE(std::to_string(c.playingBefore) + std::to_string(c.soundPlays) + std::to_string(c.muted));
    Scene<UniverseObjectHandler> s;
    s.v->isDYNPlaying = c.playingBefore;
    s.v->mute = c.muted;
    // Closing while muted starts from 0.5, so a handler that wrote either 0 or 1 there would fail
    // the row.
    s.v->animationSrc->volume = c.playingBefore && c.muted ? 0.5f : 1;
    // Blanked after start-up, so an empty face in a row means the handler did not write the
    // sprite.
    s.v->dyk_Btn->sprite = "";
    if (c.soundPlays) s.v->animationSrc->Play();
    s.v->HandleDYN();
    // The flag flips and the info button follows it even for a silent model: opening hides the
    // button, closing brings it back.
    EXPECT_EQ(s.v->isDYNPlaying, !c.playingBefore);
    EXPECT_EQ(s.v->infoButton->activeSelf(), c.playingBefore);
    EXPECT_EQ(s.v->dyk_Btn->sprite, c.face);
    EXPECT_EQ(s.v->animationSrc->volume, c.animationVolume);
    EXPECT_EQ(s.v->infoDynSrc->isPlaying(), c.narrates);
  }
}

TEST(JurassicObjectHandler, TheInfoNarrationWaitsForTheDinosaursSound) {
  Scene<JurassicObjectHandler> s;
  s.v->ShowInfo();
  EXPECT_FALSE(s.v->infoDynSrc->isPlaying()) << "silent dinosaur: the panel opens without narration";
  s.v->animationSrc->Play();
  s.v->ShowInfo();
  EXPECT_TRUE(s.v->infoDynSrc->isPlaying());
  EXPECT_EQ(s.v->animationSrc->volume, 0);
  // Closing has to undo both effects of the narrated opening: the narration stops and the volume
  // goes from 0 back to 1.
  s.v->CloseInfo();
  EXPECT_FALSE(s.v->infoDynSrc->isPlaying());
  EXPECT_EQ(s.v->animationSrc->volume, 1);
  EXPECT_EQ(s.v->Class().FindMethod("SoundButton"), nullptr) << "muting only through HandleMute";
}

TEST(MofflinAudioHandler, TheIntroductionPlaysInTheLanguageAndNothingForAnyOther) {
  for (std::optional<int> language : {std::optional<int>(0), std::optional<int>(1), std::optional<int>(2), std::optional<int>()}) {
    engine::testing::TestRun t;
    if (language) t->prefs().SetInt("curr_lang", *language);
    auto& object = t->CreateObject("mofflinModel");
    auto& handler = object.AddComponent<MofflinAudioHandler>();
    handler.src = &object.AddComponent<engine::AudioSource>();
    handler.introAudio = engine::MakeClip("intro_en", 3);
    handler.introHindiAudio = engine::MakeClip("intro_hi", 3);
    handler.PlayIntro();
    // A missing key counts as language 0, so of the four cases just the stored 2 is silent.
    const bool plays = !language || *language != 2;
    EXPECT_EQ(handler.src->isPlaying(), plays);
    if (plays) {
      // An empty optional compares unequal to 1, which sends the missing key to the English name.
      EXPECT_EQ(handler.src->clip->name, language == 1 ? "intro_hi" : "intro_en");
    }
  }
}

}  // namespace
