/*
 * Drives the small widgets around a seat: the avatar panel, the turn clock and a frame-rate label.
 * The clock drains its fill image each frame, sounds a warning when little is left and, on the
 * local player's clock in an online game, asks the table to end the turn. Enabling or disabling
 * the clock object refills it.
 */
#include "ludo/table/seat_widgets.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/table/game_gui_controller.hpp"

namespace ludomultiplayer {

void PlayerAvatarController::PlayerLeftRoom() {
  // A player who has already finished keeps the panel unchanged on leaving.
  if (finished) return;
  if (auto* audio = PlayerLeftRoomAudio.Get()) audio->Play();
  Active = false;
  if (auto* name = Name.Get()) name->text.clear();
  if (auto* main = MainObject.Get()) {
    const auto scale = main->transform().localScale();
    main->transform().SetLocalScale({0.8f, 0.8f, scale.z});
  }
  if (auto* left = leftRoomObject.Get()) left->SetActive(true);
}

void PlayerAvatarController::setPositionSprite(int place) {
  auto* badge = Position.Get();
  if (!badge) return;
  badge->SetActive(true);
  // Place 1 uses sprite 0. A place of 0 wraps to a huge index and fails the bound check below, so
  // the badge keeps its sprite.
  const auto index = static_cast<std::size_t>(place - 1);
  auto* image = badge->GetComponent<engine::Image>();
  if (image && index < PositionSprites.size()) image->sprite = PositionSprites[index];
}

void UpdatePlayerTimer::OnEnable() {
  if (auto* fill = timer.Get()) fill->fillAmount = 1;
  paused = false;
}

void UpdatePlayerTimer::OnDisable() {
  if (auto* fill = timer.Get()) fill->fillAmount = 1;
  paused = false;
  StopWarning();
}

// Keeps the fill where it is; restartTimer or the next enabling refills it.
void UpdatePlayerTimer::Pause() {
  paused = true;
  StopWarning();
}

void UpdatePlayerTimer::restartTimer() {
  paused = false;
  if (auto* fill = timer.Get()) fill->fillAmount = 1;
}

void UpdatePlayerTimer::StopWarning() {
  // The first source is the warning sound, here and in Update.
  if (audioSources.empty()) return;
  if (auto* warning = audioSources[0].Get()) warning->Stop();
}

void UpdatePlayerTimer::Update() {
  auto* fill = timer.Get();
  if (paused || !fill) return;
  // Read afresh each frame, so a change to the session's turn length acts on a clock already
  // running.
  playerTime = GameManager::Instance().playerTime;
  if (fill->fillAmount <= 0) return;  // ran out already: the turn's end is under way
  // With a turn of 10 seconds, a frame of 0.5 seconds takes 0.05 off the fill. A turn length of
  // zero empties it in one frame.
  const float step = playerTime > 0 ? static_cast<float>(engine::time().deltaTime) / playerTime : 1;
  fill->fillAmount = std::clamp(fill->fillAmount - step, 0.f, 1.f);
  if (fill->fillAmount < kWarningFill && !timeSoundsStarted && !audioSources.empty()) {
    timeSoundsStarted = true;
    if (auto* warning = audioSources[0].Get()) warning->Play();
  }
  // The clamp ends at exactly 0, so the comparison holds. The next Update returns at the check
  // above, so RunOut is called once per drain.
  if (fill->fillAmount == 0) RunOut();
}

void UpdatePlayerTimer::RunOut() {
  engine::Log("TIME 0");
  StopWarning();
  // Only the player's own device ends its turn; another seat's clock here only shows the time.
  if (!myTimer || GameManager::Instance().offlineMode) return;
  engine::Log("Timer call finish turn");
  if (auto* table = GUIController.Get()) table->SendFinishTurn();
}

void HUDFPS::Start() {
  if (!gameObject().GetComponent<engine::Text>()) {
    engine::Log("UtilityFramesPerSecond needs a Text component!");
    // Update writes to the label without testing it, so the component must be off when there is
    // none.
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void HUDFPS::Update() {
  const auto& clock = engine::time();
  timeleft -= static_cast<float>(clock.deltaTime);
  // Adds up the rate of each frame; the label shows their mean. At normal time scale, frames of
  // 0.02 and 0.04 seconds add 50 and 25 and show 37.50.
  if (clock.deltaTime > 0) accum += static_cast<float>(clock.timeScale / clock.deltaTime);
  ++frames;
  if (timeleft > 0) return;
  const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
  auto* label = gameObject().GetComponent<engine::Text>();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f FPS", fps);
  label->text = text;
  label->color = fps < 10 ? engine::Color{1, 0, 0, 1} : fps < 30 ? engine::Color{1, 0.92f, 0.016f, 1} : engine::Color{0, 1, 0, 1};
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

}  // namespace ludomultiplayer
