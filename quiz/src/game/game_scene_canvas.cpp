/*
 * Sizes the letter grid and the answer fields from the canvas width and the length of the answer,
 * then shifts the same elements to make room for a banner or a notch. Awake starts a coroutine
 * that waits for the level, writes the cell sizes and raises init; the banner coroutine waits for
 * that flag before it touches the layout. Banner layout and DefaultSize add opposite amounts to
 * the current positions instead of restoring stored ones, so the shifted flag has to keep them
 * strictly alternating.
 */
#include "quiz/game/game_scene_canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/run.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"

namespace PictureQuiz {
namespace {

using State = LevelStateController;

constexpr float kCanvasMargin = 150;
constexpr float kMaxFieldWidth = 60;
constexpr float kBannerShift = 35;
constexpr float kBoxShrink = 30;
constexpr float kNotchShift = 58;
constexpr float kTallScreenRatio = 1.9f;
constexpr float kTallScreenExtraHeight = 120;

// Three rows get lower cells than two, and a banner lowers either: 80 becomes 70, 130 becomes 100.
float CellHeight(bool threeRows, bool banner) { return threeRows ? (banner ? 70.f : 80.f) : (banner ? 100.f : 130.f); }

void Move(const engine::Ref<engine::GameObject>& object, float dy) {
  if (auto* o = object.Get()) {
    auto& t = o->transform();
    t.SetLocalPosition(t.localPosition() + engine::Vector3{0, dy, 0});
  }
}

void Grow(const engine::Ref<engine::RectShape>& rect, float dh) {
  if (auto* r = rect.Get()) r->sizeDelta.y += dh;
}

engine::RectShape* RectOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::RectShape>() : nullptr;
}

}  // namespace

BoardLayout LayoutFor(float canvasWidth, int fullLettersCount, int answerLength, bool thirdRow, int twoLineLength) {
  BoardLayout layout;
  // The longer of the two lengths wins, so the grid has a cell for each letter of the answer even
  // when the letter count is set too low.
  const int count = std::max(fullLettersCount, answerLength);
  layout.rows = thirdRow ? 3 : 2;
  // Rounds up, so 15 letters in 2 rows give (15 + 1) / 2 = 8 columns. The floor of 1 keeps an
  // empty level from dividing the canvas width by zero below.
  layout.columns = std::max(1, (count + layout.rows - 1) / layout.rows);
  layout.letterBtnSizeX = canvasWidth / static_cast<float>(layout.columns);
  layout.cellHeight = CellHeight(thirdRow, false);
  if (twoLineLength > 0) {
    // Half the length, rounded up, is the number of fields per line. A length of 30 on a width of
    // 750 gives e = 15 and 750 / 15 + 3 = 53, under the cap of 60. The term 50 / e is an integer
    // division and drops to 0 once e passes 50.
    const int e = static_cast<int>(std::ceil(static_cast<float>(twoLineLength) * 0.5f));
    layout.letterFieldSizeX = canvasWidth / static_cast<float>(e) + static_cast<float>(50 / e);
    layout.fieldCellWidth = std::min(kMaxFieldWidth, layout.letterFieldSizeX);
  }
  return layout;
}

void GameSceneCanvasBehavior::Describe(engine::ClassBuilder<GameSceneCanvasBehavior>& c) {
  c.Name("GameSceneCanvasBehavior")
      .Method("ReduceSizeForBanner", &GameSceneCanvasBehavior::ReduceSizeForBanner)
      .Method("DefaultSize", &GameSceneCanvasBehavior::DefaultSize)
      .Method("IphoneXUIfix", &GameSceneCanvasBehavior::IphoneXUIfix);
}

void GameSceneCanvasBehavior::Awake() {
  if (auto* root = engine::run().FindWithTag("main_canvas")) mainCanvasRect = root->GetComponent<engine::RectShape>();
  if (auto* rect = mainCanvasRect.Get()) canvasWidth = rect->rect().width - kCanvasMargin;
  betBoxrect = RectOf(betBox);
  choseBoxRect = RectOf(choseAnAnswerBox);
  StartCoroutine(Sizing());
}

engine::Routine GameSceneCanvasBehavior::Sizing() {
  while (!*State::IsLevelReady) co_await engine::NextFrame{};
  // Settings and answer are read only after the wait, because their lengths decide the grid.
  frontendController = LevelFrontendController::Instance->Get();
  const GameSettings& settings = Settings();
  threeRows_ = settings.isThirdRowRequired;
  const BoardLayout layout = LayoutFor(canvasWidth, settings.fullLettersCount, static_cast<int>(State::rightAnswerNoSpaces->size()),
                                       threeRows_, static_cast<int>(State::twoLineRightAnswer->size()));
  letterBtnSizeX = layout.letterBtnSizeX;
  if (auto* grid = lettersGroup.Get()) {
    grid->cellSize = {letterBtnSizeX, layout.cellHeight};
    grid->constraintCount = layout.rows;
  }
  // An answer without a two-line form leaves the field grid's cell size as it was.
  if (layout.fieldCellWidth > 0) {
    letterFieldSizeX = layout.letterFieldSizeX;
    if (auto* grid = lettersFields2Row ? lettersFields2Row->GetComponent<engine::GridLayoutGroup>() : nullptr)
      grid->cellSize.x = layout.fieldCellWidth;
  }
  // The flag goes up only after the sizes are written. A banner layout that ran earlier would have
  // its lower cells overwritten by the full height set above.
  co_await engine::EndOfFrame{};
  init = true;
}

void GameSceneCanvasBehavior::ReduceSizeForBanner() { StartCoroutine(BannerLayout()); }

engine::Routine GameSceneCanvasBehavior::BannerLayout() {
  // A layout that is already shifted gets one frame in which DefaultSize may undo it. If it is
  // still shifted afterwards, the routine ends, so the offsets are not added twice.
  if (shifted) co_await engine::NextFrame{};
  while (!init) co_await engine::NextFrame{};
  if (shifted) co_return;
  if (!Settings().useSimpleMenu)
    if (auto* screen = frontendController.Get()) screen->ActivateSimpleMenu(false);
  if (auto* grid = lettersGroup.Get()) {
    grid->cellSize = {letterBtnSizeX, CellHeight(threeRows_, true)};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
  }
  Grow(betBoxrect, -kBoxShrink);
  Grow(choseBoxRect, -kBoxShrink);
  MoveBanner(1);
  shifted = true;
}

// The moves of the banner layout; `sign` -1 undoes them.
void GameSceneCanvasBehavior::MoveBanner(float sign) {
  // Both switches are read afresh on each call, so they must hold the same values when the moves
  // are undone as when they were made; otherwise the elements end up off their starting places.
  const bool top = bannerOnTop;
  const bool simple = Settings().useSimpleMenu;
  const float rows = top ? -kBannerShift : kBannerShift;
  for (auto* part : {&betBox, &choseAnAnswerBox, &lettersFields1Row, &lettersFields2Row, &letters}) Move(*part, sign * rows);
  if (top) Move(hintButtons, sign * -kBannerShift);
  // The task moves by its own amount: -60 or 10 with the simple menu, -35 or 35 without it, for a
  // top banner and the other case respectively.
  Move(task, sign * (top ? (simple ? -60.f : -kBannerShift) : (simple ? 10.f : kBannerShift)));
}

void GameSceneCanvasBehavior::DefaultSize() {
  if (!shifted) return;
  if (auto* grid = lettersGroup.Get()) {
    grid->cellSize = {letterBtnSizeX, CellHeight(threeRows_, false)};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
  }
  Grow(betBoxrect, kBoxShrink);
  Grow(choseBoxRect, kBoxShrink);
  MoveBanner(-1);
  shifted = false;
}

// Adds to the present position, so a repeated call, or a tag listed twice, moves the objects
// again.
void GameSceneCanvasBehavior::ChangeLocalPosition(const std::vector<std::string>& tags, float value) {
  for (const auto& tag : tags)
    for (auto* object : engine::run().AllObjects())
      if (object->tag == tag) {
        auto& t = object->transform();
        t.SetLocalPosition(t.localPosition() + engine::Vector3{0, value, 0});
      }
}

void GameSceneCanvasBehavior::IphoneXUIfix() {
  ChangeLocalPosition({"top_elem"}, -kNotchShift);
  auto* parent = gameObject().transform().parent();
  if (!parent) return;
  for (const char* path : {"Popups/HintsPopup/Buttons", "Popups/WinPopup/WinCanvas"})
    if (auto* found = parent->Find(path)) {
      auto& t = *found;
      t.SetLocalPosition(t.localPosition() + engine::Vector3{0, -kNotchShift, 0});
    }
}

float Utils::GetScreenRatio() {
  const auto& screen = engine::run().screen();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  const float shorter = std::min(w, h);
  // Independent of orientation: 1920 by 1080 and 1080 by 1920 both give about 1.78. A zero side
  // gives 0, which CheckResolution treats as an ordinary screen.
  return shorter > 0 ? std::max(w, h) / shorter : 0;
}

void Utils::CheckResolution() {
  if (GetScreenRatio() < kTallScreenRatio) return;
  auto* root = engine::run().FindWithTag("main_canvas");
  if (auto* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr) scaler->referenceResolution.y += kTallScreenExtraHeight;
}

}  // namespace PictureQuiz
