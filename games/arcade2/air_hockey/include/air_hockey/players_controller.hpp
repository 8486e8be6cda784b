#pragma once
// Hands each finger on the screen to the paddle it went down on.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

namespace AirHockey {

class PlayerController;

class PlayersController : public engine::Script<PlayersController> {
 public:
  inline static engine::Static<engine::Ref<PlayersController>> instance;

  std::vector<engine::Ref<PlayerController>> Players;  // enabled paddles, in the order enabled
  engine::Ref<engine::GameObject> AiPlayer;             // the upper paddle: finger or computer

  void Start() override;
  void Update() override;

  void MultiPlayerClicked();

  static void Describe(engine::ClassBuilder<PlayersController>& c) {
    c.Name("PlayersController").Method("MultiPlayerClicked", &PlayersController::MultiPlayerClicked);
  }
};

}  // namespace AirHockey
