/*
 * Fills the results window from two lists: finished seats first, in their given order, then the
 * seats still unfinished. Rows start hidden and FillRow reveals those in use, marking the local
 * player's row with its background.
 */
#include "ludo/table/game_finish_window_controller.hpp"

#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/table/player_object.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void GameFinishWindowController::Start() {
  for (const auto& row : AvatarsMain) Show(row, false);
}

void GameFinishWindowController::FillRow(int row, const PlayerObject& seat, const std::string& myId) {
  const auto r = static_cast<std::size_t>(row);
  Show(AvatarsMain[r], true);
  if (auto* image = AvatarsImage[r].Get()) image->sprite = seat.avatar;
  if (auto* name = Names[r].Get()) name->text = seat.name;
  Show(Backgrounds[r], seat.id == myId);
}

void GameFinishWindowController::showWindow(const Seats& finished, const Seats& others, int firstPlacePrize, int secondPlacePrize) {
  if (secondPlacePrize == 0) Show(PrizeMainObjects[1], false);
  if (auto* text = prizeText[0].Get()) text->text = std::to_string(firstPlacePrize);
  if (auto* text = prizeText[1].Get()) text->text = std::to_string(secondPlacePrize);
  Show(Window, true);
  auto* manager = GameManager::Instance().playfabManager.Get();
  const std::string myId = manager ? manager->PlayFabId : std::string();
  int row = 0;
  for (const auto& seat : finished) {
    if (row >= kRows) break;
    FillRow(row++, *seat, myId);
  }
  const int firstOther = row;
  for (const auto& seat : others) {
    if (row >= kRows) break;
    FillRow(row++, *seat, myId);
  }
  // With a single finisher, row 1 holds an unfinished seat, so the second prize is not shown
  // beside it.
  if (!others.empty() && firstOther == 1) Show(PrizeMainObjects[1], false);
  // Several unfinished seats have no order among themselves. With one finisher and three others,
  // rows 1 to 3 lose their place marks; a lone unfinished seat keeps its mark because its place is
  // certain.
  if (others.size() > 1) {
    for (int r = firstOther; r < row; ++r) Show(placeIndicators[static_cast<std::size_t>(r)], false);
  }
}

}  // namespace ludomultiplayer
