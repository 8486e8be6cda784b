// The object viewer and its companions in a bare scene: the narration language by "curr_lang",
// the habitat, the animation-event sound handlers and the habitat toggle.
#include <gtest/gtest.h>

#include <optional>

#include "activities/placement/simple_object_handler.hpp"
#include "activities/placement/sound_handlers.hpp"
#include "activities/placement/viewer_companions.hpp"
#include "engine/media/animator.hpp"
#include "engine/testing/test_run.hpp"

namespace {

// Calls the viewer, its sound handlers and its companions directly, then reads which clip plays,
// what is stored and what is logged. Viewer wires one object with three audio sources, which the
// tests address by number: 0 speaks for PlayInfoKV and ChangeLanguage, 1 for ChangeStaticLang, and
// 2 carries the model's own sounds. The stored language steers much of this and some operations
// rewrite it, so those checks start from a new scene each time. Bad indices and absent viewers are
// expected to end in a log line, with the scene still running.
engine::ClipRef Clip(const char* name) { return engine::MakeClip(name, 2); }

struct Viewer {
  explicit Viewer(std::optional<int> language) {
    // Stored before the component exists, because the button's face is chosen at start. An empty
    // optional leaves the key absent, which is a case of its own.
    if (language) t->prefs().SetInt("curr_lang", *language);
    auto& model = t->CreateObject("objects0");
    animator = &model.AddComponent<engine::Animator>();
    animator->AddState("Entry", 3);
    animator->AddState("Idle", 2);
    animator->AddState("Static", 4);
    auto& object = t->CreateObject("SimpleObjectHandler");
    v = &object.AddComponent<SimpleObjectHandler>();
    v->objects = {engine::Ref<engine::GameObject>(model)};
    v->resetObject = v->objects;
    v->objectAnim = {animator};
    for (int i = 0; i < 3; ++i)
      v->audioSource.emplace_back(t->CreateObject("audioSource" + std::to_string(i)).AddComponent<engine::AudioSource>());
    v->animClipName = {"Entry", "Idle"};
    v->audioClips = {Clip("entry"), Clip("idle")};
    // The English pair comes first, then the Hindi pair: PlayInfoKV takes entry 0 for language 0
    // and entry 2 for language 1.
    v->infoClips = {Clip("info_en"), Clip("facts_en"), Clip("info_hi"), Clip("facts_hi")};
    auto& button = t->CreateObject("languageButton");
    face = &button.AddComponent<engine::Image>();
    // A face that neither language uses, so language 2 can be seen to leave the button alone.
    face->sprite = "as the scene set it";
    v->languageButton = &button;
    v->english_sprite = "english_sprite";
    v->hindi_sprite = "hindi_sprite";
    t.Frames(1);
  }
  // Gives an empty string both for a silent source and for one without a clip, so an empty table
  // entry stands for silence.
  std::string Playing(int source) const {
    const auto& s = v->audioSource[static_cast<std::size_t>(source)];
    return s->isPlaying() && s->clip ? s->clip->name : "";
  }

  engine::testing::TestRun t;
  engine::Ref<SimpleObjectHandler> v;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> face;
};

// By "curr_lang": the face at start, what each language operation plays and stores.
struct LanguageCase {
  std::optional<int> language;
  const char* faceAtStart;
  const char* infoKV;          // source 0 after PlayInfoKV
  const char* faceAfterInfoKV;
  const char* changeLanguage;  // source 0 after ChangeLanguage
  int storedAfterChange;
  const char* staticLang;      // source 1 after ChangeStaticLang
  int storedAfterStatic;
};

// The face names the language the button would switch to, so language 0 shows the Hindi one. For
// 2, ChangeLanguage falls back to English and stores 0, while ChangeStaticLang plays and stores
// nothing.
const LanguageCase kLanguageCases[] = {
    {0, "hindi_sprite", "info_en", "hindi_sprite", "info_hi", 1, "info_en", 1},
    {1, "english_sprite", "info_hi", "english_sprite", "info_en", 0, "facts_en", 0},
    {2, "as the scene set it", "", "as the scene set it", "info_en", 0, "", 2},
    {std::nullopt, "hindi_sprite", "info_en", "hindi_sprite", "info_hi", 1, "info_en", 1},
};

TEST(SimpleObjectHandlerLanguage, EachOperationFollowsCurrLang) {
  for (const auto& c : kLanguageCases) {
    SCOPED_TRACE(c.language ? std::to_string(*c.language) : "missing");
    {
      Viewer s(c.language);
      EXPECT_EQ(s.face->sprite, c.faceAtStart);
      s.v->PlayInfoKV();
      EXPECT_EQ(s.Playing(0), c.infoKV);
      EXPECT_EQ(s.face->sprite, c.faceAfterInfoKV);
      EXPECT_EQ(s.v->audioSource[2]->volume, std::string(c.infoKV).empty() ? 1 : 0) << "ducked while it speaks";
    }
    {
      // A new viewer, since state left by the previous operation, such as the lowered volume of
      // source 2, would spoil this check.
      Viewer s(c.language);
      s.v->ChangeLanguage();
      EXPECT_EQ(s.Playing(0), c.changeLanguage);
      EXPECT_EQ(s.t->prefs().GetInt("curr_lang"), c.storedAfterChange);
      EXPECT_EQ(s.v->audioSource[2]->volume, 1) << "the language switch plays without ducking";
    }
    {
      Viewer s(c.language);
      // Started in another state, so that reaching Static can be put down to the call and staying
      // in Idle means it did nothing.
      s.animator->Play("Idle");
      s.v->ChangeStaticLang();
      EXPECT_EQ(s.Playing(1), c.staticLang);
      // The fallback of 2 tells a missing key from a stored 0: in the last row, a call that wrote
      // nothing would read as 2 instead of 1.
      EXPECT_EQ(s.t->prefs().GetInt("curr_lang", 2), c.storedAfterStatic);
      EXPECT_EQ(s.animator->currentState(), std::string(c.staticLang).empty() ? "Idle" : "Static");
    }
  }
}

TEST(SimpleObjectHandlerHabitat, TheHabitatTogglesWithItsSoundsAndNothingWithoutOne) {
  Viewer s(0);
  s.v->ShowHabitat();
  EXPECT_EQ(s.Playing(2), "") << "no habitat: nothing";

  auto& habitat = s.t->CreateObject("habitat");
  // The toggle goes by whether the habitat is active, so it starts hidden and the first call shows
  // it.
  habitat.SetActive(false);
  auto& animal = s.t->CreateObject("animal");
  s.v->habitat = &habitat;
  s.v->animal = &animal;
  s.v->ShowHabitat();
  EXPECT_TRUE(habitat.activeSelf());
  EXPECT_FALSE(animal.activeSelf());
  EXPECT_EQ(s.animator->currentState(), "Idle");
  EXPECT_EQ(s.Playing(2), "") << "fewer than five model sounds: the habitat idles silently";
  // The habitat's sound is entry 4, which is why the two clips from the set-up were too few; entry
  // 1 is the idle played when the animal returns.
  s.v->audioClips = {Clip("entry"), Clip("idle"), Clip("walk"), Clip("eat"), Clip("habitat")};
  s.v->ShowHabitat();
  EXPECT_FALSE(habitat.activeSelf());
  EXPECT_TRUE(animal.activeSelf());
  EXPECT_EQ(s.Playing(2), "idle");
  s.v->ShowHabitat();
  EXPECT_EQ(s.Playing(2), "habitat");
  // The previous call left the habitat showing, so this one has something to hide.
  s.v->PlayAnimation(0);
  EXPECT_FALSE(habitat.activeSelf()) << "an action hides the habitat";
  EXPECT_TRUE(animal.activeSelf());
}

TEST(SimpleObjectHandlerBadInput, IndicesBeyondTheListsAreErrorLines) {
  Viewer s(0);
  s.v->SetInfo(99);
  s.v->PlayAnimation(-1);
  s.v->SetObjectIndex(5);
  // The last index asked for lies beyond the one-object list, and none of these calls, nor the
  // frame after them, may crash on it.
  s.v->EnableObject();
  s.v->ResetObject();
  s.v->RotateObject();
  s.t.Frames(1);
  // The counts in the messages come from the set-up: no object names, two animation clip names and
  // one object.
  EXPECT_TRUE(s.t.Logged("SimpleObjectHandler: objectNames has no entry 99 (it holds 0)"));
  EXPECT_TRUE(s.t.Logged("SimpleObjectHandler: animClipName has no entry -1 (it holds 2)"));
  EXPECT_TRUE(s.t.Logged("SimpleObjectHandler: objects has no entry 5 (it holds 1)"));
}

// The sound handlers' language-routed events, by "curr_lang", read at every call.
struct RoutingCase {
  std::optional<int> language;
  const char* played;  // empty: the source is left as it was
  bool logs;
};

const RoutingCase kRoutingCases[] = {
    {0, "static_en", true}, {1, "static_hi", true}, {2, "", false}, {std::nullopt, "static_en", true}};

TEST(SoundHandlers, LanguageRoutedEventsPlayTheLanguagesClipOrNothing) {
  for (const auto& c : kRoutingCases) {
    SCOPED_TRACE(c.language ? std::to_string(*c.language) : "missing");
    engine::testing::TestRun t;
    if (c.language) t->prefs().SetInt("curr_lang", *c.language);
    auto& object = t->CreateObject("model");
    auto& source = object.AddComponent<engine::AudioSource>();
    // A clip outside the table, so that a call that leaves the source alone can be recognised by
    // it.
    source.clip = Clip("before");
    auto& vehicle = object.AddComponent<AudioAnimHandler>();
    vehicle.source = &source;
    vehicle.englishStatic = Clip("static_en");
    vehicle.hindiStatic = Clip("static_hi");
    auto& doctor = object.AddComponent<DoctorAnimHandler>();
    doctor.source = &source;
    doctor.entrySound = Clip("static_en");
    doctor.entryHindiSound = Clip("static_hi");
    vehicle.StaticGroup();
    // Dereferencing gives the first character, which is zero for an empty name and so selects the
    // clip set beforehand.
    EXPECT_EQ(source.clip->name, *c.played ? c.played : "before");
    EXPECT_EQ(source.isPlaying(), *c.played != 0);
    // Read before the doctor's handler runs, so the line can come just from the vehicle's.
    EXPECT_EQ(t.Logged("English") || t.Logged("Hindi"), c.logs);
    // Put back and stopped, or the vehicle's clip would pass for the doctor's result.
    source.clip = Clip("before");
    source.Stop();
    doctor.EntryAudio();
    EXPECT_EQ(source.clip->name, *c.played ? c.played : "before");
  }
}

TEST(SoundHandlers, ButtonEventsShowAndHideTheirEntriesAndAMissingOneIsAnErrorLine) {
  engine::testing::TestRun t;
  auto& object = t->CreateObject("model");
  auto& vehicle = object.AddComponent<AudioAnimHandler>();
  auto& doctor = object.AddComponent<DoctorAnimHandler>();
  for (int i = 0; i < 5; ++i) {
    auto& button = t->CreateObject("buttonContainer" + std::to_string(i));
    // Even entries start shown, giving 10101, so both showing and hiding an entry can change the
    // pattern.
    button.SetActive(i % 2 == 0);
    vehicle.buttonContainer.emplace_back(button);
    // The doctor's list holds the same first four buttons, so one pattern records what either
    // handler does.
    if (i < 4) doctor.buttonContainer.emplace_back(button);
  }
  auto shown = [&] {
    std::string s;
    for (const auto& b : vehicle.buttonContainer) s += b->activeSelf() ? '1' : '0';
    return s;
  };
  // Acts on entry 1: 10101 becomes 11101, and the matching disable takes it back.
  vehicle.EnableStartButton();
  EXPECT_EQ(shown(), "11101");
  vehicle.DisableStartButton();
  EXPECT_EQ(shown(), "10101");
  // Hides entry 2, turning 10101 into 10001; entry 4 is outside the doctor's list and stays shown.
  doctor.HideButtonOnStart();
  EXPECT_EQ(shown(), "10001") << "the doctor's shows nothing";
  // Hidden first, because the vehicle's call could not be seen to show a button that was already
  // on.
  vehicle.buttonContainer[4]->SetActive(false);
  vehicle.HideButtonOnStart();
  EXPECT_EQ(shown(), "10001") << "the vehicle's shows entry 4";
  // Shortens the list but not the scene: entries 0 and 1 remain, and the handler's request for
  // entry 2 must be logged.
  doctor.buttonContainer.resize(2);
  doctor.HideButtonOnStart();
  EXPECT_TRUE(t.Logged("DoctorAnimHandler: buttonContainer has no entry 2 (it holds 2)"));
}

// A companion in a scene without its viewer: an error line naming it, and the scene goes on.
TEST(ViewerCompanions, ACompanionWithoutAViewerIsAnErrorLine) {
  engine::testing::TestRun t;
  auto& model = t->CreateObject("objects0");
  model.AddComponent<ElephantListener>().HitIdle();
  model.AddComponent<PythonHabListener>().HitPyIdle();
  model.AddComponent<DinoListener>().HitRoar();
  // No method is called on this one; its error line has to come from the frame that follows.
  t->CreateObject("panel").AddComponent<UIHandler>();
  t.Frames(1);
  for (const char* who : {"ElephantListener.HitIdle", "PythonHabListener.HitPyIdle", "DinoListener.HitRoar", "UIHandler"})
    EXPECT_TRUE(t.Logged(std::string(who) + ": no SimpleObjectHandler in the scene")) << who;
}

TEST(HabitatControl, TheFirstPressHidesTheSceneryAndTheSecondShowsIt) {
  engine::testing::TestRun t;
  auto& control = t->CreateObject("HabitatControl").AddComponent<HabitatControl>();
  auto& rock = t->CreateObject("rock");
  auto& pond = t->CreateObject("pond");
  control.habitatObj = {engine::Ref<engine::GameObject>(rock), engine::Ref<engine::GameObject>(pond)};
  // Both objects are created active, so the first press has to hide them.
  control.HandleHabitat();
  EXPECT_FALSE(rock.activeSelf());
  EXPECT_FALSE(pond.activeSelf());
  control.HandleHabitat();
  EXPECT_TRUE(rock.activeSelf());
  EXPECT_TRUE(pond.activeSelf());
}

}  // namespace
