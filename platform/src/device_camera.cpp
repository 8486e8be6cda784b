/*
 * Simulates the device's cameras from the list in the device profile. A `WebCamTexture` remembers
 * only a camera name and looks it up again for each query, so changes made through `SetCameras`
 * show at once, even during play.
 */
#include "platform/device_camera.hpp"

#include <algorithm>
#include <sstream>

#include "platform/device.hpp"

namespace platform {

namespace {

// Width and height reported while the texture is not playing or its camera is not in the list.
constexpr int kUnopenedSide = 16;

CameraSpec BackCamera() { return {"Back Camera", false, 1920, 1080, 90, false}; }
CameraSpec FrontCamera() { return {"Front Camera", true, 1920, 1080, 270, true}; }

}  // namespace

std::vector<CameraSpec> DefaultCameras() { return {BackCamera()}; }

WebCamTexture::WebCamTexture() {
  const auto& cameras = device().cameras;
  if (!cameras.empty()) deviceName_ = cameras.front().name;
  texture_ = std::make_shared<engine::Texture2D>(kUnopenedSide, kUnopenedSide);
}

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight)
    : deviceName_(std::move(deviceName)), requestedWidth_(requestedWidth), requestedHeight_(requestedHeight),
      texture_(std::make_shared<engine::Texture2D>(kUnopenedSide, kUnopenedSide)) {}

std::vector<WebCamDevice> WebCamTexture::devices() {
  std::vector<WebCamDevice> found;
  for (const auto& camera : device().cameras) found.push_back({camera.name, camera.isFrontFacing});
  return found;
}

// The result points into the profile's list, so it must not be kept across `SetCameras`, which
// replaces that list.
const CameraSpec* WebCamTexture::Spec() const {
  if (!playing_) return nullptr;
  const auto& cameras = device().cameras;
  auto it = std::find_if(cameras.begin(), cameras.end(), [&](const CameraSpec& c) { return c.name == deviceName_; });
  return it == cameras.end() ? nullptr : &*it;
}

int WebCamTexture::width() const { return Spec() ? Spec()->width : kUnopenedSide; }
int WebCamTexture::height() const { return Spec() ? Spec()->height : kUnopenedSide; }
bool WebCamTexture::videoVerticallyMirrored() const { return Spec() && Spec()->verticallyMirrored; }
int WebCamTexture::videoRotationAngle() const { return Spec() ? Spec()->rotation : 0; }

void WebCamTexture::Play() {
  // Set before the lookup, because `Spec` finds nothing while the texture is not playing.
  playing_ = true;
  // The picture's texture takes the camera's size; a camera reporting no picture keeps a pixel.
  if (const auto* spec = Spec()) texture_->Reinitialize(std::max(spec->width, 1), std::max(spec->height, 1), texture_->format());
}

// The picture's texture keeps its size, though `width` and `height` go back to 16.
void WebCamTexture::Stop() { playing_ = false; }

// "back front" lists both cameras in that order, and the first one becomes the default for new
// textures. "none" empties the list. A blank text or an unknown word returns false and leaves the
// old list in place, since the new one is built aside.
bool SetCameras(const std::string& which) {
  std::vector<CameraSpec> cameras;
  std::istringstream words(which);
  std::string word;
  if (which != "none") {
    while (words >> word) {
      if (word == "back") cameras.push_back(BackCamera());
      else if (word == "front") cameras.push_back(FrontCamera());
      else return false;
    }
    if (cameras.empty()) return false;
  }
  device().cameras = std::move(cameras);
  return true;
}

}  // namespace platform
