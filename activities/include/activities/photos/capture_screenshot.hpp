#pragma once
// A plain capture of the screen to a file in the data folder, with the interface hidden until the
// file exists.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

class CaptureScreenshot : public engine::Script<CaptureScreenshot> {
 public:
  // How long the interface stays hidden waiting for the file, in unscaled seconds.
  static constexpr double kGiveUpSeconds = 2;
  static constexpr double kPollSeconds = 0.05;

  std::string ScreenshotName = "screenshot.png";
  std::vector<engine::Ref<engine::CanvasGroup>> cgUIs;
  std::vector<engine::Ref<engine::GameObject>> showNow;

  void ShareScreenshotWithText(std::string text);

  static void Describe(engine::ClassBuilder<CaptureScreenshot>& c) {
    c.Name("CaptureScreenshot").Method("ShareScreenshotWithText", &CaptureScreenshot::ShareScreenshotWithText);
  }

 private:
  engine::Routine delayedShare(std::string file);
  void Restore();
};
