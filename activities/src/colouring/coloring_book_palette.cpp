// The painting screen's tools: draw mode, brush size, swatches and themes, undo, redo and clear.
#include "activities/colouring/button_script.hpp"
#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/run.hpp"
#include "engine/ui/ui.hpp"

namespace {

constexpr int kBrushStep = 8;
// The sizes in use are 8, 16 and 24.
constexpr int kLargestBrush = 24;
constexpr const char* kThemeKey = "Theme";
// The chosen swatch stands out of its column.
constexpr float kChosenAnchors[2] = {0, 0.66f};
// Both pairs span 0.66 of the width, so a swatch keeps its size and the chosen one just shifts by
// 0.22.
constexpr float kOtherAnchors[2] = {0.22f, 0.88f};

// Shows sprite 0 when first is true and sprite 1 otherwise; a button without that sprite keeps its
// present one. Touches are switched on the image and on the Button together, so a disabled control
// neither catches the finger nor reacts.
void ShowLook(ColoringBookManager::PaintingButton& button, bool first, bool takesTouches) {
  if (!button.image) return;
  const std::size_t look = first ? 0 : 1;
  if (look < button.sprites.size()) button.image->sprite = button.sprites[look];
  button.image->raycastTarget = takesTouches;
  if (auto* press = button.image->gameObject().GetComponent<engine::Button>()) press->interactable = takesTouches;
}

}  // namespace

void ColoringBookManager::OnDrawModeButtonClicked(int drawModeIndex) {
  for (std::size_t i = 0; i < drawModeButton.size(); ++i)
    ShowLook(drawModeButton[i], static_cast<int>(i) == drawModeIndex, true);
  // Comes after the loop on purpose: picking the mode already in use, as can happen at the start,
  // still gives the buttons their right look.
  if (drawModeIndex == static_cast<int>(drawMode)) return;
  SetPanelsUIScale(static_cast<int>(drawMode));
  drawMode = static_cast<DrawMode>(drawModeIndex);
}

void ColoringBookManager::OnChangeBrushSizeButtonClicked() {
  // Wraps to the smallest size: 8 goes to 16 and 16 to 24, but 24 + 8 exceeds the largest and
  // gives 8.
  brushSize = brushSize + kBrushStep > kLargestBrush ? kBrushStep : brushSize + kBrushStep;
}

void ColoringBookManager::OnBrushButtonClicked(ButtonScript& sender) {
  // The colour is read from the clicked image itself, so a swatch recoloured by a theme paints in
  // its new colour.
  if (auto* image = sender.gameObject().GetComponent<engine::Image>()) paintColor = engine::ToColor32(image->color);
  if (PanelColors.empty() || !PanelColors[0]) return;
  const auto& swatches = PanelColors[0]->transform().children();
  // Compared with positions among the first panel's children, so it marks the right swatch when
  // the sender is one of them.
  const int chosen = sender.transform().GetSiblingIndex();
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    auto* shape = swatches[i]->gameObject().GetComponent<engine::RectShape>();
    if (!shape) continue;
    const float* anchors = static_cast<int>(i) == chosen ? kChosenAnchors : kOtherAnchors;
    shape->anchorMin.x = anchors[0];
    shape->anchorMax.x = anchors[1];
  }
}

void ColoringBookManager::SetPanelsUIScale(int i) {
  if (themes.spList.empty() || !themes.spList[0]) return;
  auto* first = themes.spList[0]->gameObject().GetComponent<engine::RectShape>();
  const float w = first ? first->rect().width : 0;
  for (auto& panel : PanelColors) {
    // Every panel returns to the same offsets before one is moved; otherwise repeated calls would
    // add up their shifts. With w at 100 the panels lie at 200 to 300, and the one chosen below
    // moves back by 200. An index outside the list leaves them all there.
    if (!panel) continue;
    panel->SetOffsetMin({2 * w, 0});
    panel->SetOffsetMax({3 * w, 0});
  }
  if (i < 0 || i >= static_cast<int>(PanelColors.size()) || !PanelColors[static_cast<std::size_t>(i)]) return;
  auto& moved = PanelColors[static_cast<std::size_t>(i)]->transform();
  panelEndPos = moved.localPosition();
  panelStartPos = panelEndPos - engine::Vector3{2 * w, 0, 0};
  moved.SetLocalPosition(panelStartPos);
}

void ColoringBookManager::SetChangeThemeIndex(int value) {
  // Past the last theme it starts again: with three themes, 3 becomes 0. This also catches a
  // stored index from a longer list.
  changeThemeIndex = value >= static_cast<int>(themes.colors.size()) ? 0 : value;
  auto& prefs = engine::prefs();
  prefs.SetInt(kThemeKey, changeThemeIndex);
  // A failed save costs the choice at the next start, but the theme is still applied now.
  if (!prefs.Save()) engine::LogWarning("Could not write the preferences file");
  ApplyTheme();
}

void ColoringBookManager::OnChangeThemeButtonClicked() { SetChangeThemeIndex(changeThemeIndex + 1); }

// Using the setter puts the stored index through the same upper limit as a click.
void ColoringBookManager::LoadSetting() { SetChangeThemeIndex(engine::prefs().GetInt(kThemeKey)); }

// A theme recolours the swatches of the first panel, in order.
void ColoringBookManager::ApplyTheme() {
  if (themes.colors.empty() || PanelColors.empty() || !PanelColors[0]) return;
  const auto& colors = themes.colors[static_cast<std::size_t>(changeThemeIndex)].color;
  const auto& swatches = PanelColors[0]->transform().children();
  // Stops at the shorter of the two lists, so surplus swatches keep their colour. The current
  // paintColor stays too, until a swatch is clicked.
  for (std::size_t i = 0; i < swatches.size() && i < colors.size(); ++i)
    if (auto* image = swatches[i]->gameObject().GetComponent<engine::Image>()) image->color = colors[i];
}

void ColoringBookManager::OnUndoButtonClicked() {
  // No result means that there is nothing to undo, and the canvas stays as it is.
  if (const auto* shown = undoPixels.Undo()) ShowCanvas(*shown);
  RefreshUndoRedoButtons();
}

void ColoringBookManager::OnRedoButtonClicked() {
  if (const auto* shown = undoPixels.Redo()) ShowCanvas(*shown);
  RefreshUndoRedoButtons();
}

void ColoringBookManager::OnClearButtonClicked() {
  // 255 in all four channels is opaque white.
  std::fill(pixels.bytes.begin(), pixels.bytes.end(), std::uint8_t{255});
  UploadCanvas();
  // The history holds states after a change, so the cleared page is pushed once filled, and undo
  // brings back the painting before it.
  undoPixels.Push(pixels.bytes);
  RefreshUndoRedoButtons();
}

void ColoringBookManager::RefreshUndoRedoButtons() {
  // Entry 0 is undo and entry 1 redo; with no step available, a button takes its second sprite and
  // ignores touches.
  if (!UndoRedoButtons.empty()) ShowLook(UndoRedoButtons[0], undoPixels.CanUndo(), undoPixels.CanUndo());
  if (UndoRedoButtons.size() > 1) ShowLook(UndoRedoButtons[1], undoPixels.CanRedo(), undoPixels.CanRedo());
}

void ColoringBookManager::OnScreenshotButtonClicked() { StartCoroutine(WaitAFrame()); }

engine::Routine ColoringBookManager::WaitAFrame() { co_await engine::NextFrame{}; }
