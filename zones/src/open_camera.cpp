/*
 * Shows a rear camera's picture on a UI image. Start picks and plays the camera, then Update keeps
 * the image's aspect, mirroring and rotation in step with what the camera reports, doing nothing
 * until Start has set camAvailable.
 */
#include "zones/open_camera.hpp"

#include "engine/core/run.hpp"

void OpenCamera::Start() {
  engine::Run& run = engine::run();
  run.screen().orientation = engine::ScreenOrientation::LandscapeLeft;
  if (background) defaultBackground = background->texture;
  const auto cameras = platform::WebCamTexture::devices();
  if (cameras.empty()) {
    run.Log("No Cam detected");
    camAvailable = false;
    return;
  }
  // The loop does not stop at a match, so of several rear cameras the last one listed is used.
  for (const auto& camera : cameras)
    if (!camera.isFrontFacing)
      backCam = std::make_shared<platform::WebCamTexture>(camera.name, run.screen().width(), run.screen().height());
  if (!backCam) {
    run.Log("Unable to find cam");
    return;
  }
  backCam->Play();
  if (background) background->texture = backCam->texture();
  camAvailable = true;
}

void OpenCamera::Update() {
  if (!camAvailable || !backCam) return;
  // A camera that reports a picture without height has no aspect to fit yet.
  if (fit && backCam->height() != 0)
    fit->SetAspectRatio(static_cast<float>(backCam->width()) / static_cast<float>(backCam->height()));
  if (!background) return;
  engine::Transform& image = background->transform();
  image.SetLocalScale({1, backCam->videoVerticallyMirrored() ? -1.f : 1.f, 1});
  // The reported angle is undone by turning the other way: 90 becomes -90 about z.
  image.SetLocalEulerAngles({0, 0, static_cast<float>(-backCam->videoRotationAngle())});
}
