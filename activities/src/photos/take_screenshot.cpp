/*
 * Offers three photo actions on top of PhotoControl: Take keeps the picture in the data folder,
 * TakeKestovar passes it to the gallery and the share sheet, and ShareSS sends the kept one. Keep
 * and Send are linked by path, which Keep sets after a successful write.
 */
#include "activities/photos/take_screenshot.hpp"

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "platform/services.hpp"
#include "platform/sharing.hpp"
#include "shell/parent_lock.hpp"

namespace ProofOfConcept {

namespace {

constexpr int kTakeEid = 3;
constexpr int kTakeKestovarEid = 48;
constexpr const char* kKeptFile = "Image.png";  // in the data folder

}  // namespace

void TakeScreenshot::Take() {
  CheckStoragePermission();
  Report(kTakeEid, true);
  StartCoroutine(Keep());
}

void TakeScreenshot::TakeKestovar() {
  CheckStoragePermission();
  Report(kTakeKestovarEid, true);
  StartCoroutine(ShootAndShare(true));
}

void TakeScreenshot::ShareSS() { StartCoroutine(Send()); }

engine::Routine TakeScreenshot::Keep() {
  platform::Analytics::LogEvent("TakeScreenshot", {{"TakeScreenshot", "TakeScreenshotSuccess"}});
  HideInterface();
  // The frame has to be drawn without the interface before CaptureScreen reads it.
  co_await engine::EndOfFrame{};
  const auto png = CaptureScreen();
  const auto file = *engine::ResolveInside(engine::run().folders().data, kKeptFile);
  // A failed write leaves path alone, so it stays empty or still names the photo kept before.
  if (engine::ReplaceFileAtomically(file, png)) path = file.string();
  else engine::LogWarning("The photo cannot be written to " + file.string());
  ShowPhotoNote();
  ShowInterface();
}

engine::Routine TakeScreenshot::Send() {
  engine::Log(path);
  // Nothing kept yet: there is no photo to send.
  if (path.empty()) co_return;
  ParentLock::Ask([file = "content://" + path] {
    platform::SendIntent::Send({"image/png", "Picture Share", std::string("Text To share") + "Test Link", file});
  });
  co_return;
}

}  // namespace ProofOfConcept
