#pragma once
// The heart of every painting scene: it sits on the painting board, turns the screen into a page
// of canvas pixels, and lets the child colour it with a pencil or a paint bucket, undo and redo,
// and clear it. A page is blank (576 × 1024) or an outline picture whose regions guide the bucket
// and keep a pencil stroke inside the region where it began. The zone menus and the activity page
// list set the two entry statics just before they load a painting scene.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/colouring/page_pixels.hpp"
#include "activities/colouring/undo_history.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/color.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/media/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui_image.hpp"

class ButtonScript;

class ColoringBookManager : public engine::Script<ColoringBookManager> {
 public:
  enum class DrawMode { Pencil = 0, PaintBucket = 1 };

  // A tool button's two looks: sprite 0 selected or enabled, sprite 1 unselected or disabled.
  struct PaintingButton {
    std::string name;
    engine::Ref<engine::Image> image;
    std::vector<std::string> sprites;
  };

  struct Themes {
    struct Colors {
      std::string name;
      std::vector<engine::Color> color;  // one per swatch
    };
    std::vector<engine::Ref<engine::Image>> spList;
    std::vector<Colors> colors;
  };

  static constexpr int kBlankWidth = 576;
  static constexpr int kBlankHeight = 1024;

  inline static engine::Static<engine::Ref<ColoringBookManager>> instance;
  // The page mask to paint; negative: a blank canvas without a mask.
  inline static engine::Static<int> maskTexIndex{-1};
  // The preferences key under which the page's painted canvas is kept.
  inline static engine::Static<std::string> ID{std::string("0")};

  // Scene data.
  engine::MaterialRef maskTexMaterial;        // "_MainTex" (canvas) and "_MaskTex" (mask)
  // The page masks of this scene, each drawn when its page opens: only the open page is held.
  std::vector<std::function<engine::SpriteRef()>> maskTexList;
  std::vector<engine::Ref<engine::RectShape>> PanelColors;  // the first one's children are the swatches
  engine::Vector3 panelStartPos, panelEndPos;
  std::vector<PaintingButton> drawModeButton;
  std::vector<PaintingButton> UndoRedoButtons;
  PaintingButton brushSizeButton, buttonCamera;
  Themes themes;

  engine::TextureRef maskTex;  // readable copy of the chosen mask; none on a blank page
  engine::Color32 paintColor{255, 0, 0, 255};
  int brushSize = 8;
  DrawMode drawMode = DrawMode::Pencil;
  bool useLockArea = true;
  std::vector<std::uint8_t> lockMaskPixels;
  colouring::UndoHistory undoPixels;
  colouring::PagePixels pixels;
  colouring::PagePixels maskPixels;
  engine::TextureRef tex;
  int texWidth = kBlankWidth, texHeight = kBlankHeight;
  bool wentOutside = false;
  engine::Vector2 pixelUV, pixelUVOld;
  bool textureNeedsUpdate = false;
  int changeThemeIndex = 0;
  engine::MaterialRef m1;

  const engine::ClassInfo& Class() const override { return engine::ClassOf<ColoringBookManager>(); }
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void OnDrawModeButtonClicked(int drawModeIndex);
  void OnChangeBrushSizeButtonClicked();
  void OnBrushButtonClicked(ButtonScript& sender);
  void OnUndoButtonClicked();
  void OnRedoButtonClicked();
  void OnClearButtonClicked();
  void OnChangeThemeButtonClicked();
  void OnScreenshotButtonClicked();
  void OnHomeButtonClicked();
  void GotoNextLevel();
  void GotoPreviousLevel();
  void QuitApplication();

  // The stored canvas under `key` when it fits this page.
  std::optional<std::vector<std::uint8_t>> LoadImage(const std::string& key) const;
  void SaveImage(const std::string& key);

  int RedoIndex() { return undoPixels.redoIndex(); }
  int BrushSize() { return brushSize; }
  int ChangeThemeIndex() { return changeThemeIndex; }
  void SetChangeThemeIndex(int value);
  void SetPanelsUIScale(int i);

  // "R,G,B,A" of the canvas pixel, for scripts and tests.
  std::string PixelAt(int x, int y);

  static void Describe(engine::ClassBuilder<ColoringBookManager>& c);

 private:
  void DuplicateMask();
  void InitializeEverything();
  void CreateFullScreenQuad();
  void ReadMaskImage();
  void UploadCanvas();
  void ShowCanvas(const std::vector<std::uint8_t>& snapshot);
  void RefreshUndoRedoButtons();
  void ApplyTheme();
  void LoadSetting();

  void MousePaint();
  bool OverBoard(const engine::Ray& ray, engine::Vector3 pointer) const;
  std::optional<engine::Vector2> BoardHit(const engine::Ray& ray) const;
  void MoveTo(engine::Vector2 canvasPoint);
  void Paint();
  void CreateAreaLockMask(engine::Vector2 canvasPoint);

  engine::Routine WaitAFrame();
};
