// The how-to video's controls without their menu, the video control of "AR", and the small
// shell scripts (version, notch layouts, menu button, game over, warning, frame rate, two clips)
// on small scenes of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/video_player.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "identity/user_manager.hpp"
#include "ludo/clear_player_prefs.hpp"
#include "ludo/menu_effect.hpp"
#include "shell/audio_handler.hpp"
#include "shell/music_player_video.hpp"
#include "shell/notch_handler.hpp"
#include "shell/show_fps.hpp"
#include "shell/ui_handler.hpp"
#include "shell/ui_manager.hpp"
#include "shell/video_canvas.hpp"
#include "shell/video_player_manager.hpp"
#include "shell/warning_panel.hpp"

using engine::testing::TestRun;

namespace {

engine::GameObject& Make(TestRun& t, const std::string& name) { return t->activeScene()->CreateObject(name); }

bool Warned(TestRun& t, const std::string& part) {
  for (const auto& line : t.LogLines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(VideoCanvasTest, WithoutOptionalPartsOrALiveMusicSourceTheControlsDoNothingHarmful) {
  TestRun t;
  auto& object = Make(t, "VideoCanvas");
  object.SetActive(false);  // wired while hidden, as the menu's panel is
  auto& player = object.AddComponent<engine::VideoPlayer>();
  player.clip = engine::MakeVideoClip("Clip", 20, 0.2);
  auto& canvas = object.AddComponent<VideoCanvas>();
  canvas.videoPlayer = &player;
  object.SetActive(true);
  t.Wait(0.5);
  EXPECT_TRUE(player.isPlaying()) << "plays with no cover, image, buttons or soundtrack";
  canvas.PauseBG();
  canvas.ResumeBG();
  canvas.Prev10s();
  EXPECT_EQ(player.time(), 0);
  canvas.ScreenTapped();
  EXPECT_FALSE(player.isPlaying());
  canvas.Next10s();
  canvas.Next10s();
  canvas.Next10s();
  EXPECT_EQ(player.time(), 20);
  t.Frames(1);
  canvas.Replay();
  EXPECT_TRUE(player.isPlaying());
  canvas.StopVideo();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(t->screen().orientation, engine::ScreenOrientation::Portrait);
}

TEST(VideoCanvasTest, TheSoundtrackSkipsWithTheVideoWithinItsClip) {
  TestRun t;
  auto& object = Make(t, "VideoCanvas");
  object.SetActive(false);
  auto& player = object.AddComponent<engine::VideoPlayer>();
  player.clip = engine::MakeVideoClip("Clip", 30, 0.2);
  auto& aud = object.AddComponent<engine::AudioSource>();
  aud.clip = engine::MakeClip("Sound", 30);
  auto& canvas = object.AddComponent<VideoCanvas>();
  canvas.videoPlayer = &player;
  object.SetActive(true);
  t.Wait(0.5);
  ASSERT_TRUE(aud.isPlaying());
  canvas.Next10s();
  EXPECT_NEAR(aud.time(), player.time(), 0.05);
  canvas.Prev10s();
  canvas.Prev10s();
  EXPECT_EQ(aud.time(), 0);
  EXPECT_EQ(player.time(), 0);
}

TEST(VideoPlayerManagerTest, TheFirstClaimsTheSlotAndSwapsPlayAndPause) {
  TestRun t;
  auto& first = Make(t, "First");
  auto& player = first.AddComponent<engine::VideoPlayer>();
  player.clip = engine::MakeVideoClip("Clip", 10, 0);
  auto& manager = first.AddComponent<VideoPlayerManager>();
  manager.videoPlayer = &player;
  t.Frames(1);
  Make(t, "Second").AddComponent<VideoPlayerManager>();
  t.Frames(2);
  EXPECT_EQ(t->Find("Second"), nullptr) << "a second manager destroys its object";
  manager.VideoScanned();
  t.Frames(2);
  EXPECT_TRUE(player.isPlaying());
  manager.PauseVideo();
  EXPECT_FALSE(player.isPlaying());
  manager.PauseVideo();
  t.Frames(1);
  EXPECT_TRUE(player.isPlaying());
  manager.VideoLost();
  EXPECT_FALSE(player.isPlaying());
}

TEST(AudioHandlerTest, PlaysTheClipAskedForAndWarnsWhenTheSceneHasTooFew) {
  struct Case {
    int clips;
    bool clip2;
    const char* playing;  // nullptr: nothing plays
  };
  const Case cases[] = {{2, false, "A"}, {2, true, "B"}, {1, true, nullptr}, {0, false, nullptr}};
  for (const auto& c : cases) {
    TestRun t;
    auto& object = Make(t, "AudioHandler");
    auto& handler = object.AddComponent<AudioHandler>();
    handler.src = &object.AddComponent<engine::AudioSource>();
    if (c.clips > 0) handler.clips.push_back(engine::MakeClip("A", 5));
    if (c.clips > 1) handler.clips.push_back(engine::MakeClip("B", 5));
    if (c.clip2) handler.Clip2();
    else handler.Clip1();
    EXPECT_EQ(handler.src->isPlaying(), c.playing != nullptr);
    if (c.playing) EXPECT_EQ(handler.src->clip->name, c.playing);
    else EXPECT_TRUE(Warned(t, "AudioHandler: no clip"));
  }
}

TEST(ShowFPSTest, ShowsTheReciprocalOfTheStepTimeAtPhysicsStepsOnly) {
  TestRun t;
  auto& object = Make(t, "ShowFPS");
  auto& fps = object.AddComponent<ShowFPS>();
  auto& text = Make(t, "txtFPS").AddComponent<engine::Text>();
  fps.txtFPS = &text;
  t.Frames(3);
  EXPECT_EQ(text.text, "50");
  EXPECT_EQ(fps.DeltaTime, 0.02f);
  t->clock().fixedDeltaTime = 0.03;
  t.Frames(3);
  EXPECT_EQ(text.text, "33.333336");
}

TEST(UIManagerTest, ASecondRemovesItselfAndGameOverFreezesGameTime) {
  TestRun t;
  auto& first = Make(t, "First").AddComponent<UIManager>();
  t.Frames(1);
  auto& second = Make(t, "Second");
  second.AddComponent<UIManager>();
  t.Frames(2);
  EXPECT_EQ(UIManager::instance->Get(), &first);
  EXPECT_EQ(second.GetComponent<UIManager>(), nullptr);
  first.ShowStartScreen();
  first.GameOverScreen();
  const double before = t->clock().time;
  t.Wait(1);
  EXPECT_EQ(t->clock().time, before);
  t->clock().timeScale = 1;
}

TEST(WarningPanelTest, InitSetsTheMessageAndHidesThePanelsOwnObject) {
  TestRun t;
  auto& object = Make(t, "WarningPanel");
  auto& panel = object.AddComponent<WarningPanel>();
  panel.messageTxt = &Make(t, "messageTxt").AddComponent<engine::Text>();
  panel.Init("Ask a grown-up");
  EXPECT_EQ(panel.messageTxt->text, "Ask a grown-up");
  EXPECT_FALSE(object.activeSelf());
}

TEST(NotchHandlerTest, ShowsTheLayoutOfTheDeviceOnlyWithALiveUserManager) {
  struct Case {
    bool manager, notch;
    bool yes, no;
  };
  for (const Case c : {Case{false, true, true, true}, Case{true, false, false, true}, Case{true, true, true, false}}) {
    TestRun t;
    if (c.manager) Make(t, "UserManager").AddComponent<UserManager>();
    t.Frames(1);
    *UserManager::notch = c.notch;
    auto& handler = Make(t, "NotchHandler").AddComponent<NotchHandler>();
    handler.yesNotch = &Make(t, "yesNotch");
    handler.noNotch = &Make(t, "noNotch");
    t.Frames(1);
    EXPECT_EQ(handler.yesNotch->activeSelf(), c.yes);
    EXPECT_EQ(handler.noNotch->activeSelf(), c.no);
  }
}

TEST(UiHandlerTest, TheFirstCallOpensTheMenuAndTheSecondClosesIt) {
  TestRun t;
  auto& handler = Make(t, "UiHandler").AddComponent<UiHandler>();
  auto animator = [&](const char* name) -> engine::Animator& {
    auto& a = Make(t, name).AddComponent<engine::Animator>();
    for (const char* state : {"Idle", "ButtonSquishMenu", "ButtonSquishMenuClose", "RideIn", "RideOut", "ButtonSquish"})
      a.AddState(state, 0.3);
    return a;
  };
  handler.menuAnimator = &animator("menu");
  handler.insideMenu = {&animator("a"), &animator("b")};
  handler.menuBool = true;  // whatever the scene left, the first frame closes it
  t.Frames(1);
  handler.MenuHandler();
  t.Frames(1);
  EXPECT_TRUE(handler.menuBool);
  EXPECT_TRUE(handler.menuAnimator->GetCurrentAnimatorStateInfo(0).IsName("ButtonSquishMenu"));
  EXPECT_TRUE(handler.insideMenu[1]->GetCurrentAnimatorStateInfo(0).IsName("RideIn"));
  handler.MenuHandler();
  t.Frames(1);
  EXPECT_FALSE(handler.menuBool);
  EXPECT_TRUE(handler.insideMenu[0]->GetCurrentAnimatorStateInfo(0).IsName("RideOut"));
  handler.SquishButton(*handler.insideMenu[0]);
  t.Frames(1);
  EXPECT_TRUE(handler.insideMenu[0]->GetCurrentAnimatorStateInfo(0).IsName("ButtonSquish"));
}

TEST(MenuEffectTest, EachStartsHiddenThenShowsWithinASecondAtItsOwnSpeed) {
  TestRun t;
  std::vector<engine::GameObject*> glints;
  for (int i = 0; i < 4; ++i) {
    auto& object = Make(t, "glint" + std::to_string(i));
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Animator>().AddState("Menu_Effect", 1);
    object.AddComponent<MenuEffect>();
    glints.push_back(&object);
  }
  t.Frames(1);
  for (auto* g : glints) EXPECT_FALSE(g->GetComponent<engine::Image>()->enabled);
  t.Wait(1.1);
  for (auto* g : glints) {
    EXPECT_TRUE(g->GetComponent<engine::Image>()->enabled);
    const float speed = g->GetComponent<engine::Animator>()->speed;
    EXPECT_GE(speed, 0.1f);
    EXPECT_LE(speed, 0.3f);
  }
}

TEST(ClearPlayerPrefsTest, DeletesEveryKey) {
  TestRun t;
  t->prefs().SetString("user_ID", "42");
  t->prefs().SetInt("ARSupportCheck", 1);
  Make(t, "Clear").AddComponent<ClearPlayerPrefs>().clear();
  EXPECT_FALSE(t->prefs().HasKey("user_ID"));
  EXPECT_FALSE(t->prefs().HasKey("ARSupportCheck"));
}

}  // namespace
