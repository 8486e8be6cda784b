/*
 * Lets the player pick a star rating and routes the answer. StarClicked lights the stars, decides
 * openUrl and enables the send button; SendButtonClick then uses openUrl to choose between the
 * store page and the home panel's feedback form. All three closing buttons go through Close, which
 * schedules the destruction and tells the rating prompt once the wait is over.
 */
#include "shell/stars_popup.hpp"

#include <charconv>
#include <optional>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "platform/rating_prompt.hpp"
#include "shell/data_tracking.hpp"
#include "shell/stage_box_manager.hpp"

namespace {

constexpr int kRatingActivity = 0;
constexpr int kSent = 56, kNotNow = 57, kNever = 58;
// Seconds between the end of TellClosed's wait and the destruction, so the coroutine can finish
// while its popup still exists.
constexpr double kDestroyAfterClose = 0.1;

// "Star_3" -> 3: the whole part after the first underscore is the star's index.
std::optional<int> StarIndex(const std::string& name) {
  const auto underscore = name.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  // With "Star_3" this is "3"; "Star_" leaves it empty and "Star_3_b" leaves "3_b", and both are
  // refused below.
  const std::string_view digits = std::string_view(name).substr(underscore + 1);
  int index = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return index;
}

}  // namespace

void StarsPopup::Start() {
  if (engine::ClaimFirst(instance, *this)) return;
  // A second popup goes with the holder the rating prompt made for it.
  auto* holder = transform().parent();
  engine::run().Destroy(holder ? holder->gameObject() : gameObject());
}

void StarsPopup::StarClicked(std::string star) {
  const auto k = StarIndex(star);
  // A star named without its index would have stopped the choice half made.
  if (!k) {
    engine::LogWarning("StarsPopup: \"" + star + "\" names no star index, ignored");
    return;
  }
  // Indexes start at 0, so "Star_3" counts as four stars: it opens the store when the minimum is 4
  // but not when it is 5.
  openUrl = *k + 1 >= platform::RatingPrompt::settings().minimumStars;
  if (starsHolder) {
    auto& stars = starsHolder->transform();
    for (int i = 0; i < stars.childCount(); ++i) {
      auto& starObject = stars.GetChild(i);
      // Each star's first child is its lit picture. Index 3 lights children 0 to 3 and darkens the
      // rest, so a lower second choice also works.
      if (starObject.childCount() > 0) starObject.GetChild(0).gameObject().SetActive(i <= *k);
    }
  }
  if (send) send->interactable = true;
}

void StarsPopup::SendButtonClick() {
  engine::Log("HERE");
  Close();
  platform::RatingPrompt::NeverShowAgain();
  Track(kSent);
  if (openUrl) {
    platform::RatingPrompt::OpenStorePage();
    engine::Log("HERE1");
  } else {
    if (auto* panel = StageBoxManager::instance->Get()) panel->ShowFeedBack();
    else engine::LogWarning("StarsPopup: no home panel for the feedback form");
    engine::Log("HERE2");
  }
}

void StarsPopup::NotNowButton() {
  Close();
  Track(kNotNow);
}

void StarsPopup::NeverButton() {
  Close();
  platform::RatingPrompt::NeverShowAgain();
  Track(kNever);
}

// Without an animator the length stays 0 and the popup goes after 0.1 seconds. The holder is
// destroyed when there is one, taking the popup with it.
void StarsPopup::Close() {
  double length = 0;
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
    animator->SetTrigger("Close");
    length = animator->GetCurrentAnimatorStateInfo().length;
  }
  auto* holder = transform().parent();
  engine::run().Destroy(holder ? holder->gameObject() : gameObject(), length + kDestroyAfterClose);
  StartCoroutine(TellClosed(length));
}

engine::Routine StarsPopup::TellClosed(double seconds) {
  co_await engine::WaitSeconds{seconds};
  platform::RatingPrompt::PopupClosed();
}

void StarsPopup::Track(int eid) {
  if (auto* tracking = DataTracking::instance->Get()) tracking->SendData(kRatingActivity, eid);
}
