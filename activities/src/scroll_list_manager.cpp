#include "activities/scroll_list_manager.hpp"

#include "activities/colouring/coloring_book_manager.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/run.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_manager.hpp"

namespace {

constexpr int kARSupported = 1;
constexpr int kARNotSupported = 2;
constexpr int kColouringPageEid = 38;

}  // namespace

// Set at creation rather than at start, so the hub finds the list even when its object is inactive.
ScrollListManager::ScrollListManager() { ins = this; }

void ScrollListManager::LoadGame(int index) {
  auto& prefs = engine::prefs();
  prefs.SetInt(saveIndexString, index);
  if (!prefs.Save()) engine::LogWarning("Could not write the preferences file");
  *ColoringBookManager::maskTexIndex = index;
  *ColoringBookManager::ID = saveIndexString + std::to_string(index);
  engine::Log(*ColoringBookManager::ID);

  const int item = index + 1;
  if (auto* stage = StageManager::instance->Get()) stage->stageNo = item;
  if (auto* tracking = DataTracking::instance->Get()) {
    tracking->SendData(item, kColouringPageEid);
    tracking->setStartTime();
  }

  // Before the first AR probe has answered the mode reads 0 and nothing opens.
  const int mode = prefs.GetInt("ARSupportCheck");
  if (mode == kARSupported) engine::run().LoadScene("PaintingSceneExport");
  else if (mode == kARNotSupported) engine::run().LoadScene("PaintingSceneExportNonAR");
}
