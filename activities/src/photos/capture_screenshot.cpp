/*
 * Takes a screenshot with the interface hidden and brings the interface back afterwards.
 * ShareScreenshotWithText switches the visible objects, asks for the capture and starts
 * delayedShare, which polls until the file exists or kGiveUpSeconds have passed and then calls
 * Restore.
 */
#include "activities/photos/capture_screenshot.hpp"

#include <filesystem>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/render/display.hpp"

void CaptureScreenshot::ShareScreenshotWithText(std::string /*text*/) {
  const auto file = engine::ResolveInside(engine::run().folders().data, ScreenshotName);
  std::error_code error;
  // An old capture under the same name would end the wait at once, before the new one is written.
  if (file) std::filesystem::remove(*file, error);
  for (auto& group : cgUIs)
    if (group) group->alpha = 0;
  for (auto& object : showNow)
    if (object) object->SetActive(true);
  engine::ScreenCapture::CaptureScreenshot(ScreenshotName);
  StartCoroutine(delayedShare(file ? file->string() : std::string()));
}

engine::Routine CaptureScreenshot::delayedShare(std::string file) {
  const double started = engine::time().realtimeSinceStartup;
  std::error_code error;
  // An empty path, from a name that did not resolve, never counts as arrived, so that wait runs to
  // the time limit.
  while (file.empty() || !std::filesystem::exists(file, error)) {
    // A capture that never lands must not leave the interface hidden for good.
    if (engine::time().realtimeSinceStartup - started >= kGiveUpSeconds) {
      engine::LogError("The screen capture " + ScreenshotName + " did not arrive; the interface is back");
      break;
    }
    co_await engine::WaitRealtime{kPollSeconds};
  }
  Restore();
}

void CaptureScreenshot::Restore() {
  for (auto& object : showNow)
    if (object) object->SetActive(false);
  for (auto& group : cgUIs)
    if (group) group->alpha = 1;
}
