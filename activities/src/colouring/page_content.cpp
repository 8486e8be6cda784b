/*
 * Builds the colouring pages in code and turns them into engine textures. OutlinePage picks a size
 * and an inner shape by number, Draw tests each pixel against the frame and that shape, and
 * OutlineSprite loads the result into a texture and makes a sprite of it. Watermark stands apart:
 * one colour whose opacity rises with the row.
 */
#include "activities/colouring/page_content.hpp"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace colouring {

namespace {

constexpr int kBlankWidth = 576, kBlankHeight = 1024;
constexpr int kSmallWidth = 512, kSmallHeight = 896;
constexpr float kHalfLine = kOutlineWidth / 2.0f;

using Line = std::function<bool(int x, int y, int w, int h)>;

bool Frame(int x, int y, int w, int h) {
  return x < kOutlineWidth || y < kOutlineWidth || x >= w - kOutlineWidth || y >= h - kOutlineWidth;
}

// Half-open range: the pixel at centre plus half is left out, so an even outline width gives
// exactly that many pixels.
bool Band(int at, int centre) { return at >= centre - kOutlineWidth / 2 && at < centre + kOutlineWidth / 2; }

// A frame and a cross: four rectangles.
bool Cross(int x, int y, int w, int h) { return Band(x, w / 2) || Band(y, h / 2); }
// A frame and a ring: the disc and what lies around it.
bool Ring(int x, int y, int w, int h) {
  // The radius is a third of the page width: on a page of 576 by 1024 it is 192, around the point
  // (288, 512).
  const float dx = static_cast<float>(x - w / 2), dy = static_cast<float>(y - h / 2);
  return std::fabs(std::sqrt(dx * dx + dy * dy) - static_cast<float>(w) / 3) < kHalfLine;
}
// A frame, three stripes, the middle one halved.
bool Stripes(int x, int y, int w, int h) {
  // Keeps the halving line between the stripes: at height 1024 they are centred on rows 341 and
  // 682, so it is tried on rows 342 to 681.
  const bool middle = y > h / 3 && y < 2 * h / 3;
  return Band(y, h / 3) || Band(y, 2 * h / 3) || (middle && Band(x, w / 2));
}
// A frame and a diamond.
bool Diamond(int x, int y, int w, int h) {
  // Adding the two distances gives a diamond where a root would give a circle; at width 512 its
  // corners lie 170 pixels from the centre.
  const int d = std::abs(x - w / 2) + std::abs(y - h / 2);
  return std::abs(d - w / 3) <= kOutlineWidth / 2;
}

PagePixels Draw(int w, int h, const Line& inner) {
  PagePixels page(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Frame(x, y, w, h) || inner(x, y, w, h)) page.Put(x, y, kOutline);
  return page;
}

}  // namespace

PagePixels OutlinePage(int page) {
  switch (page) {
    case 0: return Draw(kBlankWidth, kBlankHeight, Cross);
    case 1: return Draw(kBlankWidth, kBlankHeight, Ring);
    case 2: return Draw(kBlankWidth, kBlankHeight, Stripes);
    // Any number other than 0, 1 and 2, negative ones included, gets the diamond on the smaller
    // page.
    default: return Draw(kSmallWidth, kSmallHeight, Diamond);
  }
}

engine::SpriteRef OutlineSprite(int page) {
  const PagePixels pixels = OutlinePage(page);
  auto texture = std::make_shared<engine::Texture2D>(pixels.width, pixels.height, engine::TextureFormat::RGBA32, false);
  texture->name = "Page" + std::to_string(page);
  texture->LoadRawTextureData(pixels.bytes);
  texture->Apply(false);
  auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)},
                                       {0.5f, 0.5f});
  if (sprite) sprite->name = texture->name;
  return sprite;
}

engine::TextureRef Watermark() {
  auto texture = std::make_shared<engine::Texture2D>(kWatermarkWidth, kWatermarkHeight, engine::TextureFormat::RGBA32, false);
  texture->name = "Watermark";
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  auto raw = texture->GetRawTextureData();
  for (int y = 0; y < kWatermarkHeight; ++y)
    for (int x = 0; x < kWatermarkWidth; ++x) {
      std::uint8_t* p = &raw[4 * static_cast<std::size_t>(x + y * kWatermarkWidth)];
      p[0] = 110, p[1] = 40, p[2] = 170;
      // Row 0 is fully transparent and the last row fully opaque; dividing by the height less one
      // lets the last row reach 255.
      p[3] = static_cast<std::uint8_t>(255 * y / (kWatermarkHeight - 1));
    }
  texture->Apply(false);
  return texture;
}

}  // namespace colouring
