// The placers as an item scene runs them: planes and the camera pose from the room, touches on
// the screen, frames on the simulated clock.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/placement/brakko_object_handler.hpp"
#include "activities/placement/simple_object_handler.hpp"
#include "activities/placement/tap_to_drop.hpp"
#include "placement_fixture.hpp"
#include "shell/data_tracking.hpp"

namespace {

using placementtest::PlacementScene;

// Runs the placers through simulated planes, camera poses, touches and frames, then checks the
// model, the marker and the search flag. PlacementScene empties the shared AR world when it is
// built and again when it goes, so a test sets the camera and floor after creating it. Frames have
// to pass between laying a floor and touching, because a touch counts when a plane is already
// seen. Tables drive the touch, facing and variant checks. The helper here gives the heading in
// degrees: a forward of (1, 0, 0) yields atan2(1, 0), which is 90.
float YawOf(const engine::Transform& t) {
  const engine::Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// Whether a touch places, by when the plane appears and how the fingers go down.
struct TouchCase {
  const char* name;
  bool planeFirst;      // the plane is seen before the finger touches down
  bool secondFinger;    // the placing touch is a second finger while the first stays down
  bool placedBefore;    // a model already stands (placing is off)
  bool places;
};

const TouchCase kTouchCases[] = {
    {"a new touch over a plane places", true, false, false, true},
    {"a touch before any plane does nothing, then or later", false, false, false, false},
    {"a second finger while the first stays down does not place", true, true, false, false},
    {"once placed, a new touch does not move the model", true, false, true, false},
};

TEST(TapToDropPlacement, ATouchPlacesOnlyWhenItBeginsOverAPlaneWhileSearching) {
  for (const auto& c : kTouchCases) {
    SCOPED_TRACE(c.name);
    PlacementScene s;
    auto& placer = s.AddPlacer<TapToDropJurassic>();
    PlacementScene::CameraAt(0, 30);
    // With no plane yet this touch places nothing, and it is not lifted, so the later touch by
    // finger 1 begins while another is down.
    if (c.secondFinger) s.Touch(0);  // down before any plane, and held
    if (c.planeFirst) PlacementScene::Floor();
    s.t.Frames(2);
    if (c.placedBefore) {
      s.Tap();
      // Moved to a spot no tap can give: from 1.5 m up and 30 degrees down, the screen's centre
      // meets the floor near z 2.6. A second placement would overwrite the nines.
      s.drop->transform().SetPosition({9, 9, 9});
    }
    s.Touch(c.secondFinger ? 1 : 0);
    // The floor arrives while the finger is still held, and three frames pass to show that an old
    // touch does not place late.
    if (!c.planeFirst) {
      PlacementScene::Floor();
      s.t.Frames(3);
    }
    // Both conditions are needed: a model not yet placed is inactive, and one placed earlier still
    // stands at the nines.
    const bool atNewSpot = s.drop->activeSelf() && !(s.drop->transform().position() == engine::Vector3{9, 9, 9});
    EXPECT_EQ(atNewSpot, c.places);
    // The flag is true while searching, so it has to be off whether this touch placed the model or
    // the earlier tap did.
    EXPECT_EQ(placer.placePlacement, !(c.places || c.placedBefore));
  }
}

// The model stands upright, turned only about the vertical, the way the camera looks.
struct FacingCase {
  const char* name;
  float yaw, pitch, tilt;
  float wantYaw;
};

// The second row tilts the floor by 15 degrees, which must not lean the model. In the third, the
// flat part of the camera's forward is just cos 89, about 0.017 long, yet still has to give the
// heading.
const FacingCase kFacingCases[] = {
    {"looking ahead and down", 30, 20, 0, 30},
    {"on a tilted plane", -60, 40, 15, -60},
    {"turned and looking almost straight down", 120, 89, 0, 120},
};

TEST(TapToDropPlacement, TheModelStandsUprightFacingTheCamerasYaw) {
  for (const auto& c : kFacingCases) {
    SCOPED_TRACE(c.name);
    PlacementScene s;
    s.AddPlacer<TapToDropUniverse>();
    PlacementScene::CameraAt(c.yaw, c.pitch);
    PlacementScene::Floor(c.tilt);
    s.t.Frames(2);
    s.Tap();
    ASSERT_TRUE(s.drop->activeSelf());
    // The y of the up vector is the cosine of the lean: a model that took over a 15 degree tilt
    // would give about 0.966.
    EXPECT_NEAR(s.drop->transform().up().y, 1, 1e-4);
    EXPECT_NEAR(YawOf(s.drop->transform()), c.wantYaw, 0.01);
  }
}

// A camera looking straight down has no flat forward: the marker keeps its last turn.
TEST(TapToDropPlacement, ACameraLookingStraightDownKeepsTheLastTurn) {
  PlacementScene s;
  s.AddPlacer<TapToDropUniverse>();
  PlacementScene::CameraAt(45, 30);
  PlacementScene::Floor();
  s.t.Frames(2);
  PlacementScene::CameraAt(45, 90);
  s.t.Frames(2);
  const auto& marker = s.marker->transform();
  EXPECT_NEAR(marker.position().x, 0, 1e-3) << "the marker follows the plane under the centre";
  EXPECT_NEAR(YawOf(marker), 45, 0.01);
  // Dividing by a flat forward of zero length would put NaN into the rotation, so all four
  // components are looked at.
  for (float value : {marker.rotation().x, marker.rotation().y, marker.rotation().z, marker.rotation().w})
    EXPECT_FALSE(std::isnan(value));
}

TEST(TapToDropPlacement, AfterPlacementTheMarkerStaysHiddenEvenWhenThePlaneChanges) {
  PlacementScene s;
  s.AddPlacer<TapToDropJurassic>();
  PlacementScene::CameraAt(0, 30);
  PlacementScene::Floor();
  s.t.Frames(2);
  s.Tap();
  // The same floor with a new tilt is a change that a placer still searching would follow with its
  // marker.
  PlacementScene::Floor(10);
  s.t.Frames(3);
  EXPECT_FALSE(s.marker->activeSelf());
}

// A plane removed while the marker shows: the marker stays where it was last, and a touch
// places nothing.
TEST(TapToDropPlacement, APlaneLostWhileTheMarkerShowsLeavesTheMarkerAndPlacesNothing) {
  PlacementScene s;
  s.AddPlacer<TapToDropJurassic>();
  PlacementScene::CameraAt(0, 30);
  PlacementScene::Floor();
  s.t.Frames(2);
  // A copy, so it keeps the old position if the marker moves afterwards.
  const auto shownAt = s.marker->transform().position();
  // Asserted because the checks below mean nothing while the floor is still there.
  ASSERT_TRUE(platform::ARWorld::RemovePlane("floor"));
  s.t.Frames(2);
  s.Tap();
  EXPECT_TRUE(s.marker->activeSelf());
  EXPECT_TRUE(s.marker->transform().position() == shownAt);
  EXPECT_FALSE(s.drop->activeSelf());
}

// What each placer does at start, at placement and at reset.
struct VariantCase {
  const char* className;
  bool tellsSimpleViewer;
  bool tellsHeroViewer;
  bool reportsPlacement;   // tracking event 55 once per scene
  bool clearsAnimAudio;
  bool startsAtOrigin;
};

// TapToDropActivity stands apart: it alone moves the model to the origin at start, and it alone
// keeps the animation clip at reset. TapToDrop is the one that reports its placement.
const VariantCase kVariantCases[] = {
    {"TapToDrop", true, false, true, true, false},
    {"TapToDropActivity", false, false, false, false, true},
    {"TapToDropBrakko", false, true, false, true, false},
    {"TapToDropJS", true, false, false, true, false},
    {"TapToDropJurassic", false, false, false, true, false},
    {"TapToDropUniverse", false, false, false, true, false},
};

// A name that matches none of the tests falls through to TapToDropUniverse; in the variants test
// the class name check catches such a row. The reference points into the scene, so it must not
// outlive s.
placement::PlacerCore& AddNamed(PlacementScene& s, std::string_view name) {
  if (name == "TapToDrop") return s.AddPlacer<TapToDrop>();
  if (name == "TapToDropActivity") return s.AddPlacer<TapToDropActivity>();
  if (name == "TapToDropBrakko") return s.AddPlacer<TapToDropBrakko>();
  if (name == "TapToDropJS") return s.AddPlacer<TapToDropJS>();
  if (name == "TapToDropJurassic") return s.AddPlacer<TapToDropJurassic>();
  return s.AddPlacer<TapToDropUniverse>();
}

TEST(TapToDropVariants, EachPlacerTellsReportsAndResetsAsItsRowSays) {
  for (const auto& c : kVariantCases) {
    SCOPED_TRACE(c.className);
    PlacementScene s;
    // Away from the origin, so that finding the model at zero proves the placer moved it.
    s.drop->transform().SetPosition({5, 5, 5});
    // Both viewers stand in every variant's scene, so a placer that told the wrong one would be
    // noticed.
    auto& simple = s.Make("SimpleObjectHandler").AddComponent<SimpleObjectHandler>();
    simple.objectNames = {"Elephant"};
    simple.infoText = {"About the elephant"};
    simple.infoTitle = &s.Make("infoTitle").AddComponent<engine::Text>();
    auto& hero = s.Make("BrakkoObjectHandler").AddComponent<BrakkoObjectHandler>();
    hero.objectNames = {"Taj"};
    hero.infoText = {"About the Taj"};
    hero.infoTitle = &s.Make("heroTitle").AddComponent<engine::Text>();
    s.Make("DataTracking").AddComponent<DataTracking>();
    auto& placer = AddNamed(s, c.className);
    EXPECT_EQ(placer.Class().name, c.className);
    s.t.Frames(1);
    EXPECT_EQ(s.drop->transform().position() == engine::Vector3{}, c.startsAtOrigin);
    EXPECT_FALSE(s.drop->activeSelf());
    EXPECT_TRUE(s.noScan->activeSelf());
    EXPECT_FALSE(s.scan->activeSelf());

    PlacementScene::CameraAt(0, 30);
    PlacementScene::Floor();
    s.t.Frames(2);
    s.Tap();
    EXPECT_TRUE(s.drop->activeSelf());
    EXPECT_EQ(simple.isScanned, c.tellsSimpleViewer);
    // Being told is not the same as showing the title: TapToDropJS marks the viewer as scanned but
    // leaves the title without the object's name.
    EXPECT_EQ(simple.infoTitle->text == "Elephant", c.tellsSimpleViewer && std::string_view(c.className) == "TapToDrop");
    EXPECT_EQ(hero.isScanned, c.tellsHeroViewer);
    EXPECT_EQ(hero.infoTitle->text == "Taj", c.tellsHeroViewer);
    EXPECT_EQ(s.t->prefs().GetInt("Cohort3Key"), 1) << "every placer counts the device's first placement";

    // The checks right after this run without a frame in between, so the reset has to bring back
    // the search and the marker within the call.
    placer.ResetObject();
    EXPECT_TRUE(placer.placePlacement);
    EXPECT_FALSE(s.drop->activeSelf());
    EXPECT_TRUE(s.marker->activeSelf());
    // The fixture gave the source a clip, so a null here means the placer removed it.
    EXPECT_EQ(s.anim->clip == nullptr, c.clearsAnimAudio);
    s.t.Frames(1);
    s.Tap();
    EXPECT_TRUE(s.drop->activeSelf()) << "placed again after the reset";
    // Two placements have happened by now, so a placer that reported each one would count 2; the
    // other rows must count 0.
    EXPECT_EQ(placementtest::CountLogged(s.t, "Data Capture: 055"), c.reportsPlacement ? 1 : 0)
        << "one report per scene lifetime, whatever the resets";
  }
}

TEST(TapToDropVariants, TheActivityPlacerSearchesAgainWhenItsObjectIsEnabledAgain) {
  PlacementScene s;
  auto& placer = s.AddPlacer<TapToDropActivity>();
  PlacementScene::CameraAt(0, 30);
  PlacementScene::Floor();
  s.t.Frames(2);
  s.Tap();
  ASSERT_TRUE(s.drop->activeSelf());
  // No frame follows the switch off and on, so the reset has to come from the enabling itself and
  // not from a later update.
  placer.gameObject().SetActive(false);
  placer.gameObject().SetActive(true);
  EXPECT_TRUE(placer.placePlacement);
  EXPECT_FALSE(s.drop->activeSelf());
  EXPECT_TRUE(s.drop->transform().position() == engine::Vector3{});
  EXPECT_TRUE(s.noScan->activeSelf());
  EXPECT_FALSE(s.scan->activeSelf());
}

// A scene that lacks its viewer: an error line, and the model is placed all the same.
TEST(TapToDropBadInput, PlacingWithoutAViewerIsAnErrorLineNotACrash) {
  // These are the three placers whose variant rows tell a viewer; the rest have none to miss.
  for (const char* name : {"TapToDrop", "TapToDropBrakko", "TapToDropJS"}) {
    SCOPED_TRACE(name);
    PlacementScene s;
    AddNamed(s, name);
    PlacementScene::CameraAt(0, 30);
    PlacementScene::Floor();
    s.t.Frames(2);
    s.Tap();
    EXPECT_TRUE(s.drop->activeSelf());
    // The colon after the name matters in a substring search: without it, a line from TapToDropJS
    // would also satisfy TapToDrop.
    EXPECT_TRUE(placementtest::LoggedPart(s.t, std::string(name) + ": no "));
  }
}

}  // namespace
