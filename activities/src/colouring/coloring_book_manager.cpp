/*
 * Sets up the painting board and owns its canvas. Awake copies the chosen mask, sizes the canvas
 * by it and lays a quad across the camera's view; Start then picks tool, brush and theme. The
 * working copy is pixels, which strokes, undo and loading change in memory, and the visible
 * texture follows through UploadCanvas. Painting sets textureNeedsUpdate, and LateUpdate turns
 * that into one upload per frame. The mask is kept apart in maskPixels, where it guides fills
 * without being painted over.
 */
#include "activities/colouring/coloring_book_manager.hpp"

#include <cstdio>

#include "activities/colouring/canvas_store.hpp"
#include "engine/core/run.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/scene/screen.hpp"

namespace {

constexpr float kBoardAspect = 16.0f / 9.0f;
// Below the default order of 0, so that renderers left at the default draw over the board.
constexpr int kBoardSortingOrder = -99;
constexpr float kBoardDepthBeyondNearPlane = 0.1f;
constexpr const char* kMaskTex = "_MaskTex";
constexpr const char* kHomeScene = "MainScene";

}  // namespace

void ColoringBookManager::Describe(engine::ClassBuilder<ColoringBookManager>& c) {
  c.Name("ColoringBookManager")
      .Method("OnDrawModeButtonClicked", &ColoringBookManager::OnDrawModeButtonClicked)
      .Method("OnChangeBrushSizeButtonClicked", &ColoringBookManager::OnChangeBrushSizeButtonClicked)
      .Method("OnUndoButtonClicked", &ColoringBookManager::OnUndoButtonClicked)
      .Method("OnRedoButtonClicked", &ColoringBookManager::OnRedoButtonClicked)
      .Method("OnClearButtonClicked", &ColoringBookManager::OnClearButtonClicked)
      .Method("OnChangeThemeButtonClicked", &ColoringBookManager::OnChangeThemeButtonClicked)
      .Method("OnScreenshotButtonClicked", &ColoringBookManager::OnScreenshotButtonClicked)
      .Method("OnHomeButtonClicked", &ColoringBookManager::OnHomeButtonClicked)
      .Method("GotoNextLevel", &ColoringBookManager::GotoNextLevel)
      .Method("GotoPreviousLevel", &ColoringBookManager::GotoPreviousLevel)
      .Method("QuitApplication", &ColoringBookManager::QuitApplication)
      .Method("SaveImage", &ColoringBookManager::SaveImage)
      .Method("SetPanelsUIScale", &ColoringBookManager::SetPanelsUIScale)
      .Method("RedoIndex", &ColoringBookManager::RedoIndex)
      .Method("ChangeThemeIndex", &ColoringBookManager::ChangeThemeIndex)
      .Method("BrushSize", &ColoringBookManager::BrushSize)
      .Method("PixelAt", &ColoringBookManager::PixelAt);
}

void ColoringBookManager::Awake() {
  engine::run().screen().orientation = engine::ScreenOrientation::LandscapeLeft;
  // Has to happen before InitializeEverything, which projects the corners of the quad through this
  // camera.
  if (auto* camera = engine::Camera::main()) camera->SetAspect(kBoardAspect);
  if (auto* board = gameObject().GetComponent<engine::Renderer>()) board->sortingOrder = kBoardSortingOrder;
  // The canvas takes its size from the mask, so the mask is copied before anything is built.
  DuplicateMask();
  InitializeEverything();
}

void ColoringBookManager::Start() {
  instance = this;
  if (auto* board = gameObject().GetComponent<engine::Renderer>()) m1 = board->material();
  SetPanelsUIScale(1);
  OnDrawModeButtonClicked(static_cast<int>(DrawMode::PaintBucket));
  // This is a step and not a reset: the brush starts one size on from the field's initial value.
  OnChangeBrushSizeButtonClicked();
  LoadSetting();
}

void ColoringBookManager::LateUpdate() {
  MousePaint();
  if (!textureNeedsUpdate) return;
  textureNeedsUpdate = false;
  UploadCanvas();
}

// ---- the page

void ColoringBookManager::DuplicateMask() {
  // A null maskTex stands for a page without outlines. A negative index asks for that silently,
  // while an index without a usable sprite ends there with a warning.
  maskTex = nullptr;
  const int index = *maskTexIndex;
  if (index < 0) return;
  // Callers pass an index into this scene's list; one beyond it opens a blank page.
  const auto i = static_cast<std::size_t>(index);
  const engine::SpriteRef mask = i < maskTexList.size() && maskTexList[i] ? maskTexList[i]() : nullptr;
  if (!mask || !mask->texture()) {
    engine::LogWarning("No page mask " + std::to_string(index) + " in this painting scene; the page opens blank");
    return;
  }
  const auto& source = *mask->texture();
  // The copy is RGBA32 without mipmaps whatever the source's format, and the source itself stays
  // untouched.
  maskTex = std::make_shared<engine::Texture2D>(source.width(), source.height(), engine::TextureFormat::RGBA32, false);
  const auto colors = source.GetPixels();
  maskTex->SetPixels(colors);
  maskTex->Apply();
}

void ColoringBookManager::InitializeEverything() {
  CreateFullScreenQuad();
  auto* board = gameObject().GetComponent<engine::Renderer>();
  if (maskTex) {
    // The material is exchanged first, because the mask and canvas textures are then set on
    // whichever material the board has.
    if (board && maskTexMaterial) board->SetSharedMaterial(maskTexMaterial);
    texWidth = maskTex->width();
    texHeight = maskTex->height();
    if (board && board->sharedMaterial()) board->material()->SetTexture(kMaskTex, maskTex);
    useLockArea = true;
  } else {
    useLockArea = false;
    texWidth = kBlankWidth;
    texHeight = kBlankHeight;
  }
  const auto material = board ? board->material() : nullptr;
  if (!material || !material->HasProperty(engine::Material::kMainTex))
    engine::LogError("Fatal error: Current shader doesn't have a property: '_MainTex'");
  tex = std::make_shared<engine::Texture2D>(texWidth, texHeight, engine::TextureFormat::RGBA32, false);
  // Point filtering shows canvas pixels unblended, and clamping keeps opposite edges from bleeding
  // into each other.
  tex->filterMode = engine::FilterMode::Point;
  tex->wrapMode = engine::TextureWrapMode::Clamp;
  if (material) material->SetMainTexture(tex);
  pixels = colouring::PagePixels(texWidth, texHeight);
  UploadCanvas();
  if (maskTex) ReadMaskImage();
  engine::Log(*ID);
  // Load has checked the size against texWidth and texHeight, so moving the bytes in cannot change
  // the length of the canvas.
  if (auto stored = LoadImage(*ID)) {
    pixels.bytes = std::move(*stored);
    UploadCanvas();
  }
  // The history begins after loading, so undo stops at the stored painting and does not fall back
  // to a blank page.
  undoPixels.Reset(pixels.bytes);
  RefreshUndoRedoButtons();
  // As long as the canvas in bytes and zero at first; CreateAreaLockMask fills it at a press on
  // the board.
  if (maskTex) lockMaskPixels.assign(pixels.bytes.size(), 0);
}

void ColoringBookManager::CreateFullScreenQuad() {
  auto* camera = engine::Camera::main();
  if (!camera) {
    engine::LogWarning("The painting board has no main camera to face");
    return;
  }
  const auto& screen = engine::run().screen();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  // Slightly beyond the near plane, since a quad lying exactly on it could be clipped: a near
  // plane at 0.3 puts the board at 0.4.
  const float depth = camera->nearClipPlane + kBoardDepthBeyondNearPlane;
  auto& board = transform();
  // Goes from screen pixels to world space and on to the board's local space, in which mesh
  // vertices are expressed. The quad therefore fills the view wherever the board object stands.
  auto corner = [&](float x, float y) { return board.InverseTransformPoint(camera->ScreenToWorldPoint({x, y, depth})); };
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "PaintingBoardQuad";
  mesh->SetVertices({corner(0, 0), corner(0, h), corner(w, h), corner(w, 0)});
  // In the same order as the corners, with (0, 0) at the lower left of the screen. BoardHit relies
  // on this when it scales a texture coordinate to a canvas pixel.
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Two triangles along the diagonal from lower left to upper right. Both wind the same way;
  // turning one round would make it face away from the camera.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  auto* filter = gameObject().GetComponent<engine::MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
  filter->mesh = mesh;
  auto* collider = gameObject().GetComponent<engine::MeshCollider>();
  if (!collider) collider = &gameObject().AddComponent<engine::MeshCollider>();
  // Touches are cast against the very mesh that is drawn, so a hit's texture coordinate belongs to
  // the pixel under the finger.
  collider->SetSharedMesh(mesh);
}

void ColoringBookManager::ReadMaskImage() {
  maskPixels = colouring::PagePixels(texWidth, texHeight);
  const auto colors = maskTex->GetPixels();
  for (int y = 0; y < texHeight; ++y)
    for (int x = 0; x < texWidth; ++x) {
      // Rows follow one another: at a width of 100, pixel (5, 2) is entry 205.
      const engine::Color& c = colors[static_cast<std::size_t>(x + y * texWidth)];
      // Truncated toward zero, as the page's own reading of its mask does.
      maskPixels.Put(x, y, {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                            static_cast<std::uint8_t>(c.b * 255), static_cast<std::uint8_t>(c.a * 255)});
    }
}

void ColoringBookManager::UploadCanvas() {
  if (!tex) return;
  tex->LoadRawTextureData(pixels.bytes);
  tex->Apply(false);
}

// Replaces the canvas by a copy and adds nothing to the history, so later strokes leave the
// snapshot as it was and undo creates no new step.
void ColoringBookManager::ShowCanvas(const std::vector<std::uint8_t>& snapshot) {
  pixels.bytes = snapshot;
  UploadCanvas();
}

std::string ColoringBookManager::PixelAt(int x, int y) {
  if (!pixels.Inside(x, y)) return "outside";
  return colouring::PixelText(pixels.At(x, y));
}

// ---- storage and exits

std::optional<std::vector<std::uint8_t>> ColoringBookManager::LoadImage(const std::string& key) const {
  return colouring::CanvasStore::Load(key, texWidth, texHeight);
}

void ColoringBookManager::SaveImage(const std::string& key) { colouring::CanvasStore::Save(key, pixels); }

void ColoringBookManager::OnHomeButtonClicked() {
  // The canvas lives in this component, so it is written before the scene is left.
  SaveImage(*ID);
  engine::run().LoadScene(kHomeScene);
}

void ColoringBookManager::GotoNextLevel() {
  // Level order is the scenes' build order: from index 4 this loads index 5.
  if (auto* scene = engine::run().activeScene()) engine::run().LoadScene(scene->buildIndex() + 1);
}

void ColoringBookManager::GotoPreviousLevel() {
  if (auto* scene = engine::run().activeScene()) engine::run().LoadScene(scene->buildIndex() - 1);
}

void ColoringBookManager::QuitApplication() { engine::run().RequestQuit(); }
