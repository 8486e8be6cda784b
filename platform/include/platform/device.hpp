#pragma once
// What the device will report to the app: set by tests and the player, kept across runs.
#include <map>
#include <string>

#include <vector>

#include "platform/ar.hpp"
#include "platform/device_camera.hpp"
#include "platform/sharing.hpp"
#include "platform/social_sign_in.hpp"

namespace platform {

// One back camera of 1920 × 1080 whose picture is turned 90 degrees, as most phones report.
std::vector<CameraSpec> DefaultCameras();

struct DeviceProfile {
  ARSessionState arAnswer = ARSessionState::Ready;  // what an availability check finds
  double arCheckSeconds = 0.1;                      // how long a check takes
  std::string model = "Headless Phone";
  std::string id = "headless-0001";
  std::string os = "Android OS 13 / API-33";
  std::string version = "1.0";
  bool attributionFails = false;                     // sending an attribution event throws
  std::string crashDependencyStatus = "available";   // what the crash-report check finds
  std::map<std::string, bool> permissions;           // how a permission request ends; missing = denied
  bool ratingDue = true;                             // the rating prompt's display conditions are met
  GalleryAnswer galleryAnswer = GalleryAnswer::Ok;   // how the gallery answers a save
  // How sign-ins with each provider end (the token is issued fresh on each Ok).
  SignInResult firstSignIn = DefaultSignIn();
  SignInResult secondSignIn = DefaultSignIn();
  std::vector<CameraSpec> cameras = DefaultCameras();  // one back camera
};

DeviceProfile& device();

}  // namespace platform
