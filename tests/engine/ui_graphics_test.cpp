// The UI's hit test and what stands on it (a finger over a graphic, a touch that presses a button
// at its screen point), the aspect-ratio fitter, audio time set within the clip and the video
// player model.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/media/audio.hpp"
#include "engine/media/video_player.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/aspect_ratio_fitter.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_raycast.hpp"

using engine::GameObject;
using engine::Vector2;

namespace {

// A canvas laid out for 540 × 960 on the 1080 × 1920 screen (2 pixels a unit), with a panel over
// its upper half and a button in the panel's lower-left quarter.
struct Layout {
  // Plain pointers to objects that the run's scene made, so a Layout must not be used after its
  // TestRun is gone.
  GameObject* canvas;
  GameObject* panel;
  GameObject* button;
};

// The anchors are fractions of the parent's rectangle, from its lower-left corner. Nothing else is
// set, so the shape fills exactly the area between them.
engine::RectShape& Shape(GameObject& o, Vector2 min, Vector2 max) {
  auto& shape = o.AddComponent<engine::RectShape>();
  shape.anchorMin = min;
  shape.anchorMax = max;
  return shape;
}

// In screen pixels the panel covers y 960 to 1920 over the full width, and the button x 0 to 540
// and y 960 to 1440. The points and rectangles in the tests below are worked out from these
// numbers.
Layout Build(engine::testing::TestRun& t) {
  auto& scene = *t->activeScene();
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {540, 960};
  auto& panel = scene.CreateObject("Panel", canvas);
  Shape(panel, {0, 0.5f}, {1, 1});
  // The panel has a graphic but takes no hits, so a point on it beside the button counts as free.
  panel.AddComponent<engine::Image>().raycastTarget = false;
  auto& button = scene.CreateObject("Button", panel);
  Shape(button, {0, 0}, {0.5f, 0.5f});
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();
  return {&canvas, &panel, &button};
}

TEST(UiHitTest, AFingerIsOverAGraphicThatTakesHitsInsideItsPlacedRectangle) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture; whatever a change
    // needs, it reaches through the Layout.
    void (*change)(Layout&);
    Vector2 at;
    bool over;
  };
  const Case cases[] = {
      {"on the button", [](Layout&) {}, {270, 1200}, true},
      {"on the panel that takes no hits", [](Layout&) {}, {800, 1700}, false},
      {"below the panel", [](Layout&) {}, {270, 500}, false},
      {"the button hidden", [](Layout& l) { l.button->SetActive(false); }, {270, 1200}, false},
      {"its image disabled", [](Layout& l) { l.button->GetComponent<engine::Image>()->enabled = false; }, {270, 1200}, false},
      {"taking no hits", [](Layout& l) { l.button->GetComponent<engine::Image>()->raycastTarget = false; }, {270, 1200}, false},
      {"under a group that lets hits through",
       [](Layout& l) { l.panel->AddComponent<engine::CanvasGroup>().blocksRaycasts = false; }, {270, 1200}, false},
      {"a text takes hits too",
       [](Layout& l) {
         // The label fills the panel, and its raycastTarget is left at the default. The point
         // (800, 1700) is on the panel but outside the button, so a hit there can come from the
         // text alone.
         auto& label = l.panel->scene().CreateObject("Label", *l.panel);
         Shape(label, {0, 0}, {1, 1});
         label.AddComponent<engine::Text>();
       },
       {800, 1700}, true},
      {"outside any canvas",
       [](Layout& l) { l.button->transform().SetParent(nullptr); }, {270, 1200}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case, so that one change can't carry over into the next. No frame runs
    // between the change and the question: the answer has to follow the tree as it stands.
    engine::testing::TestRun t;
    auto layout = Build(t);
    c.change(layout);
    EXPECT_EQ(engine::IsPointerOverUI(c.at), c.over);
  }
}

TEST(UiHitTest, TheButtonsRectangleIsPlacedThroughItsParentsInScreenPixels) {
  engine::testing::TestRun t;
  auto layout = Build(t);
  const auto rect = engine::ScreenRect(*layout.button);
  // Asserted rather than expected, because the next line dereferences the optional.
  ASSERT_TRUE(rect);
  // Left, bottom, width and height: half of 1080 is 540 wide, and half of the panel's 960 is 480
  // high, starting at the panel's lower edge, 960.
  EXPECT_EQ(*rect, (engine::Rect{0, 960, 540, 480}));
  auto& loose = t->activeScene()->CreateObject("Loose");
  Shape(loose, {0, 0}, {1, 1});
  EXPECT_FALSE(engine::ScreenRect(loose)) << "outside any canvas";
}

TEST(UiHitTest, ATouchOnAButtonsScreenPointPressesIt) {
  engine::testing::TestRun t;
  auto layout = Build(t);
  int clicks = 0;
  layout.button->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
  // The centre of the button. Press and lift each get a frame of their own, as the UI learns of
  // touches when a frame runs.
  t->input().BeginTouch(0, {270, 1200});
  t.Frames(1);
  t->input().EndTouch(0);
  t.Frames(1);
  EXPECT_EQ(clicks, 1);
  t->input().BeginTouch(0, {270, 500});  // beside it
  t.Frames(1);
  t->input().EndTouch(0);
  t.Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST(AspectRatioFitterTest, EachModeKeepsTheRatio) {
  struct Case {
    engine::AspectMode mode;
    Vector2 expected;
  };
  // With a ratio of 2, a parent 1920 wide allows a height of 960, which fits into 1080. To cover
  // the parent, the height 1080 sets the width instead: 2160. The two modes that follow one side
  // start from the own size, 400 by 400, and ignore the parent.
  const Vector2 size{400, 400}, parent{1920, 1080};
  const Case cases[] = {
      {engine::AspectMode::None, {400, 400}},
      {engine::AspectMode::WidthControlsHeight, {400, 200}},
      {engine::AspectMode::HeightControlsWidth, {800, 400}},
      {engine::AspectMode::FitInParent, {1920, 960}},
      {engine::AspectMode::EnvelopeParent, {2160, 1080}},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::AspectRatioFitter::Fitted(c.mode, 2, size, parent), c.expected);
}

TEST(AspectRatioFitterTest, ARatioThatIsNoRatioIsRefused) {
  engine::testing::TestRun t;
  auto& fit = t->activeScene()->CreateObject("Picture").AddComponent<engine::AspectRatioFitter>();
  // A good ratio first, so that a refusal shows as this value staying. NaN needs a case of its own
  // because every ordered comparison with it is false.
  fit.SetAspectRatio(1.5f);
  for (float bad : {0.f, -1.f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    fit.SetAspectRatio(bad);
    EXPECT_EQ(fit.aspectRatio(), 1.5f);
  }
}

TEST(AudioTime, ASetTimeStaysWithinTheClip) {
  struct Case {
    double set;
    double expected;  // then read back
    bool playing;
  };
  // The clip is 10 long and the source stands at 2 beforehand. A negative time becomes 0 and plays
  // on, 25 ends the playing and rewinds to 0, and NaN is ignored, leaving the 2.
  const Case cases[] = {{4, 4, true}, {-3, 0, true}, {25, 0, false}, {std::nan(""), 2, true}};
  for (const auto& c : cases) {
    engine::testing::TestRun t;
    auto& source = t->activeScene()->CreateObject("Source").AddComponent<engine::AudioSource>();
    source.clip = engine::MakeClip("Sound", 10);
    source.Play();
    source.SetTime(2);
    source.SetTime(c.set);
    EXPECT_NEAR(source.time(), c.expected, 1e-9);
    EXPECT_EQ(source.isPlaying(), c.playing) << "past the end it has played out";
  }
}

struct VideoFixture {
  engine::testing::TestRun t;
  engine::VideoPlayer* player;
  std::vector<double> ends;
  // The prepare time may be empty, which stands for a clip that does not become ready. The
  // listener keeps this fixture's address, so a fixture must not be copied or moved.
  explicit VideoFixture(std::optional<double> prepare, double length = 5) {
    player = &t->activeScene()->CreateObject("Video").AddComponent<engine::VideoPlayer>();
    player->clip = engine::MakeVideoClip("Clip", length, prepare);
    player->AddLoopPointReached([this](engine::VideoPlayer&) { ends.push_back(t->clock().realtimeSinceStartup); });
    t.Frames(1);
  }
};

TEST(VideoPlayerTest, PreparesInTheClipsTimeThenPlaysToItsEndOnce) {
  VideoFixture v(0.5);
  EXPECT_FALSE(v.player->texture());
  v.player->Prepare();
  // 0.4 of the 0.5 seconds have gone by here, and 0.6 after the second wait.
  v.t.Wait(0.4);
  EXPECT_FALSE(v.player->isPrepared());
  v.t.Wait(0.2);
  ASSERT_TRUE(v.player->isPrepared());
  ASSERT_TRUE(v.player->texture());
  v.player->Play();
  v.t.Wait(2);
  EXPECT_NEAR(v.player->time(), 2, 0.05);
  v.player->Pause();
  // Twice the clip's length: if the pause let time run on, the end would be reported here.
  v.t.Wait(10);
  EXPECT_TRUE(v.ends.empty());
  v.player->Play();
  // From 2, four more seconds pass the end at 5. One report and a stopped player show that it does
  // not loop.
  v.t.Wait(4);
  EXPECT_EQ(v.ends.size(), 1u);
  EXPECT_FALSE(v.player->isPlaying());
  v.player->Play();  // after the end: from 0 again
  v.t.Frames(1);
  EXPECT_LT(v.player->time(), 0.1);
  EXPECT_TRUE(v.player->isPlaying());
}

TEST(VideoPlayerTest, ANeverPreparedClipNeverPlaysAndPositionsStayInTheClip) {
  VideoFixture never(std::nullopt);
  // Play on an unprepared clip waits for it, and isPlaying stays false during that wait.
  never.player->Play();
  never.t.Wait(3);
  EXPECT_FALSE(never.player->isPrepared());
  EXPECT_FALSE(never.player->isPlaying());

  VideoFixture v(0);
  // Without a call to Prepare: Play prepares the clip itself, here in no time.
  v.player->Play();
  v.t.Frames(2);
  v.player->SetTime(-10);
  EXPECT_EQ(v.player->time(), 0);
  // Clamped to the length, 5 by default in the fixture. The end is then reported once, just as if
  // the clip had played there.
  v.player->SetTime(50);
  EXPECT_EQ(v.player->time(), 5);
  v.t.Frames(1);
  EXPECT_EQ(v.ends.size(), 1u) << "a skip to the end ends the clip";
  // Stop drops the preparation as well as the position, unlike Pause, after which Play carries on
  // from the same place.
  v.player->Stop();
  EXPECT_EQ(v.player->time(), 0);
  EXPECT_FALSE(v.player->isPrepared());
}

}  // namespace
