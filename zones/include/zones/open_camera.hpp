#pragma once
// The back camera's live picture in a UI image, upright and at the camera's aspect.
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/ui/aspect_ratio_fitter.hpp"
#include "engine/ui/ui_image.hpp"
#include "platform/device_camera.hpp"

class OpenCamera : public engine::Script<OpenCamera> {
 public:
  bool camAvailable = false;
  std::shared_ptr<platform::WebCamTexture> backCam;
  engine::TextureRef defaultBackground;
  engine::Ref<engine::RawImage> background;
  engine::Ref<engine::AspectRatioFitter> fit;

  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<OpenCamera>& c) { c.Name("OpenCamera"); }
};
