/*
 * Builds the AR scene from three groups of objects that are not wired to each other here: a canvas
 * showing the camera picture, a textured plane with a CameraController, and a video player with
 * its manager. Within a group, a component is created before the one that points to it.
 */
#include "app/game_scenes.hpp"
#include "engine/media/video_player.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/aspect_ratio_fitter.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "shell/video_player_manager.hpp"
#include "zones/camera_controller.hpp"
#include "zones/open_camera.hpp"

namespace app {

namespace {

// Length given to the TargetVideo clip, in seconds.
constexpr double kTargetVideoSeconds = 30;

void AddCameraBackground(engine::Scene& scene) {
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& background = scene.CreateObject("background", canvas);
  auto& image = background.AddComponent<engine::RawImage>();
  image.raycastTarget = false;  // a picture behind everything, not a control
  auto& fit = background.AddComponent<engine::AspectRatioFitter>();
  fit.aspectMode = engine::AspectMode::EnvelopeParent;
  // OpenCamera sits on the canvas but works on the child's image and fitter, so both must exist
  // before it is wired.
  auto& camera = canvas.AddComponent<OpenCamera>();
  camera.background = &image;
  camera.fit = &fit;
}

void AddCameraSurface(engine::Scene& scene) {
  auto& plane = scene.CreateObject("plane");
  // The controller below is given no reference to this plane, so keep the tag when changing the
  // object.
  plane.tag = "Player";
  plane.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
      std::make_shared<engine::Material>(engine::Shader{"Unlit/Texture", {"_MainTex"}}));
  scene.CreateObject("CameraController").AddComponent<CameraController>();
}

}  // namespace

void BuildARScene(engine::Scene& scene) {
  AddCameraBackground(scene);
  AddCameraSurface(scene);
  auto& manager = scene.CreateObject("VideoPlayerManager");
  auto& player = manager.AddComponent<engine::VideoPlayer>();
  player.clip = engine::MakeVideoClip("TargetVideo", kTargetVideoSeconds);
  manager.AddComponent<VideoPlayerManager>().videoPlayer = &player;
}

}  // namespace app
