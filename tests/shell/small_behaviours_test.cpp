// Start order of the managers and the small start-up, music and stage behaviours.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "shell/bg_music.hpp"
#include "shell/dontdestroy_on_load_accessor.hpp"
#include "shell/first_launch.hpp"
#include "shell/flash_scene.hpp"
#include "shell/load_game.hpp"
#include "shell/music_controller.hpp"
#include "shell/music_player_video.hpp"
#include "shell/scene_changer.hpp"
#include "shell/stage_manager.hpp"
#include "shell/stage_name_sound_controller.hpp"

using engine::testing::TestRun;

namespace {

// Calls a bound method by name, as a button or the player's `invoke` does.
void Call(engine::Behaviour& target, const std::string& method, std::vector<std::string> args = {}) {
  const auto* binding = target.Class().FindMethod(method);
  ASSERT_NE(binding, nullptr) << method << " is not bound";
  const auto result = binding->Call(target, std::move(args));
  ASSERT_TRUE(result.ok) << result.error;
}

std::shared_ptr<engine::BuildList> Scenes(engine::SceneBuilder first, std::vector<std::string> more = {}) {
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Start", std::move(first));
  int index = 1;
  for (auto& name : more) build->Add(index++, name, nullptr);
  return build;
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(StartOrder, StageManagerStartsBeforeAFirstLaunchCreatedAheadOfIt) {
  platform::device() = {};
  engine::Ref<engine::GameObject> note;
  auto build = Scenes([&note](engine::Scene& s) {
    auto& object = s.CreateObject("welcomeNote");
    object.SetActive(false);
    note = &object;
    s.CreateObject("FirstLaunch").AddComponent<FirstLaunch>().welcomeNote = &object;
    s.CreateObject("AppManager").AddComponent<StageManager>();
  });
  TestRun t(build);
  t.Frames(1);
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->activeSelf());

  t.Restart();
  t.Frames(1);
  ASSERT_TRUE(note);
  EXPECT_FALSE(note->activeSelf()) << "FirstLaunch ran before StageManager had read \"firstLaunch\"";
}

TEST(SceneChangerTest, FirstSceneAdvanceNeverFiresOutsideBuildIndexZero) {
  auto build = Scenes(nullptr, {"Menu", "Hub"});
  build->Add(2, "Hub", [](engine::Scene& s) { s.CreateObject("SceneChanger").AddComponent<SceneChanger>(); });
  TestRun t(build);
  t->LoadScene("Hub");
  t.Wait(5);
  EXPECT_EQ(t.activeSceneName(), "Hub");
}

struct VolumeCase {
  float before;
  int after;
};

TEST(MusicControllerTest, ChangeMusicSettingFlipsTheVolumeAndStoresItAtOnce) {
  const VolumeCase cases[] = {{1.f, 0}, {0.f, 1}, {0.5f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.before));
    TestRun t(Scenes([](engine::Scene& s) { s.CreateObject("MusicController").AddComponent<MusicController>(); }));
    t.Frames(1);
    t->audioListener().volume = c.before;
    Call(**MusicController::USE, "ChangeMusicSetting");
    EXPECT_EQ(t->audioListener().volume, static_cast<float>(c.after));
    EXPECT_EQ(t->prefs().GetInt("MusicSetting", -1), c.after);

    t.Restart(/*quitCleanly=*/false);  // nothing is written at an abrupt end
    EXPECT_EQ(t->audioListener().volume, static_cast<float>(c.after)) << "the next run's controller applies the stored setting";
  }
}

TEST(MusicControllerTest, FirstControllerStaysAndPlaysOneShotsOnItsFirstChild) {
  TestRun t(Scenes([](engine::Scene& s) {
    auto& controller = s.CreateObject("MusicController");
    auto& sound = s.CreateObject("sound");
    sound.transform().SetParent(&controller.transform());
    sound.AddComponent<engine::AudioSource>();
    controller.AddComponent<MusicController>();
  }));
  auto* first = MusicController::USE->Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->soundSource);
  t->LoadScene(0);
  t.Frames(2);
  EXPECT_EQ(t->FindObjectsOfType<MusicController>().size(), 1u);
  EXPECT_EQ(*MusicController::USE, first);

  first->PlaySound(engine::MakeClip("click", 0.2));
  EXPECT_EQ(first->soundSource->lastOneShot(), "click");
}

struct FlashCase {
  std::optional<float> delay;
  double seconds;
};

TEST(FlashSceneTest, OpensItsSceneOnceTheDelayHasPassed) {
  const FlashCase cases[] = {{std::nullopt, 2}, {0.5f, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.seconds));
    TestRun t(Scenes(
        [delay = c.delay](engine::Scene& s) {
          auto& flash = s.CreateObject("FlashScene").AddComponent<FlashScene>();
          flash.sceneLoad = "Next";
          if (delay) flash.delay = *delay;
        },
        {"Next"}));
    t.Wait(c.seconds - 0.1);
    EXPECT_EQ(t.activeSceneName(), "Start");
    t.Wait(0.2);
    EXPECT_EQ(t.activeSceneName(), "Next");
  }
}

TEST(FlashSceneTest, SceneNameLeftAtItsPlaceholderIsRefusedWithAnError) {
  TestRun t(Scenes([](engine::Scene& s) { s.CreateObject("FlashScene").AddComponent<FlashScene>(); }, {"Next"}));
  t.Wait(3);
  EXPECT_EQ(t.activeSceneName(), "Start");
  EXPECT_TRUE(Contains(t.LogLines(), "'scene name'"));
}

// Copies what LoadGame listed before the load of "LoginSplash" unloads it with its scene.
class RootsPeek : public engine::Script<RootsPeek> {
 public:
  inline static std::vector<engine::Ref<engine::GameObject>> seen;
  void LateUpdate() override {
    if (auto* loader = engine::run().FindObjectOfType<LoadGame>()) seen = loader->rootsFromDontDestroyOnLoad;
  }
  static void Describe(engine::ClassBuilder<RootsPeek>& c) { c.Name("RootsPeek"); }
};

TEST(DontdestroyOnLoadAccessorTest, ReloadedSceneKeepsTheFirstAccessorAndListsTheSameRoots) {
  TestRun t(Scenes(
      [](engine::Scene& s) {
        s.CreateObject("Accessor").AddComponent<DontdestroyOnLoadAccessor>();
        s.CreateObject("LoadGame").AddComponent<LoadGame>();
        s.CreateObject("Peek").AddComponent<RootsPeek>();
      },
      {"LoginSplash"}));
  auto first = DontdestroyOnLoadAccessor::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().name, "DontdestroyOnLoadAccessor");
  t.Frames(1);
  EXPECT_TRUE(t.Logged("First Scene Loaded"));
  EXPECT_EQ(t.activeSceneName(), "LoginSplash");
  const auto firstRoots = RootsPeek::seen;
  ASSERT_EQ(firstRoots.size(), 1u);
  EXPECT_EQ(firstRoots[0], &first->gameObject());

  RootsPeek::seen.clear();
  t->LoadScene(0);
  t.Frames(2);
  EXPECT_EQ(t.activeSceneName(), "LoginSplash");
  EXPECT_EQ(DontdestroyOnLoadAccessor::Instance(), first);
  EXPECT_EQ(RootsPeek::seen, firstRoots);
  EXPECT_EQ(t->FindObjectsOfType<DontdestroyOnLoadAccessor>().size(), 1u);
  EXPECT_EQ(t->persistentScene().GetRootGameObjects().size(), 1u);
}

TEST(MusicPlayerVideoTest, FirstPlayerSurvivesAndIsSilencedByTheVideo) {
  TestRun t(Scenes(
      [](engine::Scene& s) {
        auto& player = s.CreateObject("MusicPlayerVideo");
        player.AddComponent<engine::AudioSource>();
        player.AddComponent<MusicPlayerVideo>();
        s.CreateObject("BGMusic").AddComponent<BGMusic>();
      },
      {"Other"}));
  t.Frames(1);
  auto* first = MusicPlayerVideo::instance->Get();
  ASSERT_NE(first, nullptr);
  engine::Ref<engine::GameObject> keeper = t->Find("BGMusic");
  t->LoadScene(0);
  t.Frames(2);
  EXPECT_EQ(t->FindObjectsOfType<MusicPlayerVideo>().size(), 1u);
  EXPECT_EQ(*MusicPlayerVideo::instance, first);
  EXPECT_TRUE(keeper);

  Call(*first, "PauseMusic");
  EXPECT_EQ(first->Audio->volume, 0.f);
  Call(*first, "PlayMusic");
  EXPECT_EQ(first->Audio->volume, 1.f);
}

TEST(StageNameSoundControllerTest, PlaysTheClipOfTheStageIndexAndRefusesOthers) {
  TestRun t(Scenes([](engine::Scene& s) {
    auto& speaker = s.CreateObject("StageName");
    speaker.AddComponent<engine::AudioSource>();
    speaker.AddComponent<StageNameSoundController>().stage_name = {engine::MakeClip("Parrot", 1),
                                                                   engine::MakeClip("Elephant", 1)};
  }));
  t.Frames(1);
  auto& speaker = *t->FindObjectOfType<StageNameSoundController>();
  Call(speaker, "PlayStageName", {"1"});
  ASSERT_TRUE(speaker.audio_source);
  EXPECT_EQ(speaker.audio_source->clip->name, "Elephant");
  EXPECT_TRUE(speaker.audio_source->isPlaying());

  Call(speaker, "PlayStageName", {"2"});
  EXPECT_EQ(speaker.audio_source->clip->name, "Elephant");
  EXPECT_TRUE(Contains(t.LogLines(), "no stage name clip at index 2"));
}

}  // namespace
