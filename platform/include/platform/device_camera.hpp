#pragma once
// The device's cameras as live pictures, as a headless stand-in: the device profile lists them;
// a camera texture opened on one reports the camera's picture size, mirroring and rotation while
// it plays, and shows them in an engine texture of that size (its pixels stay blank).
#include <string>
#include <vector>

#include "engine/media/texture2d.hpp"

namespace platform {

// One camera of the device profile: what it reports once playing.
struct CameraSpec {
  std::string name;
  bool isFrontFacing = false;
  int width = 1920, height = 1080;  // of its picture
  int rotation = 90;                // degrees the picture is turned from upright
  bool verticallyMirrored = false;
};

struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
};

class WebCamTexture {
 public:
  // The device's default camera (the first in its list).
  WebCamTexture();
  WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight);

  // In the profile's order; empty on a device without cameras.
  static std::vector<WebCamDevice> devices();

  const std::string& deviceName() const { return deviceName_; }
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  // The camera's picture while it plays; 16 × 16, unturned and unmirrored before (as a camera
  // that has not opened yet reports), and so too for a name the device has no camera of.
  int width() const;
  int height() const;
  bool videoVerticallyMirrored() const;
  int videoRotationAngle() const;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  engine::TextureRef texture() const { return texture_; }

 private:
  const CameraSpec* Spec() const;  // while playing, the profile's camera of that name
  std::string deviceName_;
  int requestedWidth_ = 0, requestedHeight_ = 0;
  bool playing_ = false;
  engine::TextureRef texture_;
};

// The camera lists that `device cameras` names: "none", "back", "front", "back front".
// False for another word.
bool SetCameras(const std::string& which);

}  // namespace platform
