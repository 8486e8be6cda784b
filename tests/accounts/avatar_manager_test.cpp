// The profile editor on a small panel of its own: the avatar area measured in screen pixels, the
// snapshot kept to the screen and written whole, and option numbers past the six refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "accounts/avatar_manager.hpp"
#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace {

// A canvas laid out for 1080 x 1920 holding the avatar area and the objects the capture changes.
struct Panel {
  // The screen size and gender are stored before the manager is created, so it starts with them.
  // The fields are filled before any frame runs.
  explicit Panel(engine::Vector2 area, int gender = 1, engine::Vector2 screen = {1080, 1920}) {
    t->screen().portraitWidth = static_cast<int>(screen.x);
    t->screen().portraitHeight = static_cast<int>(screen.y);
    t->prefs().SetInt("GenderKey", gender);
    auto& canvas = t->CreateObject("Profile");
    canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    avatar = &canvas.AddComponent<AvatarManager>();
    auto& shape = t->CreateObject("rectT").AddComponent<engine::RectShape>();
    shape.transform().SetParent(&canvas.transform());
    shape.sizeDelta = area;
    avatar->rectT = &shape;
    for (auto* field : {&avatar->mainBase, &avatar->disableTrophy, &avatar->oGBackground, &avatar->hair6Back,
                        &avatar->accessoryImageObj, &avatar->jacketImage, &avatar->jacketImageGirl}) {
      // Every part gets its own object with an Image, so a test can check the visibility of one
      // without affecting another.
      auto& object = t->CreateObject("part");
      object.AddComponent<engine::Image>();
      *field = &object;
    }
    // Six distinct names let a test tell which entry the manager picked.
    avatar->hairGirlSpriteBack = {"back1", "back2", "back3", "back4", "back5", "back6"};
    // Lets the manager start and measure the area before a test reads it.
    t.Frames(2);
  }
  std::filesystem::path snapshot() const { return t.dataFolder() / "Avatar.png"; }

  engine::testing::TestRun t;
  AvatarManager* avatar = nullptr;
};

// One square area in canvas units, the screen it is shown on and the pixel size expected for both
// sides.
struct SizeCase {
  float units;
  engine::Vector2 screen;
  int pixels;
};

TEST(AvatarManager, TheAreaIsMeasuredInScreenPixelsWithHalvesToEven) {
  // On 540 x 960 the canvas scale is one half: 601 units give 300.5, which rounds to the even 300,
  // and 603 give 301.5, which rounds to 302. At 2160 x 3840 the scale is 2, so 600 becomes 1200.
  const SizeCase cases[] = {
      {600, {1080, 1920}, 600}, {300.5f, {1080, 1920}, 300}, {301.5f, {1080, 1920}, 302},
      {299.4f, {1080, 1920}, 299}, {601, {540, 960}, 300}, {603, {540, 960}, 302}, {600, {2160, 3840}, 1200},
  };
  for (const auto& c : cases) {
    Panel panel({c.units, c.units}, 1, c.screen);
    EXPECT_EQ(panel.avatar->width, c.pixels) << c.units << " on " << c.screen.x;
    EXPECT_EQ(panel.avatar->height, c.pixels) << c.units << " on " << c.screen.x;
  }
}

// Reads the file back through the image decoder, so the tests judge what reached the disk. A
// missing file yields no bytes and fails the load check.
engine::Texture2D ReadSnapshot(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // The starting size is only a placeholder; loading replaces it with the picture's own.
  engine::Texture2D picture(1, 1);
  EXPECT_TRUE(engine::LoadImage(picture, bytes));
  return picture;
}

TEST(AvatarManager, TheSnapshotIsTheAreaOnTheScreenAndTheCaptureLookIsUndone) {
  Panel panel({600, 600});
  // The look changes within the call, but the picture is taken in the next frame. The checks
  // before and after Frames(1) pin down both halves.
  panel.avatar->CaptureDisplayPicture();
  EXPECT_TRUE(panel.avatar->oGBackground->activeSelf());
  EXPECT_FALSE(panel.avatar->mainBase->activeSelf());
  panel.t.Frames(1);
  const auto picture = ReadSnapshot(panel.snapshot());
  EXPECT_EQ(picture.width(), 600);
  // The saved picture carries no alpha channel.
  EXPECT_EQ(picture.format(), engine::TextureFormat::RGB24);
  EXPECT_FALSE(panel.avatar->oGBackground->activeSelf());
  EXPECT_TRUE(panel.avatar->mainBase->activeSelf());
  EXPECT_TRUE(panel.avatar->disableTrophy->activeSelf());
  ASSERT_TRUE(panel.avatar->last_screenshot_save);
  EXPECT_EQ(panel.avatar->last_screenshot_save->name, "Avatar");
}

TEST(AvatarManager, AnAreaPastTheScreenIsCutToIt) {
  Panel panel({600, 600});
  // The centred area spans 240 to 840; moved by 500 it spans 740 to 1340, and the screen ends at
  // 1080, which leaves 340 pixels.
  panel.avatar->rectT->anchoredPosition = {500, 0};  // the right 260 pixels lie past the edge
  panel.avatar->CaptureDisplayPicture();
  panel.t.Frames(1);
  const auto picture = ReadSnapshot(panel.snapshot());
  EXPECT_EQ(picture.width(), 340);
  EXPECT_EQ(picture.height(), 600);
  // Now the area starts at 2240, wholly off the screen. No picture is written, yet the look must
  // still be restored.
  panel.avatar->rectT->anchoredPosition = {2000, 0};
  panel.avatar->CaptureDisplayPicture();
  panel.t.Frames(1);
  EXPECT_TRUE(panel.t.Logged("AvatarManager: the avatar area is off the screen, no snapshot taken"));
  EXPECT_TRUE(panel.avatar->mainBase->activeSelf());
  EXPECT_EQ(ReadSnapshot(panel.snapshot()).width(), 340) << "the earlier snapshot stays";
}

TEST(AvatarManager, ASnapshotThatCannotBeWrittenWarnsAndStillUndoesTheCaptureLook) {
  Panel panel({600, 600});
  // A folder with something in it occupies the snapshot's name, so the file cannot be written
  // there.
  std::filesystem::create_directories(panel.snapshot() / "taken");
  panel.avatar->CaptureDisplayPicture();
  panel.t.Frames(1);
  EXPECT_TRUE(panel.t.Logged("AvatarManager: the snapshot could not be written to " + panel.snapshot().string()));
  EXPECT_TRUE(panel.avatar->mainBase->activeSelf());
  EXPECT_FALSE(panel.avatar->oGBackground->activeSelf());
  // The saved picture is remembered only after a successful write.
  EXPECT_FALSE(panel.avatar->last_screenshot_save);
}

TEST(AvatarManager, OptionsPastTheSixAreRefusedWithAWarning) {
  Panel panel({600, 600});
  using Choose = void (AvatarManager::*)(int);
  // Each setter is paired with the preference it writes and the word its warning uses, so one loop
  // covers all four.
  const std::tuple<Choose, const char*, const char*> options[] = {
      {&AvatarManager::Face, "FaceKey", "face"},
      {&AvatarManager::Hair, "HairKey", "hair"},
      {&AvatarManager::Accessory, "AccessoryKey", "accessory"},
      {&AvatarManager::Badges, "BadgesKey", "badge"}};
  for (const auto& [choose, key, what] : options) {
    // Both neighbours of the range 1 to 6, a negative and a far value. The stored choice must
    // still read 1 after each.
    for (int n : {0, 7, -1, 1000}) {
      (panel.avatar->*choose)(n);
      EXPECT_EQ(panel.t->prefs().GetInt(key), 1) << key << " " << n;
      EXPECT_TRUE(panel.t.Logged(std::string("AvatarManager: ") + what + " " + std::to_string(n) +
                                 " is not an option, ignored"));
    }
    (panel.avatar->*choose)(6);
    EXPECT_EQ(panel.t->prefs().GetInt(key), 6) << key;
  }
}

struct HairCase {
  int gender, style;
  bool back;
  const char* backPicture;  // for a girl's style
};

TEST(AvatarManager, TheBackHairLayerFollowsTheStyle) {
  // Gender 1 has back hair only with style 6. For gender 2, style n takes entry n - 1 of the list,
  // so style 4 shows "back4", while style 5 hides the layer.
  const HairCase cases[] = {{1, 1, false, ""}, {1, 5, false, ""}, {1, 6, true, ""},   {2, 1, true, "back1"},
                            {2, 4, true, "back4"}, {2, 5, false, ""}, {2, 6, true, "back6"}};
  for (const auto& c : cases) {
    Panel panel({600, 600}, c.gender);
    panel.avatar->Hair(c.style);
    EXPECT_EQ(panel.avatar->hair6Back->activeSelf(), c.back) << c.gender << " " << c.style;
    // The picture is compared only where the layer shows for a girl's style; the other rows leave
    // it blank.
    if (c.gender == 2 && c.back) {
      EXPECT_EQ(panel.avatar->hair6Back->GetComponent<engine::Image>()->sprite, c.backPicture) << c.style;
    }
  }
}

}  // namespace
