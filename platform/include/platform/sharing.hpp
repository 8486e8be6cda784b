#pragma once
// What leaves the device with a photo, as headless stand-ins: the phone's gallery, the system share
// sheet and the plain send action. Each records what the app handed it (a "share" record, printed
// by the player) and nothing leaves the machine. The app calls them only behind its parental gate.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ShareRecord {
  std::string kind;  // "gallery", "sheet", "send"
  std::vector<std::pair<std::string, std::string>> fields;
};

// What the stand-ins received in this run, in order.
const std::vector<ShareRecord>& ShareRecords();
// Called for every record (the player prints them); kept across runs.
void SetShareListener(std::function<void(const ShareRecord&)> listener);

// How the device's gallery answers the next saves (`device gallery`).
enum class GalleryAnswer { Ok, Fail, Denied };

struct GallerySaveResult {
  bool success = false;
  std::string path;        // where the picture landed, empty unless saved
  std::string permission;  // the gallery's own permission answer: "Granted" or "Denied"
};

class Gallery {
 public:
  // Saves an encoded picture in the album; the answer comes on a later frame, on the main thread.
  static void SaveImageToGallery(const std::vector<std::uint8_t>& encoded, const std::string& album,
                                 const std::string& fileName, std::function<void(GallerySaveResult)> done);
};

struct SharePayload {
  std::string file;  // a file on the device
  std::string subject;
  std::string text;
  std::string link;
};

class ShareSheet {
 public:
  static void Share(const SharePayload& payload);
};

struct SendPayload {
  std::string type;  // a content type, "image/png"
  std::string subject;
  std::string text;
  std::string file;  // a content reference
};

class SendIntent {
 public:
  // The plain send action, without a chooser.
  static void Send(const SendPayload& payload);
};

}  // namespace platform
