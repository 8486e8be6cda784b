// The zones' small effect and UI scripts on small scenes of the test's own, on the simulated clock:
// the counting percentage, the tracks, the effects, the idle fade, the paged help, the cameras and
// the notch shift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/aspect_ratio_fitter.hpp"
#include "engine/ui/ui.hpp"
#include "identity/user_manager.hpp"
#include "platform/device.hpp"
#include "shell/asset_bundle_manager.hpp"
#include "zones/auto_hide_ui.hpp"
#include "zones/camera_controller.hpp"
#include "zones/notch_handler_ar.hpp"
#include "zones/open_camera.hpp"
#include "zones/percent_faker.hpp"
#include "zones/track_scroll.hpp"
#include "zones/tutorial_manager.hpp"
#include "zones/vehicle_effects.hpp"

using engine::testing::TestRun;

namespace {

// Scenes are built object by object in a TestRun, stepped with Frames or Wait, and then judged by
// the scripts' public fields and the components they drive. Make puts an object in the active
// scene, under a parent when one is given, and the Add helpers wire a script's references before
// the first frame runs, so the script finds them set when it starts. The camera tests also share
// the process-wide platform::device(), which must be filled before the TestRun exists and is put
// back to its defaults at the end, so no camera list reaches the next test.
engine::GameObject& Make(TestRun& t, const std::string& name, engine::GameObject* parent = nullptr) {
  return parent ? t->activeScene()->CreateObject(name, *parent) : t->activeScene()->CreateObject(name);
}

// Plain pointers into the scene of the TestRun, so a Faker must not be used after that run, or
// after its component is removed.
struct Faker {
  PercentFaker* faker;
  engine::Text* percent;
  engine::Text* message;
};

Faker AddFaker(TestRun& t, const std::string& name) {
  auto& object = Make(t, name);
  auto& percent = object.AddComponent<engine::Text>();
  // The faker is handed only the message text; the percentage Text sits on its own object, where
  // it has to find it by itself.
  auto& faker = object.AddComponent<PercentFaker>();
  auto& message = Make(t, "pcent_Txt", &object).AddComponent<engine::Text>();
  faker.pcent_Txt = &message;
  return {&faker, &percent, &message};
}

TEST(PercentFakerTest, CountsUpToNinetyNineAndThenOnlyAsksForPatience) {
  TestRun t;
  auto f = AddFaker(t, "localScreen");
  t.Frames(1);
  // ASSERT rather than EXPECT, because the next statement calls the hook and an empty one must end
  // the test first.
  ASSERT_TRUE(*AssetBundleManager::percentFakerAddCent) << "the loader's hook is not filled";
  (*AssetBundleManager::percentFakerAddCent)();
  // One step from zero still reads "0%", so a single step is worth less than a whole percent.
  EXPECT_EQ(f.percent->text, "0%");
  EXPECT_EQ(f.message->text, PercentFaker::kPatience);

  // Just under the limit: the step that crosses 99 still shows the patience message, and only a
  // call that begins at 99 or more switches the text.
  f.faker->pcent = 98.999f;
  f.faker->addCent();  // lifts it to 99 or beyond: still the first message
  EXPECT_EQ(f.percent->text, "99%");
  EXPECT_EQ(f.message->text, PercentFaker::kPatience);
  // How far past 99 the step lands depends on its size, so the value reached is kept and compared
  // exactly instead of a literal.
  const float reached = f.faker->pcent;
  f.faker->addCent();
  EXPECT_EQ(f.faker->pcent, reached) << "no longer counts";
  EXPECT_EQ(f.percent->text, "99%");
  EXPECT_EQ(f.message->text, PercentFaker::kAlmostThere);
}

TEST(PercentFakerTest, ASecondOneRemovesItselfAndTheFirstKeepsCounting) {
  TestRun t;
  auto first = AddFaker(t, "First");
  t.Frames(1);
  auto second = AddFaker(t, "Second");
  t.Frames(2);
  EXPECT_EQ(PercentFaker::instance->Get(), first.faker);
  // The object "Second" is still found; only its PercentFaker is gone. From here second.faker must
  // not be used, while second.percent is a separate component that stays readable.
  EXPECT_EQ(t->Find("Second")->GetComponent<PercentFaker>(), nullptr);
  // 4.5 plus one step has to read "4%": the label shows the whole part and does not round to 5.
  // The second label stays empty, which proves that the hook still leads to the first faker.
  first.faker->pcent = 4.5f;
  (*AssetBundleManager::percentFakerAddCent)();
  EXPECT_EQ(first.percent->text, "4%");
  EXPECT_EQ(second.percent->text, "");
  // Gone with its scene, it leaves the hook empty.
  t->Destroy(*t->Find("First"));
  t.Frames(1);
  EXPECT_FALSE(*AssetBundleManager::percentFakerAddCent);
}

struct Tracks {
  TrackScroll* scroll;
  engine::MeshRenderer* renderer;
  float offset() { return renderer->material()->mainTextureOffset().x; }
};

Tracks AddTracks(TestRun& t) {
  auto& object = Make(t, "tracks");
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  // Both texture properties are declared because the test reads the offset of the bump map as well
  // as that of the main texture.
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader{"Tracks", {"_MainTex", "_BumpMap"}}));
  auto& scroll = object.AddComponent<TrackScroll>();
  return {&scroll, &renderer};
}

TEST(TrackScrollTest, TheOffsetFollowsTheClockForBothTexturesAndAStopTankStopsEvenIfStartedAgain) {
  TestRun t;
  auto tracks = AddTracks(t);
  t.Wait(2);
  // Expected offsets come from the clock itself, not from the 2 seconds asked for, so it does not
  // matter on which frame Wait ends. At about 2 seconds the offset is about 1.0.
  const float now = static_cast<float>(t->clock().time);
  EXPECT_NEAR(tracks.offset(), 0.5f * now, 1e-4);
  EXPECT_EQ(tracks.renderer->material()->GetTextureOffset(TrackScroll::kBumpMap), tracks.renderer->material()->mainTextureOffset());
  // The stop is delayed by 2.5 seconds and StartTank does not cancel it: started again after 1
  // second, the tracks still run at 2 seconds and stand still at 2.6.
  tracks.scroll->StopTank();
  t.Wait(1);
  tracks.scroll->StartTank();
  t.Wait(1);
  EXPECT_FALSE(tracks.scroll->stop);
  t.Wait(0.6);
  EXPECT_TRUE(tracks.scroll->stop) << "the 2.5 seconds of the StopTank stop the tracks";
  const float stopped = tracks.offset();
  t.Wait(1);
  EXPECT_EQ(tracks.offset(), stopped);
  tracks.scroll->StartTank();
  t.Frames(1);
  // The offset jumps instead of continuing: it froze near 2.25, at about 4.5 seconds, and at about
  // 5.6 seconds it is expected near 2.8.
  EXPECT_NEAR(tracks.offset(), 0.5f * static_cast<float>(t->clock().time), 1e-4) << "resumes where the clock is";
  tracks.scroll->StopTankQuickly();
  // Checked with no frame in between, so the quick stop has to set the flag within the call.
  EXPECT_TRUE(tracks.scroll->stop);
}

TEST(VehicleEffectsTest, EachSwitchShowsAndHidesItsOwnEffects) {
  TestRun t;
  auto& object = Make(t, "vehicle");
  auto& dust = object.AddComponent<DustController>();
  dust.dust1 = &Make(t, "dust1");
  dust.dust2 = &Make(t, "dust2");
  dust.waterSpray = &Make(t, "waterSpray");
  dust.fire = &Make(t, "fire");
  dust.smoke = &Make(t, "smoke");
  // One digit per effect, in the order dust1, dust2, waterSpray, fire, smoke, with '1' for active.
  // A single comparison thus also catches a switch that touches another's effect.
  auto shown = [&] {
    std::string s;
    for (auto* effect : {&dust.dust1, &dust.dust2, &dust.waterSpray, &dust.fire, &dust.smoke})
      s += (*effect)->activeSelf() ? '1' : '0';
    return s;
  };
  // New objects are active, so everything is switched off first to give the later strings a known
  // start. FireOff has to cover the smoke as well as the fire.
  dust.DisableDust();
  dust.SprayWaterOff();
  dust.FireOff();
  EXPECT_EQ(shown(), "00000");
  dust.EnableDust();
  EXPECT_EQ(shown(), "11000");
  dust.SprayWaterOn();
  EXPECT_EQ(shown(), "11100");
  dust.FireOn();
  dust.DisableDust();
  // Turning the dust off clears only the first two digits; water, fire and smoke keep their state.
  EXPECT_EQ(shown(), "00111");

  auto& torpedo = Make(t, "torpedo");
  torpedo.AddComponent<DeactivateTorpedo>().DisableTorpedo();
  EXPECT_FALSE(torpedo.activeSelf());
  auto& slide = Make(t, "slide");
  slide.AddComponent<SlideMenu>().OnHit();
  EXPECT_FALSE(slide.activeSelf());
  Make(t, "jet").AddComponent<FighterJetOrentation>();
  // The orientation is set by the component's own run, so it needs a frame, unlike the two direct
  // calls above.
  t.Frames(1);
  EXPECT_EQ(t->screen().orientation, engine::ScreenOrientation::LandscapeLeft);
}

TEST(AutoHideUITest, OverlaysHideThreeSecondsAfterTheLastTouchAndComeBackAtTheNext) {
  TestRun t;
  auto& overlay = Make(t, "overlay");
  auto& own = overlay.AddComponent<engine::Image>();
  auto& hide = overlay.AddComponent<AutoHideUI>();
  hide.BeforeHideTimeInterval = 3;
  auto& button = Make(t, "button", &overlay).AddComponent<engine::Image>();
  auto& hiddenChild = Make(t, "hiddenLabel", &overlay);
  auto& label = hiddenChild.AddComponent<engine::Text>();
  // Deactivated before the first frame, when the graphics are collected, so the count below shows
  // whether inactive children are included.
  hiddenChild.SetActive(false);
  t.Frames(1);
  // The three are the overlay's own image, the button and the hidden label. The own image is in
  // the list although it is left out of the fading.
  EXPECT_EQ(hide.AllChildrenUIObjects.size(), 3u) << "inactive graphics are collected too";
  // 2.9 seconds are short of the interval of 3; the further 0.2 pass it.
  t.Wait(2.9);
  EXPECT_TRUE(hide.Visible);
  t.Wait(0.2);
  EXPECT_FALSE(hide.Visible);
  EXPECT_EQ(button.color.a, 0);
  // A graphic with zero alpha could still catch touches, so hiding must also clear its raycast
  // target, and showing must set it again.
  EXPECT_FALSE(button.raycastTarget);
  EXPECT_EQ(label.color.a, 0);
  EXPECT_EQ(own.color.a, 1) << "the behaviour's own graphic never hides";
  EXPECT_TRUE(own.raycastTarget);
  EXPECT_TRUE(button.gameObject().activeSelf()) << "hidden graphics stay active";

  t->input().BeginTouch(0, {100, 100});
  t.Frames(1);
  EXPECT_TRUE(hide.Visible);
  EXPECT_EQ(button.color.a, 1);
  EXPECT_TRUE(button.raycastTarget);
  // The finger is lifted before the wait, so the idle interval can run out undisturbed.
  t->input().EndTouch(0);
  t.Wait(3.2);
  EXPECT_FALSE(hide.Visible);
  // Tap shows the graphics within the call; no frame is needed.
  hide.Tap();
  EXPECT_TRUE(hide.Visible);
}

struct Tutorial {
  TutorialManager* manager;
  // Writes one character per page, 'P' for active and '-' for inactive, then the visible buttons:
  // the middle of three pages reads "-P- prev next".
  std::string state(TestRun&) const {
    std::string s;
    for (auto& page : manager->pages) s += page->activeSelf() ? 'P' : '-';
    s += manager->prevButton->activeSelf() ? " prev" : "";
    s += manager->nextButton->activeSelf() ? " next" : "";
    return s;
  }
};

Tutorial AddTutorial(TestRun& t, int pages) {
  auto& object = Make(t, "tutorial");
  auto& manager = object.AddComponent<TutorialManager>();
  manager.prevButton = &Make(t, "prevButton");
  manager.nextButton = &Make(t, "nextButton");
  for (int i = 0; i < pages; ++i) manager.pages.emplace_back(&Make(t, "page" + std::to_string(i), &object));
  // Pages and buttons are all active when made; this frame lets the manager start and leave only
  // the first page showing.
  t.Frames(1);
  return {&manager};
}

TEST(TutorialManagerTest, ThreePagesWithButtonsThatHideAtTheEnds) {
  TestRun t;
  auto tutorial = AddTutorial(t, 3);
  EXPECT_EQ(tutorial.state(t), "P-- next");
  tutorial.manager->NextPage();
  EXPECT_EQ(tutorial.state(t), "-P- prev next");
  tutorial.manager->NextPage();
  EXPECT_EQ(tutorial.state(t), "--P prev");
  tutorial.manager->PrevPage();
  EXPECT_EQ(tutorial.state(t), "-P- prev next");
  tutorial.manager->PrevPage();
  EXPECT_EQ(tutorial.state(t), "P-- next");
}

TEST(TutorialManagerTest, ACallPastEitherEndWarnsAndChangesNothing) {
  struct Case {
    int pages;
    int nextCalls;  // before the call past the end
    bool next;      // the call past the end goes forward
    std::string expected;
  };
  // With three pages, two calls reach the last page and a third is refused. A single page is first
  // and last at once, so a call either way is refused.
  const Case cases[] = {
      {3, 2, true, "--P prev"},
      {3, 0, false, "P-- next"},
      {1, 0, true, "P next"},
      {1, 0, false, "P next"},
  };
  for (const auto& c : cases) {
    TestRun t;
    auto tutorial = AddTutorial(t, c.pages);
    for (int i = 0; i < c.nextCalls; ++i) tutorial.manager->NextPage();
    if (c.next) tutorial.manager->NextPage();
    else tutorial.manager->PrevPage();
    EXPECT_EQ(tutorial.state(t), c.expected);
    // pageNo counts from 0, so it equals the number of accepted NextPage calls.
    EXPECT_EQ(tutorial.manager->pageNo, c.nextCalls);
    bool warned = false;
    // Matches only the fixed start of the warning, so the rest of the line may vary.
    for (auto& line : t.LogLines()) warned = warned || line.find("TutorialManager: no page") != std::string::npos;
    EXPECT_TRUE(warned);
  }
}

struct CameraScene {
  OpenCamera* camera;
  engine::RawImage* image;
  engine::AspectRatioFitter* fit;
};

// `own` is the picture the image has before the camera starts. It may be null, and it must be in
// place before the frames run because the script keeps it as defaultBackground.
CameraScene AddOpenCamera(TestRun& t, engine::TextureRef own) {
  auto& object = Make(t, "background");
  auto& image = object.AddComponent<engine::RawImage>();
  image.texture = std::move(own);
  auto& fit = object.AddComponent<engine::AspectRatioFitter>();
  auto& camera = Make(t, "OpenCamera").AddComponent<OpenCamera>();
  camera.background = &image;
  camera.fit = &fit;
  t.Frames(2);
  return {&camera, &image, &fit};
}

TEST(OpenCameraTest, TheLastBackCameraOfTheListIsShownUprightAtItsAspect) {
  struct Case {
    const char* name;
    std::vector<platform::CameraSpec> cameras;
    bool available;
    // Null when a camera is expected to open; otherwise the message that must be logged.
    const char* logged;
    const char* device;
  };
  // The two back cameras differ in aspect, rotation and mirroring, so choosing the wrong one fails
  // more than the name check.
  const platform::CameraSpec back{"Back", false, 1920, 1080, 90, false};
  const platform::CameraSpec wide{"Wide", false, 1600, 1200, 0, true};
  const platform::CameraSpec front{"Front", true, 1280, 720, 270, true};
  const Case cases[] = {
      {"no camera", {}, false, "No Cam detected", ""},
      {"a front camera only", {front}, false, "Unable to find cam", ""},
      {"one back camera", {back}, true, nullptr, "Back"},
      {"front and two back cameras", {back, front, wide}, true, nullptr, "Wide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::device() = {};
    platform::device().cameras = c.cameras;
    TestRun t;
    auto own = std::make_shared<engine::Texture2D>(4, 4);
    auto s = AddOpenCamera(t, own);
    EXPECT_EQ(t->screen().orientation, engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(s.camera->camAvailable, c.available);
    EXPECT_EQ(s.camera->defaultBackground, own);
    if (c.logged) {
      EXPECT_TRUE(t.Logged(c.logged));
      EXPECT_EQ(s.image->texture, own) << "the image keeps its own texture";
      // Without a camera there is no backCam to look at, so the remaining checks are skipped.
      continue;
    }
    ASSERT_TRUE(s.camera->backCam);
    EXPECT_EQ(s.camera->backCam->deviceName(), c.device);
    // The width asked for is the screen's, while the aspect below comes from the size the camera
    // delivers.
    EXPECT_EQ(s.camera->backCam->requestedWidth(), t->screen().width());
    EXPECT_EQ(s.image->texture, s.camera->backCam->texture());
    const auto& spec = c.cameras.back().isFrontFacing ? c.cameras.front() : c.cameras.back();
    // "Back" gives 1920 / 1080, about 1.78, with no flip and a turn of -90 degrees; "Wide" gives
    // 1600 / 1200, about 1.33, with y scaled by -1 and no turn.
    EXPECT_FLOAT_EQ(s.fit->aspectRatio(), static_cast<float>(spec.width) / static_cast<float>(spec.height));
    EXPECT_EQ(s.image->transform().localScale().y, spec.verticallyMirrored ? -1.f : 1.f);
    EXPECT_NEAR(s.image->transform().localEulerAngles().z, -static_cast<float>(spec.rotation), 1e-3);
  }
  platform::device() = {};
}

TEST(OpenCameraTest, APictureWithoutHeightLeavesTheAspectAsItWas) {
  platform::device() = {};
  // Dividing 1920 by a height of 0 would give an infinite aspect, so the fitter has to keep its 1
  // while the camera still counts as available.
  platform::device().cameras = {{"Back", false, 1920, 0, 90, false}};
  TestRun t;
  auto s = AddOpenCamera(t, nullptr);
  EXPECT_TRUE(s.camera->camAvailable);
  EXPECT_EQ(s.fit->aspectRatio(), 1);
  platform::device() = {};
}

TEST(CameraControllerTest, PutsTheDefaultCameraOnThePlayerSurfaceAndSkipsWhatIsMissing) {
  platform::device() = {};
  {
    TestRun t;
    auto& plane = Make(t, "plane");
    // The controller is given no reference to the surface; the tag is its only way to find it.
    plane.tag = "Player";
    auto& renderer = plane.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader{"Unlit", {"_MainTex"}}));
    auto& controller = Make(t, "CameraController").AddComponent<CameraController>();
    t.Frames(1);
    EXPECT_TRUE(t.Logged("Script has been started"));
    ASSERT_TRUE(controller.mCamera);
    EXPECT_TRUE(controller.mCamera->isPlaying());
    EXPECT_EQ(renderer.material()->mainTexture(), controller.mCamera->texture());
    // 1920 is the picture width of the default device's camera, which is why the device is reset
    // first.
    EXPECT_EQ(controller.mCamera->texture()->width(), 1920);
  }
  {
    TestRun t;  // no object tagged "Player"
    auto& controller = Make(t, "CameraController").AddComponent<CameraController>();
    t.Frames(1);
    EXPECT_FALSE(controller.mCamera);
  }
  {
    // Emptied before the TestRun is built; the tagged surface is present here, so the lack of a
    // camera alone must leave mCamera empty.
    platform::device().cameras.clear();
    TestRun t;
    auto& plane = Make(t, "plane");
    plane.tag = "Player";
    plane.AddComponent<engine::MeshRenderer>();
    auto& controller = Make(t, "CameraController").AddComponent<CameraController>();
    t.Frames(1);
    EXPECT_FALSE(controller.mCamera);
  }
  platform::device() = {};
}

TEST(NotchHandlerARTest, MovesTheButtonsOnlyWithALiveUserManagerAndANotch) {
  struct Case {
    bool manager, notch;
    float x;
  };
  // Only the case with both a manager and a notch moves the buttons, by 100 from 5 to 105; with
  // either one missing x stays 5.
  for (const Case c : {Case{false, true, 5}, Case{true, false, 5}, Case{true, true, 105}}) {
    TestRun t;
    if (c.manager) Make(t, "UserManager").AddComponent<UserManager>();
    // The manager gets its first frame before the notch flag is written, so nothing it does on
    // starting can replace the value under test. The flag is static, so each pass sets it anew.
    t.Frames(1);
    *UserManager::notch = c.notch;
    auto& buttons = Make(t, "buttons");
    buttons.transform().SetLocalPosition({5, 7, 0});
    Make(t, "NotchHandlerAR").AddComponent<NotchHandlerAR>().buttons = &buttons;
    t.Frames(1);
    EXPECT_EQ(buttons.transform().localPosition().x, c.x);
    // The shift is along x only.
    EXPECT_EQ(buttons.transform().localPosition().y, 7);
  }
}

}  // namespace
