#pragma once
// The painted page on the 3-D model: each time its object becomes active, a painter copies the
// colouring book's canvas, blends the watermark into the copy's top rows, and dresses the model's
// renderers with it (each renderer's own material, so other objects keep theirs). One painter per
// kind of model: one skinned mesh, one plain mesh, or several parts listed in the painter.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/media/texture2d.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace colouring {

// Blends `watermark` into the top rows of `page` (its row 0 on page row H − Hw), P + (M − P) × M.a
// on all four channels, and applies the page. Rows that would fall below the page are left out.
engine::TextureRef AddWatermark(engine::TextureRef page, const engine::Texture2D& watermark);
// A fresh copy of the live colouring book's canvas with the watermark blended in; none, with a
// warning, when no book has started.
engine::TextureRef WatermarkedCanvas(const engine::TextureRef& watermark, engine::TextureRef* canvas = nullptr);
// "R,G,B,A" of a finished page's pixel, for scripts and tests; "none" before the first copy.
std::string PagePixelAt(const engine::TextureRef& page, int x, int y);

}  // namespace colouring

namespace colouring {

// A painter of a model with one renderer on the painter's own object.
template <class Self, class RendererType>
class OneRendererPainter : public engine::Behaviour {
 public:
  engine::TextureRef background1;  // the watermark
  engine::MaterialRef m;           // kept for the scenes; nothing reads it
  bool addWaterMark = false;       // kept for the scenes; nothing reads it
  engine::TextureRef page;         // the last finished copy

  const engine::ClassInfo& Class() const override { return engine::ClassOf<Self>(); }
  void OnEnable() override { AddWaterMarkFunc(); }
  void AddWaterMarkFunc() {
    page = WatermarkedCanvas(background1);
    auto* renderer = gameObject().template GetComponent<RendererType>();
    if (page && renderer && renderer->sharedMaterial()) renderer->material()->SetMainTexture(page);
  }
  std::string PixelAt(int x, int y) { return PagePixelAt(page, x, y); }
  static void Describe(engine::ClassBuilder<Self>& c) {
    using Copy = void (Self::*)();
    using Pixel = std::string (Self::*)(int, int);
    c.Name(std::string(Self::kClassName))
        .Method("AddWaterMarkFunc", static_cast<Copy>(&Self::AddWaterMarkFunc))
        .Method("PixelAt", static_cast<Pixel>(&Self::PixelAt));
  }
};

}  // namespace colouring

class SkinRenderCode : public colouring::OneRendererPainter<SkinRenderCode, engine::SkinnedMeshRenderer> {
 public:
  static constexpr std::string_view kClassName = "SkinRenderCode";
};

class MeshRenderCode : public colouring::OneRendererPainter<MeshRenderCode, engine::MeshRenderer> {
 public:
  static constexpr std::string_view kClassName = "MeshRenderCode";
};

class SkinRenderCodeArray : public engine::Script<SkinRenderCodeArray> {
 public:
  engine::TextureRef background1;
  engine::TextureRef backgroundRef;      // the watermark during a copy, then the finished page
  engine::TextureRef backgroundDisplay;  // the canvas the copy was taken from
  engine::TextureRef copyTexture;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinRend;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRend;

  void OnEnable() override;
  void AddWaterMarkFunc();
  std::string PixelAt(int x, int y) { return colouring::PagePixelAt(backgroundRef, x, y); }
  static void Describe(engine::ClassBuilder<SkinRenderCodeArray>& c) {
    c.Name("SkinRenderCodeArray")
        .Method("AddWaterMarkFunc", &SkinRenderCodeArray::AddWaterMarkFunc)
        .Method("PixelAt", &SkinRenderCodeArray::PixelAt);
  }
};
