/*
 * Records what the app shares or saves and tells a listener, without sending or writing the
 * content. The share sheet and the send intent end with the record; a gallery save also works out
 * a result from the device profile and gives it to the callback through RunNextFrame.
 */
#include "platform/sharing.hpp"

#include "engine/core/static.hpp"
#include "next_frame.hpp"
#include "platform/device.hpp"

namespace platform {

namespace {

engine::Static<std::vector<ShareRecord>> record;

std::function<void(const ShareRecord&)>& Listener() {
  static std::function<void(const ShareRecord&)> listener;
  return listener;
}

void Record(ShareRecord entry) {
  record->push_back(std::move(entry));
  if (Listener()) Listener()(record->back());
}

// Where the phone's gallery keeps an album's pictures.
constexpr std::string_view kPicturesFolder = "/storage/emulated/0/Pictures/";

// The last value is the permission, separate from success: Fail is a failed save with "Granted".
// Ok with album "Ludo" and file "a.png" gives the path /storage/emulated/0/Pictures/Ludo/a.png.
GallerySaveResult Answer(GalleryAnswer answer, const std::string& album, const std::string& fileName) {
  switch (answer) {
    case GalleryAnswer::Ok: return {true, std::string(kPicturesFolder) + album + "/" + fileName, "Granted"};
    case GalleryAnswer::Fail: return {false, {}, "Granted"};
    case GalleryAnswer::Denied: break;
  }
  return {false, {}, "Denied"};
}

}  // namespace

const std::vector<ShareRecord>& ShareRecords() { return *record; }

void SetShareListener(std::function<void(const ShareRecord&)> listener) { Listener() = std::move(listener); }

void Gallery::SaveImageToGallery(const std::vector<std::uint8_t>& encoded, const std::string& album,
                                 const std::string& fileName, std::function<void(GallerySaveResult)> done) {
  // Comes before the answer, so a denied or failed save is recorded too. The record holds the size
  // of the image, not its bytes.
  Record({"gallery", {{"album", album}, {"file", fileName}, {"bytes", std::to_string(encoded.size())}}});
  // The profile is read now; a change before the next frame does not alter this result.
  GallerySaveResult result = Answer(device().galleryAnswer, album, fileName);
  if (!done) return;
  detail::RunNextFrame([done = std::move(done), result = std::move(result)] { done(result); });
}

void ShareSheet::Share(const SharePayload& payload) {
  Record({"sheet", {{"file", payload.file}, {"subject", payload.subject}, {"text", payload.text}, {"link", payload.link}}});
}

void SendIntent::Send(const SendPayload& payload) {
  Record({"send", {{"type", payload.type}, {"subject", payload.subject}, {"text", payload.text}, {"file", payload.file}}});
}

}  // namespace platform
