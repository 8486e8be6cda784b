#pragma once
// A die at one corner of the Ludo table: the tap of the local player's die asks the room service
// for a value and starts the rolling animation; the animation's end shows the face the answer
// gave and hands the value to the board.
#include <array>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace ludomultiplayer {

class LudoGameController;

inline constexpr const char* kRollDiceAnimation = "RollDiceAnimation";
inline constexpr double kRollDiceSeconds = 0.6;

class GameDiceController : public engine::Script<GameDiceController> {
 public:
  std::array<std::string, 6> diceValueSprites;  // value v at v - 1
  engine::Ref<engine::GameObject> arrowObject;
  engine::Ref<engine::Image> diceValueObject;
  engine::Ref<engine::GameObject> diceAnim;
  bool isMyDice = false;
  engine::Ref<engine::GameObject> LudoController;
  engine::Ref<LudoGameController> controller;
  int player = 1;  // not read
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> notInteractable;
  int steps = 0;
  engine::Ref<engine::AudioSource> rollSound;

  void Awake() override;
  void RollDice();
  void RollDiceStart(int value);
  void RollDiceBot(int value);
  void SetDiceValue();
  void EnableShot();
  void DisableShot();
  void EnableDiceShadow();
  void DisableDiceShadow();

  static void Describe(engine::ClassBuilder<GameDiceController>& c) {
    c.Name("GameDiceController")
        .Method("RollDice", &GameDiceController::RollDice)
        .Method("RollDiceStart", &GameDiceController::RollDiceStart)
        .Method("RollDiceBot", &GameDiceController::RollDiceBot)
        .Method("SetDiceValue", &GameDiceController::SetDiceValue)
        .Method("EnableShot", &GameDiceController::EnableShot)
        .Method("DisableShot", &GameDiceController::DisableShot)
        .Method("EnableDiceShadow", &GameDiceController::EnableDiceShadow)
        .Method("DisableDiceShadow", &GameDiceController::DisableDiceShadow);
  }

 private:
  void Answered(int value);
  LudoGameController* Board();
  bool waitingForAnswer_ = false;  // the tap asked the service, no value yet
  bool animationEnded_ = false;    // the roll ended before the answer came
};

// On the rolling animation: its end shows the die's face.
class DiceController2 : public engine::Script<DiceController2> {
 public:
  engine::Ref<GameDiceController> mainDice;
  void FinishAnim();

  static void Describe(engine::ClassBuilder<DiceController2>& c) { c.Name("DiceController2").Method("FinishAnim", &DiceController2::FinishAnim); }
};

}  // namespace ludomultiplayer
