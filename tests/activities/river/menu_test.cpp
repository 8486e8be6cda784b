// The river menu as the child meets it: locks from the stored progress, the level buttons, the
// exit's tracking, and the shared mute and zoom of the level scenes.
#include <gtest/gtest.h>

#include <string>

#include "app_run.hpp"
#include "engine/media/audio.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/ui.hpp"
#include "river/camers_handler.hpp"
#include "river/level_manager1.hpp"
#include "river/river_audio.hpp"
#include "river/scenes.hpp"
#include "shell/stage_manager.hpp"

namespace {

class RiverMenu : public ::testing::Test {
 protected:
  // Loads the scene by name, whatever the app is showing, and gives it two frames to be in place
  // before a test looks into it.
  void Open(const std::string& scene) {
    app.Wait(0.1);
    app->LoadScene(scene);
    app.t->Frames(2);
  }
  bool Showing(const std::string& path) { return app->Find(path) != nullptr; }
  void Tap(const std::string& path) {
    auto* object = app->Find(path);
    // A fatal assertion in a helper ends only the helper. It keeps the null from being
    // dereferenced, but the calling test carries on.
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
    app.t->Frames(2);
  }

  AppRun app;
};

TEST_F(RiverMenu, CoversFollowTheStoredLocksAcrossRestarts) {
  Open(River::kMenu);
  EXPECT_EQ(app->screen().orientation, engine::ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(Showing("Canvas/Level2Button/lockButton1"));
  EXPECT_TRUE(Showing("Canvas/Level3Button/lockButton2"));
  // Only the second level's lock is opened and flushed before the restart. The check then uses the
  // stage 3 menu, so both menus must read the same stored key, and the third level's cover must
  // stay.
  engine::prefs().SetInt("Level2Lock", 1);
  engine::prefs().Save();
  app.Restart();
  Open(River::kMenuStage3);
  EXPECT_FALSE(Showing("Canvas/Level2Button/lockButton1"));
  EXPECT_TRUE(Showing("Canvas/Level3Button/lockButton2"));
}

TEST_F(RiverMenu, TheMenusSitWhereTheLaunchersFindThem) {
  // The stage 3 menu is held to an exact build index, so adding a scene ahead of it breaks this
  // line. The other two menus only have to be in the build.
  EXPECT_EQ(app->build().IndexOf(River::kMenuStage3), River::kMenuStage3Index);
  EXPECT_TRUE(app->build().IndexOf(River::kMenu).has_value());
  EXPECT_TRUE(app->build().IndexOf(River::kMenuStage13).has_value());
}

TEST_F(RiverMenu, TheStage13MenuOpensLevel1InARWhereTheDeviceHasIt) {
  struct Case {
    int arSupport;
    const char* level1;
  };
  for (const Case c : {Case{1, River::kLevel1ARScene}, Case{2, River::kLevel1Scene}}) {
    // The stored answer is set before the menu opens: 1 leads to the AR scene and 2 to the plain
    // one.
    engine::prefs().SetInt("ARSupportCheck", c.arSupport);
    Open(River::kMenuStage13);
    Tap("Canvas/Level1Button");
    EXPECT_EQ(app.t->activeSceneName(), c.level1) << c.arSupport;
  }
}

TEST_F(RiverMenu, ALevelNotInTheBuildIsTheEnginesRefusal) {
  Open(River::kMenu);
  // The button reads its scene name from this field when pressed, so changing it on the live
  // component is enough. A refused load must leave the menu as the active scene.
  app->FindObjectOfType<River::LevelManager1>()->Level3 = "RiverLevel4";
  Tap("Canvas/Level3Button");
  EXPECT_EQ(app.t->activeSceneName(), River::kMenu);
  EXPECT_TRUE(app.Logged("Scene 'RiverLevel4' couldn't be loaded because it has not been added to the build "
                         "settings or the AssetBundle has not been loaded."));
}

TEST_F(RiverMenu, ExitTracksByStageAndGoesToTheMainMenu) {
  struct Case {
    int stageNo, eid;
  };
  // Stage 13 has its own event id, 34; stage 12 stands for a stage without one and gets 17.
  for (const Case c : {Case{13, 34}, Case{12, 17}}) {
    Open(River::kMenu);
    ASSERT_TRUE(*StageManager::instance);
    (*StageManager::instance)->stageNo = c.stageNo;
    Tap("Canvas/ExitButton");
    app.Wait(1);
    EXPECT_EQ(app.t->activeSceneName(), "Menu");
    const auto sent = app.Sent("duration_events");
    ASSERT_FALSE(sent.empty());
    std::string eid = "(missing)";
    // The record grows over both rounds, so the newest event is the one this exit sent. The
    // placeholder keeps a missing eid distinct from an empty one in the failure text.
    for (const auto& [key, value] : sent.back())
      if (key == "eid") eid = value;
    EXPECT_EQ(eid, std::to_string(c.eid)) << c.stageNo;
  }
}

// A level scene's own audio and camera, as small as the shared pieces need.
struct LevelStandIn {
  // Everything is created in the given scene and the struct keeps plain pointers into it, so it
  // must not be used once that scene is gone. The tag is what lets Camera::main() find this
  // camera.
  explicit LevelStandIn(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>().orthographic = true;
    auto& object = scene.CreateObject("RiverAudio");
    audio = &object.AddComponent<River::RiverAudio>();
    audio->audSource1 = &scene.CreateObject("audSource1").AddComponent<engine::AudioSource>();
    audio->audSource2 = &scene.CreateObject("audSource2").AddComponent<engine::AudioSource>();
    audio->soundButton = &scene.CreateObject("soundButton").AddComponent<engine::Image>();
    // A picture that is neither the on nor the off sprite, so any write to the button shows up.
    audio->soundButton->sprite = "sceneOwn";
    audio->soundOn = "soundOn";
    audio->soundOff = "soundOff";
    zoom = &object.AddComponent<River::CamersHandler>();
  }
  River::RiverAudio* audio;
  River::CamersHandler* zoom;
};

TEST(RiverShared, MuteHoldsIntoTheNextSceneWhileItsButtonKeepsItsPicture) {
  engine::testing::TestRun t(nullptr, true);
  LevelStandIn first(*t->activeScene());
  t.Frames(2);
  first.audio->buttonPushed();
  EXPECT_EQ(first.audio->soundButton->sprite, "soundOff");
  EXPECT_EQ(first.audio->audSource1->volume, 0);
  // The second set is new components added to the same active scene, without a scene load. Its
  // source is silent before its own button was ever pressed, so the mute must live outside the
  // component. The button's picture changes only on a press: the next one turns the sound back on,
  // showing soundOn and volume 1.
  LevelStandIn second(*t->activeScene());
  t.Frames(2);
  EXPECT_EQ(second.audio->audSource2->volume, 0);
  EXPECT_EQ(second.audio->soundButton->sprite, "sceneOwn");
  second.audio->buttonPushed();
  EXPECT_EQ(second.audio->soundButton->sprite, "soundOn");
  EXPECT_EQ(second.audio->audSource1->volume, 1);
}

TEST(RiverShared, ZoomSizes) {
  engine::testing::TestRun t(nullptr, true);
  LevelStandIn level(*t->activeScene());
  t.Frames(1);
  using Op = void (River::CamersHandler::*)();
  const std::pair<Op, float> cases[] = {
      {&River::CamersHandler::ZoomIn, 16},          {&River::CamersHandler::ZoomOut, 21.59f},
      {&River::CamersHandler::ZoomInLevel2, 5},     {&River::CamersHandler::ZoomOutLevel2, 6.71f},
      {&River::CamersHandler::ZoomInLevel3, 5.88f}, {&River::CamersHandler::ZoomOutLevel3, 7.9f},
  };
  // All cases run on one camera in turn, so each size has to be absolute and not depend on the
  // zoom before it.
  for (auto [op, size] : cases) {
    (level.zoom->*op)();
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, size);
  }
}

}  // namespace
