#pragma once
// How a puzzle hands the child back: game time running again, the activity timer closed with
// its duration record, then the next scene. One place, so every puzzle's exit keeps the order.
#include <string>

namespace activity_exit {

inline constexpr int kMainMenuIndex = 1;
inline constexpr int kOwnStageEid = 34;
inline constexpr int kOtherStageEid = 17;

// A paused puzzle stopped game time; whatever comes next must not inherit that.
void RestoreTimeScale();
// The current stage (0 without a stage holder).
int StageNo();
// Ends the activity timer and sends its duration record: event 34 from `ownStageNo`, else 17.
// Without a tracking client only a warning names `activity`.
void SendDuration(int ownStageNo, const std::string& activity);
// RestoreTimeScale, SendDuration, then the main menu, loaded asynchronously.
void ToMainMenu(int ownStageNo, const std::string& activity);

}  // namespace activity_exit
