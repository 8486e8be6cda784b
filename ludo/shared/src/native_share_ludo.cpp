/*
 * Hands texts and screenshots to the app's sharing callbacks, which are looked up in AppServices
 * at the moment of sharing. A screenshot goes the longer way: the old file is removed, a capture
 * is requested, and a coroutine polls until the new file exists before it shares the path.
 */
#include "ludo/native_share_ludo.hpp"

#include <filesystem>

#include "engine/core/run.hpp"
#include "engine/render/display.hpp"
#include "ludo/app_services.hpp"

namespace ludomultiplayer {

void NativeShareLudo::Share(const std::string& text, const std::string& subject) {
  // A child never shares alone: without the app's gate nothing is shared.
  if (AppServices().shareBehindGate) AppServices().shareBehindGate(text, subject);
  else engine::run().LogWarning("Ludo share without the parental gate refused");
}

void NativeShareLudo::Share(const std::string& shareText, const std::string& imagePath, const std::string& /*url*/,
                            const std::string& subject) {
  // Checked before either branch, since calling an empty std::function would throw.
  if (!AppServices().sendBehindGate) {
    engine::run().LogWarning("Ludo share without the parental gate refused");
    return;
  }
  // The image path decides the kind: without one the text goes out as plain text, with one as a
  // PNG under a file address.
  if (imagePath.empty()) AppServices().sendBehindGate("text/plain", shareText, subject, "");
  else AppServices().sendBehindGate("image/png", shareText, subject, "file://" + imagePath);
}

void NativeShareLudo::ShareScreenshotWithText(const std::string& text) {
  const auto path = engine::run().folders().data / ScreenshotName;
  std::error_code ignored;
  // The old picture must go before the capture, or DelayedShare would find it at once and share
  // the previous screenshot.
  std::filesystem::remove(path, ignored);
  engine::ScreenCapture::CaptureScreenshot(ScreenshotName);
  engine::Log("Screenshot path: " + path.string() + " Text: " + text);
  StartCoroutine(DelayedShare(text, path.string()));
}

// Both strings are taken by value because the coroutine outlives the call that started it.
engine::Routine NativeShareLudo::DelayedShare(std::string text, std::string path) {
  engine::Log("Delay share");
  while (!std::filesystem::exists(path)) co_await engine::WaitSeconds(kFileCheckSeconds);
  Share(text, path, "", "");
}

}  // namespace ludomultiplayer
