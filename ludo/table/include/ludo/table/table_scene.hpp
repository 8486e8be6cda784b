#pragma once
// The Ludo table scene "GameScene": the board with its squares and sixteen pawns, the four dice,
// the corner panels and clocks, the prizes, and the results, player info, chat and add-friend
// windows; pawn and die buttons are bound by name.
#include "engine/core/behaviour.hpp"
#include "engine/scene/scene.hpp"

namespace ludomultiplayer {

void BuildLudoTableScene(engine::Scene& scene);

// On the room owner's device it tells the room that its table has started (event 198).
class GameInitScript : public engine::Script<GameInitScript> {
 public:
  void Start() override;
  static void Describe(engine::ClassBuilder<GameInitScript>& c) { c.Name("GameInitScript"); }
};

}  // namespace ludomultiplayer
