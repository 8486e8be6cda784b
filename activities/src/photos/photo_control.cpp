/*
 * Photographs the screen without its interface, then saves and shares the picture. ShootAndShare
 * hides the interface, waits for the end of the frame, captures, writes a temporary file and shows
 * the interface again; gallery and share sheet follow in the ParentLock callback. The permission,
 * reporting and capture steps are methods of their own, which TakeScreenshot also combines into a
 * flow that keeps the photo.
 */
#include "activities/photos/photo_control.hpp"

#include <filesystem>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/media/texture2d.hpp"
#include "platform/permissions.hpp"
#include "platform/sharing.hpp"
#include "settings/app_settings.hpp"
#include "shell/branch_events.hpp"
#include "shell/data_tracking.hpp"
#include "shell/one_signal_event_tracking.hpp"
#include "shell/parent_lock.hpp"
#include "shell/stage_manager.hpp"

namespace ProofOfConcept {

namespace {

constexpr int kPhotoCohort = 3;
constexpr const char* kStoragePermissions[] = {"android.permission.WRITE_EXTERNAL_STORAGE",
                                               "android.permission.READ_EXTERNAL_STORAGE"};

// Reports made while no StageManager is live carry stage 0.
int StageNo() {
  auto* stage = StageManager::instance->Get();
  return stage ? stage->stageNo : 0;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

void SaveToGallery(const std::vector<std::uint8_t>& png) {
  platform::Gallery::SaveImageToGallery(png, std::string(kGalleryAlbum), std::string(kGalleryFile),
                                        [](const platform::GallerySaveResult& result) {
                                          engine::Log("Media save result: " + BoolText(result.success) + " " + result.path);
                                          engine::Log("Permission result: " + result.permission);
                                        });
}

}  // namespace

void PhotoControl::Start() {
  if (auto* tagging = OneSignalEventTracking::instance->Get()) tagging->SendOSEvent(kPhotoCohort);
}

void PhotoControl::CheckStoragePermission() {
  // Asks for each permission that is missing; the answer is not looked at here, so the caller goes
  // on in either case.
  for (const char* permission : kStoragePermissions) {
    if (platform::Permission::HasUserAuthorizedPermission(permission)) {
      engine::Log("HAS PERMISSION");
      continue;
    }
    engine::Log("NO PERMISSION");
    platform::Permission::RequestUserPermission(permission);
  }
}

// The tracking data goes out for every report, the photo event only when photoClicked is true.
// Either is skipped when its receiver is not live.
void PhotoControl::Report(int eid, bool photoClicked) {
  const int stage = StageNo();
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(stage, eid);
  if (!photoClicked) return;
  if (auto* branch = BranchEvents::instance->Get()) branch->PhotoClickedEvent(stage);
}

void PhotoControl::HideInterface() {
  if (UI) UI->alpha = 0;
  for (auto& logo : ScreenshotLogo)
    if (logo) logo->SetActive(true);
}

void PhotoControl::ShowInterface() {
  if (UI) UI->alpha = 1;
  for (auto& logo : ScreenshotLogo)
    if (logo) logo->SetActive(false);
}

std::vector<std::uint8_t> PhotoControl::CaptureScreen() {
  // Call this after HideInterface and a wait for EndOfFrame, or the pixels may still show the
  // interface. RGB24 stores no alpha.
  const auto& screen = engine::run().screen();
  engine::Texture2D shot(screen.width(), screen.height(), engine::TextureFormat::RGB24, false);
  shot.ReadPixels({0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())}, 0, 0);
  shot.Apply();
  return engine::EncodeToPNG(shot);
}

void PhotoControl::ShowPhotoNote() {
  // A second photo restarts the note's time; the earlier routine would otherwise hide the panel
  // too soon.
  if (note_.Running()) StopCoroutine(note_);
  note_ = StartCoroutine(WarningMsg());
}

engine::Routine PhotoControl::WarningMsg() {
  if (photoPanel) photoPanel->SetActive(true);
  co_await engine::WaitSeconds{kPhotoNoteSeconds};
  if (photoPanel) photoPanel->SetActive(false);
}

engine::Routine PhotoControl::ShootAndShare(bool toGallery) {
  HideInterface();
  co_await engine::EndOfFrame{};
  auto png = CaptureScreen();
  const auto shared = engine::run().folders().temporary / std::string(kSharedFile);
  std::error_code error;
  // The error is not read: if the folder cannot be made, the write below fails and is logged.
  std::filesystem::create_directories(shared.parent_path(), error);
  if (!engine::ReplaceFileAtomically(shared, png)) engine::LogWarning("The photo cannot be written to " + shared.string());
  // Comes after the capture, so the note is not in the photo.
  ShowPhotoNote();
  ShowInterface();
  // The photo leaves the device only once a grown-up has answered the gate.
  ParentLock::Ask([png = std::move(png), toGallery, file = shared.string()] {
    // The callback holds the image bytes and the path by value, because it may run after this
    // routine has ended.
    if (toGallery) SaveToGallery(png);
    platform::ShareSheet::Share({file, std::string(kShareSubject), std::string(kShareText), AppSettings::Current().shareLink});
  });
}

}  // namespace ProofOfConcept
