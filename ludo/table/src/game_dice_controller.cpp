/*
 * Runs one seat's die from the enabled button to the highlighted pawns. A human roll starts the
 * animation and asks the board for a value at the same time; the two may finish in either order,
 * and the later one reveals the face through SetDiceValue. A bot's value is known beforehand, so
 * its roll waits for the animation alone. The fields steps, waitingForAnswer_ and animationEnded_
 * hold this meeting point, and RollDiceStart resets the animation side for each roll.
 */
#include "ludo/table/game_dice_controller.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/static_strings.hpp"
#include "ludo/table/game_gui_controller.hpp"
#include "ludo/table/ludo_game_controller.hpp"
#include "ludo/table/player_object.hpp"
#include "platform/device_feedback.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

bool CurrentIsBot() {
  const auto& current = GameManager::Instance().currentPlayer;
  return current && current->isBot;
}

}  // namespace

void GameDiceController::Awake() {
  if (auto* holder = LudoController.Get()) controller = holder->GetComponent<LudoGameController>();
  if (!button) button = gameObject().GetComponent<engine::Button>();
  if (auto* b = button.Get()) b->interactable = false;
}

// Looks the controller up again when Awake did not find it; the result can still be null, which
// callers check.
LudoGameController* GameDiceController::Board() {
  if (!controller) {
    if (auto* holder = LudoController.Get()) controller = holder->GetComponent<LudoGameController>();
  }
  return controller.Get();
}

void GameDiceController::EnableShot() {
  // A bot's die keeps its button disabled; the turn is handed to the mini game instead.
  if (CurrentIsBot()) {
    if (auto* mini = dynamic_cast<IMiniGame*>(GameManager::Instance().miniGame.Get())) mini->BotTurn(false);
    DisableDiceShadow();
    return;
  }
  // A non-zero stored value means that vibration is switched off.
  if (engine::run().prefs().GetInt(std::string(StaticStrings::VibrationsKey)) != 0) {
    engine::Log("Vibrations OFF");
  } else {
    engine::Log("Vibrate");
    platform::Vibration::Vibrate();
  }
  if (auto* board = Board()) {
    if (auto* table = board->gUIController.Get()) {
      if (auto* sound = table->myTurnSource.Get()) sound->Play();
    }
  }
  DisableDiceShadow();
  if (auto* b = button.Get()) b->interactable = true;
  Show(arrowObject, true);
}

void GameDiceController::DisableShot() {
  EnableDiceShadow();
  if (auto* b = button.Get()) b->interactable = false;
  Show(arrowObject, false);
}

void GameDiceController::EnableDiceShadow() { Show(notInteractable, true); }
void GameDiceController::DisableDiceShadow() { Show(notInteractable, false); }

void GameDiceController::RollDice() {
  // A roll still waiting for its value blocks another one, so one turn cannot request two dice.
  if (!isMyDice || waitingForAnswer_) return;
  auto* board = Board();
  if (!board) return;
  board->nextShotPossible = false;
  if (auto* table = board->gUIController.Get()) table->PauseTimers();
  if (auto* b = button.Get()) b->interactable = false;
  engine::Log("Roll Dice");
  Show(arrowObject, false);
  // Raised before the request, so that an answer delivered inside RequestDie itself is still able
  // to clear it.
  waitingForAnswer_ = true;
  // Zero lies outside 1 to 6 and stands for a value not yet known.
  RollDiceStart(0);
  // The answer may arrive after this die is gone, so the callback holds a Ref and tests it.
  engine::Ref<GameDiceController> self = this;
  const int seat = board->gUIController ? board->gUIController->currentPlayerIndex : 0;
  board->RequestDie(seat, [self](int value) {
    if (self) self->Answered(value);
  });
}

void GameDiceController::Answered(int value) {
  waitingForAnswer_ = false;
  steps = value;
  engine::Log("Value: " + std::to_string(value));
  // If the animation is still running, nothing is shown now; its end calls SetDiceValue, which
  // then finds the value in place.
  if (animationEnded_) SetDiceValue();
}

void GameDiceController::RollDiceBot(int value) {
  if (auto* board = Board()) {
    board->nextShotPossible = false;
    if (auto* table = board->gUIController.Get()) table->PauseTimers();
  }
  engine::Log("Roll Dice bot");
  RollDiceStart(value);
}

void GameDiceController::RollDiceStart(int value) {
  if (auto* sound = rollSound.Get()) sound->Play();
  steps = value;
  animationEnded_ = false;
  if (auto* face = diceValueObject.Get()) face->gameObject().SetActive(false);
  if (auto* anim = diceAnim.Get()) {
    anim->SetActive(true);
    if (auto* animator = anim->GetComponent<engine::Animator>()) animator->Play(kRollDiceAnimation, -1, 0);
  }
}

void GameDiceController::SetDiceValue() {
  // The roll may end before the service's answer: the face waits for it.
  if (waitingForAnswer_ || steps < 1 || steps > 6) {
    animationEnded_ = true;
    return;
  }
  engine::Log("Set dice value called");
  if (auto* face = diceValueObject.Get()) {
    face->gameObject().SetActive(true);
    // The range check above keeps the index within 0 to 5: a roll of 6 picks entry 5.
    face->sprite = diceValueSprites[static_cast<std::size_t>(steps - 1)];
  }
  Show(diceAnim, false);
  auto* board = Board();
  if (!board) return;
  if (auto* table = board->gUIController.Get()) table->restartTimer();
  // A remote human's die stops at showing the face, since that player picks the pawn on another
  // device.
  if (isMyDice || CurrentIsBot()) board->HighlightPawnsToMove(0, steps);
}

void DiceController2::FinishAnim() {
  if (auto* die = mainDice.Get()) die->SetDiceValue();
}

}  // namespace ludomultiplayer
