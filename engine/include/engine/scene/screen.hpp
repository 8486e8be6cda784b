#pragma once
#include <string_view>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

std::string_view OrientationName(ScreenOrientation o);  // "portrait", "landscape-left", "auto", ...

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// The pixel size follows the orientation, as a phone turned on its side swaps its sides. An
// auto-rotating screen on a device held upright stays portrait.
struct Screen {
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = SleepTimeout::SystemSetting;
  int portraitWidth = 1080;
  int portraitHeight = 1920;

  bool landscape() const;
  int width() const { return landscape() ? portraitHeight : portraitWidth; }
  int height() const { return landscape() ? portraitWidth : portraitHeight; }
};

}  // namespace engine
