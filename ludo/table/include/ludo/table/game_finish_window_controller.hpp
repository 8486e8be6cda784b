/*
 * Declares a script that holds the window's scene objects in parallel arrays, where one index
 * stands for the same row in each. showWindow takes the two seat lists and the prizes, and FillRow
 * deals with a single row and seat.
 */
#pragma once
// The Ludo results window: the finishers in their order, then the seats still playing, the
// local player's row highlighted, and the two prizes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace ludomultiplayer {

// A forward declaration is enough here, as the header uses the type only through shared pointers
// and references.
class PlayerObject;

class GameFinishWindowController : public engine::Script<GameFinishWindowController> {
 public:
  static constexpr int kRows = 4;
  using Seats = std::vector<std::shared_ptr<PlayerObject>>;

  engine::Ref<engine::GameObject> Window;
  std::array<engine::Ref<engine::GameObject>, kRows> AvatarsMain;
  std::array<engine::Ref<engine::Image>, kRows> AvatarsImage;
  std::array<engine::Ref<engine::Text>, kRows> Names;
  std::array<engine::Ref<engine::GameObject>, kRows> Backgrounds;
  // Two entries rather than kRows, matching the first and second prize that showWindow takes.
  std::array<engine::Ref<engine::GameObject>, 2> PrizeMainObjects;
  std::array<engine::Ref<engine::Text>, 2> prizeText;
  std::array<engine::Ref<engine::GameObject>, kRows> placeIndicators;

  void Start() override;
  void showWindow(const Seats& finished, const Seats& others, int firstPlacePrize, int secondPlacePrize);

  static void Describe(engine::ClassBuilder<GameFinishWindowController>& c) { c.Name("GameFinishWindowController"); }

 private:
  void FillRow(int row, const PlayerObject& seat, const std::string& myId);
};

}  // namespace ludomultiplayer
