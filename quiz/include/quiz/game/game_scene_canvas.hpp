#pragma once
// Sizes the letter board and the two-row answer fields to the root canvas's width once the level
// is known, and offers a second layout that frees a strip of the screen for a banner.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_shape.hpp"

namespace PictureQuiz {

class LevelFrontendController;

// The sizes the layout gives the board and the two-row fields for one level.
struct BoardLayout {
  int columns = 0;
  float letterBtnSizeX = 0;
  float cellHeight = 0;
  int rows = 0;
  float letterFieldSizeX = 0;  // 0 without a second row
  float fieldCellWidth = 0;    // 0 without a second row
};
BoardLayout LayoutFor(float canvasWidth, int fullLettersCount, int answerLength, bool thirdRow, int twoLineLength);

class GameSceneCanvasBehavior : public engine::Script<GameSceneCanvasBehavior> {
 public:
  static void Describe(engine::ClassBuilder<GameSceneCanvasBehavior>& c);

  engine::Ref<engine::GameObject> topBar, task, lettersFields1Row, lettersFields2Row, letters, betBox, choseAnAnswerBox,
      hintButtons;
  engine::Ref<engine::GridLayoutGroup> lettersGroup;
  bool bannerOnTop = true;  // where the banner goes (scene data)

  engine::Ref<engine::RectShape> mainCanvasRect;
  float canvasWidth = 0;
  engine::Ref<engine::RectShape> betBoxrect, choseBoxRect;
  float letterBtnSizeX = 0;
  float letterFieldSizeX = 0;
  bool init = false;
  bool shifted = false;
  engine::Ref<LevelFrontendController> frontendController;

  void Awake() override;
  void ReduceSizeForBanner();
  void DefaultSize();
  void IphoneXUIfix();
  static void ChangeLocalPosition(const std::vector<std::string>& tags, float value);

 private:
  engine::Routine Sizing();
  engine::Routine BannerLayout();
  void MoveBanner(float sign);
  bool threeRows_ = false;
};

}  // namespace PictureQuiz
