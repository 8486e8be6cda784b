#pragma once
// The default camera's live picture on the surface of the object tagged "Player".
#include <memory>

#include "engine/core/behaviour.hpp"
#include "platform/device_camera.hpp"

class CameraController : public engine::Script<CameraController> {
 public:
  std::shared_ptr<platform::WebCamTexture> mCamera;
  engine::Ref<engine::GameObject> plane;

  void Start() override;

  static void Describe(engine::ClassBuilder<CameraController>& c) { c.Name("CameraController"); }
};
