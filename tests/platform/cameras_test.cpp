// The device cameras stand-in: the profile's list, and what a camera texture reports before and
// while it plays.
#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "platform/device_camera.hpp"

namespace {

// The device profile is shared by the whole process, so it is reset on both sides of each test.
// Otherwise a list such as "none" would carry over into the next one.
class Cameras : public ::testing::Test {
 protected:
  void SetUp() override { platform::device() = {}; }
  void TearDown() override { platform::device() = {}; }
};

TEST_F(Cameras, ADeviceHasOneBackCameraOfFullHdTurnedAQuarterByDefault) {
  engine::testing::TestRun t;
  const auto cameras = platform::WebCamTexture::devices();
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_FALSE(cameras[0].isFrontFacing);
  platform::WebCamTexture camera(cameras[0].name, 1080, 1920);
  EXPECT_EQ(camera.width(), 16) << "a camera that has not opened reports a stand-in size";
  camera.Play();
  EXPECT_TRUE(camera.isPlaying());
  // The request was 1080 by 1920, but the opened camera reports its own 1920 by 1080 along with a
  // rotation of 90 degrees. The request stays readable through requestedWidth.
  EXPECT_EQ(camera.width(), 1920);
  EXPECT_EQ(camera.height(), 1080);
  EXPECT_EQ(camera.videoRotationAngle(), 90);
  EXPECT_EQ(camera.texture()->width(), 1920);
  EXPECT_EQ(camera.requestedWidth(), 1080);
  camera.Stop();
  EXPECT_EQ(camera.videoRotationAngle(), 0);
}

TEST_F(Cameras, TheNamedListsAndACameraTheDeviceDoesNotHave) {
  EXPECT_TRUE(platform::SetCameras("back front"));
  ASSERT_EQ(platform::WebCamTexture::devices().size(), 2u);
  EXPECT_TRUE(platform::WebCamTexture::devices()[1].isFrontFacing);
  // One unknown name refuses the list as a whole, so the valid "back" in it is not applied either
  // and the earlier two cameras stay.
  EXPECT_FALSE(platform::SetCameras("back side"));
  EXPECT_EQ(platform::WebCamTexture::devices().size(), 2u) << "a refused list changes nothing";
  EXPECT_FALSE(platform::SetCameras(""));
  EXPECT_TRUE(platform::SetCameras("none"));
  EXPECT_TRUE(platform::WebCamTexture::devices().empty());
  platform::WebCamTexture missing("Back Camera", 640, 480);
  // Playing a camera that the device lacks does not open one, so the width stays at the 16 of an
  // unopened camera.
  missing.Play();
  EXPECT_EQ(missing.width(), 16);
  platform::WebCamTexture byDefault;
  EXPECT_EQ(byDefault.deviceName(), "");
}

}  // namespace
