#pragma once
// The headless screen of a run. Each frame is "drawn" after LateUpdate: the frame buffer takes the
// screen's size and is cleared (nothing is rasterised), renderers are tested against every enabled
// camera for OnBecameVisible / OnBecameInvisible, and screen captures take their picture. Each
// capture records which objects it holds, so a test sees what a photo would show.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Behaviour;
class Camera;
class GameObject;
class Renderer;
class Run;

// A plain frame buffer: every pixel holds the colour the frame was cleared to.
struct FrameBuffer {
  int width = 0;
  int height = 0;
  Color32 clear{0, 0, 0, 255};
  Color32 Pixel(int /*x*/, int /*y*/) const { return clear; }
};

struct ScreenCaptureRecord {
  std::string file;                  // in the data folder; empty for a read into a texture
  std::uint64_t frame = 0;           // the frame whose picture it is
  std::vector<std::string> visible;  // paths of the objects the picture holds
};

class Display {
 public:
  explicit Display(Run& run) : run_(run) {}

  Color clearColor{0, 0, 0, 1};

  // The frame drawn last, readable until the next one is drawn (so by end-of-frame routines).
  const FrameBuffer& frameBuffer() const { return frame_; }
  // Called by the run after LateUpdate.
  void DrawFrame();

  // A PNG of the next frame drawn, written to `file` in the data folder one frame after that. A
  // path that leaves the data folder is refused with an error line.
  void CaptureScreenshot(const std::string& file);
  const std::vector<ScreenCaptureRecord>& captures() const { return captures_; }
  // A texture read the frame buffer (Texture2D::ReadPixels).
  void RecordRead();
  // The objects a picture of the screen holds now: active in the hierarchy, with an enabled
  // renderer or a UI image or text, and a group alpha above 0. Paths in creation order.
  std::vector<std::string> VisibleObjects() const;

  // The renderer is enabled, on an active object, and an enabled camera on an active object has
  // part of its bounds in view.
  bool IsVisible(const Renderer& renderer) const { return Visible(renderer, EnabledCameras()); }

  // Called by cameras when they are made, and by the run for behaviours whose class hears
  // OnBecameVisible or OnBecameInvisible.
  void Add(Camera& camera);
  void AddVisibilityListener(Behaviour& behaviour);

 private:
  struct PendingCapture {
    std::string file;
    std::filesystem::path path;
    bool taken = false;
    FrameBuffer picture;
  };
  void WriteTakenCaptures();
  void TakeCaptures();
  void UpdateVisibility();
  void Notify(GameObject& object, bool seen);
  // Handles, not pointers: a visibility callback may destroy a camera.
  std::vector<Ref<Camera>> EnabledCameras() const;
  static bool Visible(const Renderer& renderer, const std::vector<Ref<Camera>>& cameras);

  Run& run_;
  FrameBuffer frame_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Behaviour>> listeners_;
  std::vector<PendingCapture> pending_;
  std::vector<ScreenCaptureRecord> captures_;
};

// The engine's screen capture, for app code: Display::CaptureScreenshot of the run in progress.
namespace ScreenCapture {
void CaptureScreenshot(const std::string& file);
}

}  // namespace engine
