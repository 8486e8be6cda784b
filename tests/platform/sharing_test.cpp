#include "platform/sharing.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"

namespace {

class Sharing : public ::testing::Test {
 protected:
  void SetUp() override { platform::device() = {}; }
  void TearDown() override { platform::device() = {}; }
};

TEST_F(Sharing, TheGalleryAnswersOnALaterFrameAsTheDeviceSays) {
  struct Case {
    platform::GalleryAnswer answer;
    bool success;
    std::string path, permission;
  };
  // Success and permission are separate: a save can fail with the permission granted. Only a
  // successful save carries a path, built from the album and file name passed in.
  const Case cases[] = {
      {platform::GalleryAnswer::Ok, true, "/storage/emulated/0/Pictures/CORVANE/Image.png", "Granted"},
      {platform::GalleryAnswer::Fail, false, "", "Granted"},
      {platform::GalleryAnswer::Denied, false, "", "Denied"},
  };
  for (const auto& c : cases) {
    platform::device().galleryAnswer = c.answer;
    engine::testing::TestRun t;
    std::optional<platform::GallerySaveResult> heard;
    platform::Gallery::SaveImageToGallery({1, 2, 3}, "CORVANE", "Image.png", [&](platform::GallerySaveResult r) { heard = r; });
    ASSERT_EQ(platform::ShareRecords().size(), 1u);
    EXPECT_EQ(platform::ShareRecords()[0].kind, "gallery");
    // The record is already there, but the callback must not have run inside the call.
    EXPECT_FALSE(heard);
    t.Frames(2);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->success, c.success);
    EXPECT_EQ(heard->path, c.path);
    EXPECT_EQ(heard->permission, c.permission);
  }
}

TEST_F(Sharing, SheetAndSendRecordEveryFieldAndTheRecordStartsAnewEachRun) {
  {
    // The inner scope ends this run before the next one is created.
    engine::testing::TestRun t;
    platform::ShareSheet::Share({"/tmp/shared img.png", "Subject", "Text", "https://link"});
    platform::SendIntent::Send({"image/png", "Picture Share", "Text", "content:///data/Image.png"});
    const auto& r = platform::ShareRecords();
    ASSERT_EQ(r.size(), 2u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(r[0].kind, "sheet");
    EXPECT_EQ(r[0].fields, (Fields{{"file", "/tmp/shared img.png"}, {"subject", "Subject"}, {"text", "Text"}, {"link", "https://link"}}));
    EXPECT_EQ(r[1].kind, "send");
    // The file comes last here but first in the sheet's fields, and the comparison depends on that
    // order.
    EXPECT_EQ(r[1].fields, (Fields{{"type", "image/png"}, {"subject", "Picture Share"}, {"text", "Text"}, {"file", "content:///data/Image.png"}}));
  }
  engine::testing::TestRun next;
  EXPECT_TRUE(platform::ShareRecords().empty());
}

}  // namespace
