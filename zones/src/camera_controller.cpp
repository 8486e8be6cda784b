#include "zones/camera_controller.hpp"

#include "engine/core/run.hpp"
#include "engine/render/renderer.hpp"

// Without the surface, its renderer or a camera on the device there is nothing to show.
void CameraController::Start() {
  engine::Run& run = engine::run();
  run.Log("Script has been started");
  plane = run.FindWithTag("Player");
  if (!plane || platform::WebCamTexture::devices().empty()) return;
  auto* renderer = plane->GetComponent<engine::Renderer>();
  const auto material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  mCamera = std::make_shared<platform::WebCamTexture>();
  material->SetMainTexture(mCamera->texture());
  mCamera->Play();
}
