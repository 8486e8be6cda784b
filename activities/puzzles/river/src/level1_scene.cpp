// Priests and devils on the screen: the river of puzzle_river.cpp under an orthographic camera.
#include "puzzle_river.hpp"
#include "river/camers_handler.hpp"
#include "river/level1.hpp"
#include "river/scenes.hpp"

namespace River {

void BuildLevel1(engine::Scene& scene) {
  using namespace parts;
  auto& zoom = Camera(scene, kZoomLevel1.in);
  const auto banks = BuildPuzzleBanks(scene);
  const ZoomButtons zoomButtons{zoom, "ZoomIn", "ZoomOut"};
  auto& level = OpenCanvas<CharacterLevel1>(scene, banks.movement, &zoomButtons);
  const auto cast = BuildPuzzleCast(scene, level, {.handlerSuffix = "", .boardingLandsOnSeat = true});
  level.characters = cast.characters;
  level.anims = cast.anims;
  auto& canvas = level.gameObject();
  auto& wellDone = Panel(canvas, "wellDone", level);
  ConnectPanels(banks, wellDone, Panel(canvas, "gameOver", level));
}

}  // namespace River
