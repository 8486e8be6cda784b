/*
 * Runs the level picker, the pause and the exits of the sliding puzzle. The zero-based selection
 * in counter is shared by the arrows, the hint image and the play entries, while progress lives in
 * the preferences under kLocksKey and is copied to locksValues by SetLocks. Update derives the
 * button states from these two in every frame. Next and CompleteHome raise the stored progress
 * first and refresh the lock overlays from it afterwards.
 */
#include "sliding/st_ui_handler.hpp"

#include <algorithm>
#include <string>

#include "engine/core/run.hpp"
#include "shell/activity_exit.hpp"
#include "shell/scr_orientation.hpp"
#include "sliding/scenes.hpp"

namespace PuzzleImage {

void ST_UIHandler::Describe(engine::ClassBuilder<ST_UIHandler>& c) {
  c.Name("ST_UIHandler")
      .Method("Left", &ST_UIHandler::Left)
      .Method("Right", &ST_UIHandler::Right)
      .Method("ImageHint", &ST_UIHandler::ImageHint)
      .Method("LevelLoad", &ST_UIHandler::LevelLoad)
      .Method("Pause", &ST_UIHandler::Pause)
      .Method("Resume", &ST_UIHandler::Resume)
      .Method("CurrentLevel", &ST_UIHandler::CurrentLevel)
      .Method("Next", &ST_UIHandler::Next)
      .Method("CompleteHome", &ST_UIHandler::CompleteHome)
      .Method("SetLocks", &ST_UIHandler::SetLocks)
      .Method("QuitGame", &ST_UIHandler::QuitGame)
      .Method("QuitGameDino", &ST_UIHandler::QuitGameDino)
      .Method("QuitGameUni", &ST_UIHandler::QuitGameUni)
      .Method("QuitGameMon1", &ST_UIHandler::QuitGameMon1)
      .Method("QuitGameMon2", &ST_UIHandler::QuitGameMon2)
      .Method("QuitGameWorldMon1", &ST_UIHandler::QuitGameWorldMon1)
      .Method("QuitGameWorldMon2", &ST_UIHandler::QuitGameWorldMon2);
}

void ST_UIHandler::Start() {
  instance = engine::Ref<ST_UIHandler>(*this);
  counter = 0;
  if (left) left->interactable = false;
  engine::run().screen().orientation = engine::ScreenOrientation::Portrait;
  SetLocks();
}

void ST_UIHandler::Update() {
  if (left) left->interactable = counter != 0;
  if (right) right->interactable = counter + 1 != LevelCount();
  // With 2 stored, levels 0, 1 and 2 can be selected and level 3 cannot.
  if (selectButton) selectButton->interactable = counter <= locksValues;
}

void ST_UIHandler::OnDestroy() {
  // Torn down while paused (the app's own navigation, a deep link): game time runs again.
  if (engine::time().timeScale == 0) activity_exit::RestoreTimeScale();
}

void ST_UIHandler::Left() {
  // Expects counter above 0; the disabled left button upholds this on the first level.
  counter -= 1;
  engine::Log(std::to_string(counter));
  if (counter != 0) {
    if (right) right->interactable = true;
  } else if (left) {
    left->interactable = false;
  }
}

void ST_UIHandler::Right() {
  counter += 1;
  if (left) left->interactable = true;
  engine::Log(std::to_string(counter));
  if (counter + 1 == LevelCount() && right) right->interactable = false;
}

void ST_UIHandler::ImageHint() {
  for (auto& image : Images)
    if (image) image->SetActive(false);
  if (counter >= 0 && counter < static_cast<int>(Images.size()) && Images[static_cast<std::size_t>(counter)])
    Images[static_cast<std::size_t>(counter)]->SetActive(true);
}

void ST_UIHandler::ShowEntry(int index) {
  if (index < 0 || index >= LevelCount()) return;
  if (auto& entry = playButtons[static_cast<std::size_t>(index)]) entry->SetActive(true);
}

void ST_UIHandler::LevelLoad() {
  // Hiding every entry first means that a level still locked leaves none on show.
  for (auto& entry : playButtons)
    if (entry) entry->SetActive(false);
  if (engine::prefs().GetInt(kLocksKey) >= counter) ShowEntry(counter);
}

void ST_UIHandler::Pause() { engine::time().timeScale = 0; }

void ST_UIHandler::Resume() { engine::time().timeScale = 1; }

void ST_UIHandler::CurrentLevel() {
  // Undoes Pause before the entry returns, since a time scale of 0 would keep game time standing
  // still.
  engine::time().timeScale = 1;
  ShowEntry(counter);
}

void ST_UIHandler::OpenUpTo(int value) {
  auto& prefs = engine::prefs();
  // The larger value wins, so replaying an early level takes no progress away: with 4 stored,
  // finishing level 1 asks for 2 and 4 stays.
  prefs.SetInt(kLocksKey, std::max(prefs.GetInt(kLocksKey), value));
  prefs.Save();
}

void ST_UIHandler::Next() {
  const int opened = counter + 1;
  // After the last level there is no next one: the selection stays on it.
  if (opened < LevelCount()) counter = opened;
  // The value is stored even after the last level: with five levels and counter at 4, counter
  // stays 4 while 5 is written. SetLocks reads the preferences, so it has to come after this.
  OpenUpTo(opened);
  SetLocks();
  ImageHint();
}

void ST_UIHandler::CompleteHome() {
  // Must precede the reset of counter, or finishing any level would open no more than level 1.
  OpenUpTo(counter + 1);
  SetLocks();
  counter = 0;
}

void ST_UIHandler::SetLocks() {
  locksValues = engine::prefs().GetInt(kLocksKey);
  if (locksValues < 0) return;
  // Overlay k covers level k + 1, as level 0 needs no lock: with 2 stored, overlays 0 and 1 go and
  // overlay 2 stays, which matches the select button in Update.
  for (int k = 0; k < static_cast<int>(Locks.size()); ++k)
    if (auto& overlay = Locks[static_cast<std::size_t>(k)]) overlay->SetActive(locksValues <= k);
}

void ST_UIHandler::QuitGame() { activity_exit::ToMainMenu(kOwnStageNo, "sliding puzzle"); }

// The exit name is the lookup key into kZoneCopies and has to match an entry there exactly;
// without a match the time scale is restored and the bundle released, but no scene is loaded.
void ST_UIHandler::QuitToZone(std::string_view exit) {
  activity_exit::RestoreTimeScale();
  ScrOrientation::ReleaseLoadedBundle();
  for (const auto& copy : kZoneCopies)
    if (copy.exit == exit) engine::run().LoadSceneAsync(std::string(copy.menuScene));
}

void ST_UIHandler::QuitGameDino() { QuitToZone("QuitGameDino"); }
void ST_UIHandler::QuitGameUni() { QuitToZone("QuitGameUni"); }
void ST_UIHandler::QuitGameMon1() { QuitToZone("QuitGameMon1"); }
void ST_UIHandler::QuitGameMon2() { QuitToZone("QuitGameMon2"); }
void ST_UIHandler::QuitGameWorldMon1() { QuitToZone("QuitGameWorldMon1"); }
void ST_UIHandler::QuitGameWorldMon2() { QuitToZone("QuitGameWorldMon2"); }

}  // namespace PuzzleImage
