// What a model item's scene carries beside its model and viewer, built as the zones build it:
// the controls that fade when idle (and the graphic they keep), the model's fingers with or
// without a marker by the scene's form, and the help that closes itself.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "activities/placement/item_content.hpp"
#include "activities/placement/item_scene.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "platform/ar_planes.hpp"
#include "zones/auto_hide_ui.hpp"
#include "zones/item_scene_ui.hpp"
#include "zones/touch_controller.hpp"
#include "zones/tutorial_manager.hpp"

namespace {

class ItemSceneControlsTest : public ::testing::Test {
 protected:
  void Build(bool ar) {
    auto& root = t->CreateObject("WildAnimalsV1_elephant");
    placement::BuildItemScene(root, *placement::FindItem("elephant"), ar);
    zones::AddItemSceneControls(root, ar);
    // Lets the new components run once before a test reads them.
    t.Frames(1);
  }

  // Looks up a path below the elephant's root, inactive children included, and throws with the
  // path in the message, so a missing control fails its test by name.
  engine::GameObject& At(const std::string& path) {
    auto* found = t->Find("WildAnimalsV1_elephant")->transform().Find(path);
    if (!found) throw std::invalid_argument("no " + path);
    return found->gameObject();
  }

  engine::Graphic& ButtonFace(const std::string& path) { return *At(path).GetComponent<engine::Image>(); }

  // Declared before `t`, so the AR world is reset before the run is built and again after the run
  // is gone, as members are destroyed in reverse order.
  struct Room {
    Room() { platform::ARWorld::Reset(); }
    ~Room() { platform::ARWorld::Reset(); }
  } room;
  engine::testing::TestRun t;
};

TEST_F(ItemSceneControlsTest, TheViewersControlsFadeThreeSecondsAfterTheLastTouchAndComeBackAtTheNext) {
  Build(true);
  At("scan").SetActive(true);  // as the placement shows them
  t.Frames(1);
  auto& info = ButtonFace("scan/infoButton");
  // Stops 0.1 s short of the idle limit; the 0.2 s that follow end 0.1 s past it, so the two
  // checks bracket the moment of fading.
  t.Wait(zones::kControlsIdleSeconds - 0.1);
  EXPECT_EQ(info.color.a, 1.f);
  t.Wait(0.2);
  EXPECT_EQ(info.color.a, 0.f);
  EXPECT_FALSE(info.raycastTarget);
  EXPECT_FALSE(ButtonFace("scan/ResetButton").raycastTarget) << "every control under the group fades";
  EXPECT_TRUE(At("scan/infoButton").activeSelf()) << "a faded control stays active";

  // The checks run while the finger is still down, so it is the start of the touch that brings the
  // controls back, not its release.
  t->input().BeginTouch(0, {540, 960});
  t.Frames(1);
  EXPECT_EQ(info.color.a, 1.f);
  EXPECT_TRUE(info.raycastTarget);
  t->input().EndTouch(0);
  t.Frames(1);
}

TEST_F(ItemSceneControlsTest, TheModelMustBeTappedInARAndIsAlwaysSelectedWithout) {
  struct Case {
    bool ar;
    bool marked;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.ar ? "AR" : "non-AR");
    Build(c.ar);
    auto* fingers = At("dropObject/resetObject0").GetComponent<TouchController>();
    ASSERT_NE(fingers, nullptr);
    // With a marker the model starts unselected and the marker hidden; without one there is
    // nothing to tap for, so selectedMode is on from the start.
    EXPECT_EQ(static_cast<bool>(fingers->SelectObject), c.marked);
    EXPECT_EQ(fingers->selectedMode, !c.marked);
    if (c.marked) {
      EXPECT_FALSE(fingers->SelectObject->activeSelf());
    }
    // Both passes use the same root name, so the first model must be gone before At looks up the
    // second.
    t->Destroy(*t->Find("WildAnimalsV1_elephant"));
    t.Frames(1);
  }
}

TEST_F(ItemSceneControlsTest, TheHelpShowsItsFirstOfThreePagesAndItsCloseButtonHidesIt) {
  Build(true);
  auto* help = At("tutorial").GetComponent<TutorialManager>();
  // Pages count from 0, so with three of them pages2 below is the last.
  ASSERT_EQ(help->pages.size(), static_cast<std::size_t>(zones::kTutorialPages));
  EXPECT_TRUE(At("tutorial/pages0").activeSelf());
  EXPECT_FALSE(At("tutorial/pages1").activeSelf());
  EXPECT_FALSE(At("tutorial/prevButton").activeSelf());
  EXPECT_FALSE(At("tutorial/pages2/pageText").GetComponent<engine::Text>()->text.empty());
  At("tutorial/CloseButton").GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(At("tutorial").activeSelf());
}

}  // namespace
