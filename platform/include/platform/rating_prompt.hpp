#pragma once
// A ready-made rate-the-app prompt, as a headless stand-in. When it is due it shows the app's
// popup template under a holder object of its own in the active scene; closing the popup
// destroys that holder. It is due unless the user chose never to see it again (kept in the
// preferences under kNeverKey) or the device profile says it is not due (`ratingDue`). Each step
// is recorded as an event: "rating-shown", "rating-never", "rating-store", "rating-closed".
#include <string>
#include <string_view>

#include "engine/scene/game_object.hpp"

namespace platform {

struct RatingPromptSettings {
  std::string popupTemplate;  // the engine template the prompt shows
  std::string holderName = "RatingPrompt";
  int minimumStars = 4;       // from this many stars on, the rating leads to the store page
  std::string storePage;      // opened through the address opener
};

class RatingPrompt {
 public:
  static constexpr std::string_view kNeverKey = "RatingPromptNever";

  // Kept until changed, across runs, as the component's own settings are.
  static void Configure(RatingPromptSettings settings);
  static const RatingPromptSettings& settings();

  static bool IsDue();
  // The holder, with the popup under it, when the prompt is due and has a template; else none.
  static engine::GameObject* ShowIfDue();
  static void NeverShowAgain();
  static void OpenStorePage();
  static void PopupClosed();
};

}  // namespace platform
