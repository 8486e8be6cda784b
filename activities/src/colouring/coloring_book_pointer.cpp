// The finger on the board: strokes, fills and the snapshot taken at each release.
#include <cmath>
#include <limits>
#include <string_view>

#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/core/run.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/physics.hpp"

namespace {

constexpr std::string_view kBoardName = "PaintingBoard";
// Bit 0 selects layer 0, the default layer.
constexpr int kDefaultLayerMask = 1 << 0;

// A partial match, so a name with something added before or after still counts as the board.
bool NamesTheBoard(const engine::GameObject& object) { return object.name.find(kBoardName) != std::string::npos; }

}  // namespace

void ColoringBookManager::MousePaint() {
  auto& input = engine::run().input();
  const bool pressed = input.GetMouseButtonDown(0), held = input.GetMouseButton(0), released = input.GetMouseButtonUp(0);
  if (!pressed && !held && !released) return;
  auto* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 pointer = input.mousePosition();
  const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y});
  // A control in front of the board takes the finger.
  if ((pressed || held) && !OverBoard(ray, pointer)) return;

  if (pressed) {
    // The region is worked out before the first paint of the press, because Paint reads
    // lockMaskPixels. It then holds for the drag, which keeps a pencil stroke inside the outlines
    // where it began.
    if (useLockArea) {
      const auto hit = BoardHit(ray);
      if (!hit) return;
      CreateAreaLockMask(*hit);
    }
    const auto hit = BoardHit(ray);
    if (!hit) {
      wentOutside = true;
      return;
    }
    MoveTo(*hit);
    textureNeedsUpdate = true;
  }
  if (released) {
    if (!BoardHit(ray)) {
      wentOutside = true;
      return;
    }
    // One snapshot per release rather than per frame, so a single undo takes back a whole stroke.
    undoPixels.Push(pixels.bytes);
    RefreshUndoRedoButtons();
  }
  if (pressed || held) {
    const auto hit = BoardHit(ray);
    if (!hit) {
      wentOutside = true;
      return;
    }
    MoveTo(*hit);
    Paint();
    textureNeedsUpdate = true;
  }
  if (pressed) {
    // A press begins a new stroke: with both points equal, no line joins it to the end of the last
    // one.
    if (BoardHit(ray)) pixelUVOld = pixelUV;
    return;
  }
  const float dx = pixelUV.x - pixelUVOld.x, dy = pixelUV.y - pixelUVOld.y;
  // Circles drawn once per frame leave gaps when the finger moves fast, and a line closes them.
  // With brush 8, a move of (6, 8) is 10 long and gets a line, while (3, 4) is 5 long and waits,
  // adding to the next distance only if the old point is kept.
  if (std::sqrt(dx * dx + dy * dy) > static_cast<float>(brushSize)) {
    if (drawMode == DrawMode::Pencil)
      colouring::DrawLine(pixels, static_cast<int>(pixelUVOld.x), static_cast<int>(pixelUVOld.y), static_cast<int>(pixelUV.x),
                          static_cast<int>(pixelUV.y), brushSize, paintColor, useLockArea ? &lockMaskPixels : nullptr);
    pixelUVOld = pixelUV;
    textureNeedsUpdate = true;
  }
}

bool ColoringBookManager::OverBoard(const engine::Ray& ray, engine::Vector3 pointer) const {
  // A 3D hit decides alone, whatever its layer; the 2D check below is for when the ray meets
  // nothing. The camera is used there untested because MousePaint has already returned without
  // one.
  if (const auto hit = engine::Physics::Raycast(ray)) return hit->collider && NamesTheBoard(hit->collider->gameObject());
  auto* camera = engine::Camera::main();
  const engine::Vector3 world = camera->ScreenToWorldPoint(pointer);
  const auto* hit2d = engine::run().physics2d().OverlapPoint({world.x, world.y});
  return hit2d && NamesTheBoard(hit2d->gameObject());
}

std::optional<engine::Vector2> ColoringBookManager::BoardHit(const engine::Ray& ray) const {
  const auto hit = engine::Physics::Raycast(ray, std::numeric_limits<float>::infinity(), kDefaultLayerMask);
  if (!hit) return std::nullopt;
  // Texture coordinates run from 0 to 1, so 0.5 on a canvas 1024 wide is column 512.
  return engine::Vector2{hit->textureCoord.x * static_cast<float>(texWidth), hit->textureCoord.y * static_cast<float>(texHeight)};
}

void ColoringBookManager::MoveTo(engine::Vector2 canvasPoint) {
  pixelUVOld = pixelUV;
  pixelUV = canvasPoint;
  // After a gap outside the board the old point jumps to the new one, or a line would be drawn
  // across the gap.
  if (!wentOutside) return;
  pixelUVOld = pixelUV;
  wentOutside = false;
}

void ColoringBookManager::Paint() {
  const int x = static_cast<int>(pixelUV.x), y = static_cast<int>(pixelUV.y);
  if (drawMode == DrawMode::PaintBucket) {
    // With a mask the fill follows the printed outlines and ignores earlier paint; without one the
    // canvas itself supplies the borders.
    const colouring::PagePixels& guide = useLockArea ? maskPixels : pixels;
    colouring::FloodFill({guide, &pixels, paintColor, true}, x, y, lockMaskPixels);
    return;
  }
  colouring::DrawCircle(pixels, x, y, brushSize, paintColor, useLockArea ? &lockMaskPixels : nullptr);
}

void ColoringBookManager::CreateAreaLockMask(engine::Vector2 canvasPoint) {
  // No canvas is passed, so nothing is coloured and the reached region ends up in lockMaskPixels
  // alone.
  colouring::FloodFill({maskPixels, nullptr, paintColor, false}, static_cast<int>(canvasPoint.x),
                       static_cast<int>(canvasPoint.y), lockMaskPixels);
}
