/*
 * Does the per-frame work of a display: it sets the frame's size and clear colour, tells listening
 * objects when their renderers come into or leave view, and serves screen captures. A capture is
 * queued on request, marked taken with a copy of the frame at the end of DrawFrame, and written to
 * disk at the start of the next DrawFrame. Cameras and listeners are held as Refs that can go
 * empty, so dead entries are dropped before each visibility pass.
 */
#include "engine/render/display.hpp"

#include <algorithm>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
namespace {

bool Draws(const GameObject& object) {
  for (const Renderer* renderer : object.GetComponents<Renderer>())
    if (renderer->enabled) return true;
  return object.GetComponent<Image>() || object.GetComponent<Text>();
}

template <class T>
void DropDead(std::vector<Ref<T>>& refs) {
  std::erase_if(refs, [](const Ref<T>& ref) { return ref.Empty(); });
}

// The picture of a frame buffer as the PNG of a screen: 8-bit RGB.
std::vector<std::uint8_t> EncodeScreen(const FrameBuffer& picture) {
  // At least one pixel each way, so a frame of size zero still gives a texture.
  Texture2D texture(std::max(picture.width, 1), std::max(picture.height, 1), TextureFormat::RGB24, false);
  auto pixels = texture.GetRawTextureData();
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
    pixels[i] = picture.clear.r;
    pixels[i + 1] = picture.clear.g;
    pixels[i + 2] = picture.clear.b;
  }
  return EncodeToPNG(texture);
}

}  // namespace

void Display::DrawFrame() {
  WriteTakenCaptures();
  frame_.width = run_.screen().width();
  frame_.height = run_.screen().height();
  frame_.clear = ToColor32(clearColor);
  // Callbacks run here, before TakeCaptures, so a capture requested from one is taken in this same
  // frame.
  UpdateVisibility();
  TakeCaptures();
}

// ---- visibility ----

void Display::Add(Camera& camera) { cameras_.emplace_back(camera); }

void Display::AddVisibilityListener(Behaviour& behaviour) { listeners_.emplace_back(behaviour); }

std::vector<Ref<Camera>> Display::EnabledCameras() const {
  std::vector<Ref<Camera>> found;
  for (const auto& camera : cameras_)
    if (camera && camera->enabled && camera->gameObject().activeInHierarchy()) found.push_back(camera);
  return found;
}

// Without an enabled camera nothing is visible, so a renderer that was seen before then counts as
// having left view.
bool Display::Visible(const Renderer& renderer, const std::vector<Ref<Camera>>& cameras) {
  if (!renderer.enabled || !renderer.gameObject().activeInHierarchy() || cameras.empty()) return false;
  const Bounds world = renderer.bounds();
  return std::any_of(cameras.begin(), cameras.end(),
                     [&](const Ref<Camera>& camera) { return camera && camera->Sees(world); });
}

void Display::UpdateVisibility() {
  DropDead(cameras_);
  DropDead(listeners_);
  if (listeners_.empty()) return;
  // An object with several listeners appears once, and this separate list stays valid if a
  // callback adds listeners.
  std::vector<Ref<GameObject>> objects;
  for (const auto& listener : listeners_) {
    const Ref<GameObject> object(listener->gameObject());
    if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
  }
  const auto cameras = EnabledCameras();
  for (const auto& object : objects) {
    std::vector<Ref<Renderer>> renderers;
    if (object)
      for (Renderer* renderer : object->GetComponents<Renderer>()) renderers.emplace_back(renderer);
    for (const auto& renderer : renderers) {
      // A callback may have destroyed the object or the renderer.
      if (!object) break;
      if (!renderer) continue;
      const bool seen = Visible(*renderer, cameras);
      if (seen == renderer->seen_) continue;
      // Stored before the callbacks, so the same change is not announced again next frame.
      renderer->seen_ = seen;
      Notify(*object, seen);
    }
  }
}

void Display::Notify(GameObject& object, bool seen) {
  // Collected as Refs first, because one callback may destroy or disable a later receiver; the
  // check in the loop is made just before each call.
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : object.GetComponents<Behaviour>()) receivers.emplace_back(b);
  for (const auto& receiver : receivers) {
    if (!receiver || !receiver->isActiveAndEnabled()) continue;
    // A std::exception from one receiver is logged and the remaining receivers are still called.
    try {
      seen ? receiver->OnBecameVisible() : receiver->OnBecameInvisible();
    } catch (const std::exception& e) {
      run_.LogError(receiver->Class().name + (seen ? ".OnBecameVisible" : ".OnBecameInvisible") + " failed: " +
                    e.what());
    }
  }
}

// ---- captures ----

void Display::CaptureScreenshot(const std::string& file) {
  auto path = ResolveInside(run_.folders().data, file);
  if (!path) {
    run_.LogError("Screen capture refused: '" + file + "' is not a file inside the data folder");
    return;
  }
  // Only queued here: the flag starts false and the picture stays empty until TakeCaptures.
  pending_.push_back({file, *path, false, {}});
}

std::vector<std::string> Display::VisibleObjects() const {
  std::vector<std::string> visible;
  for (const GameObject* object : run_.AllObjects())
    if (object->activeInHierarchy() && Draws(*object) && GroupAlpha(*object) > 0)
      visible.push_back(object->transform().Path());
  return visible;
}

// Leaves the file name empty and touches no pending capture, so this record writes nothing to
// disk.
void Display::RecordRead() { captures_.push_back({"", run_.clock().frameCount, VisibleObjects()}); }

void Display::TakeCaptures() {
  for (auto& capture : pending_) {
    if (capture.taken) continue;
    capture.taken = true;
    capture.picture = frame_;
    captures_.push_back({capture.file, run_.clock().frameCount, VisibleObjects()});
  }
}

void Display::WriteTakenCaptures() {
  // Taken captures move to the front in request order, so they are written in that order and can
  // be erased as one block; requests not yet taken stay queued.
  const auto waiting = std::stable_partition(pending_.begin(), pending_.end(),
                                             [](const PendingCapture& capture) { return capture.taken; });
  for (auto capture = pending_.begin(); capture != waiting; ++capture) {
    const auto png = EncodeScreen(capture->picture);
    if (png.empty() || !ReplaceFileAtomically(capture->path, png))
      run_.LogError("Screen capture could not be written to '" + capture->file + "'");
  }
  pending_.erase(pending_.begin(), waiting);
}

namespace ScreenCapture {
void CaptureScreenshot(const std::string& file) { Run::Current().display().CaptureScreenshot(file); }
}  // namespace ScreenCapture

}  // namespace engine
