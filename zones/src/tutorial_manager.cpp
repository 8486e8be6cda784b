#include "zones/tutorial_manager.hpp"

#include "engine/core/run.hpp"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void TutorialManager::Start() {
  pageNo = 0;
  ShowOnly(0);
  SetActive(prevButton, false);
}

void TutorialManager::ShowOnly(int page) {
  for (std::size_t i = 0; i < pages.size(); ++i) SetActive(pages[i], static_cast<int>(i) == page);
}

// A call past either end (bound where the button should have been hidden, or a one-page
// tutorial) is refused with a warning instead of showing no page.
void TutorialManager::NextPage() {
  if (pageNo + 1 > lastPage()) {
    engine::run().LogWarning("TutorialManager: no page after page " + std::to_string(pageNo));
    return;
  }
  ShowOnly(++pageNo);
  if (pageNo == lastPage()) SetActive(nextButton, false);
  if (pageNo == 1) SetActive(prevButton, true);
}

void TutorialManager::PrevPage() {
  if (pageNo - 1 < 0 || pageNo - 1 > lastPage()) {
    engine::run().LogWarning("TutorialManager: no page before page " + std::to_string(pageNo));
    return;
  }
  ShowOnly(--pageNo);
  if (pageNo == lastPage() - 1) SetActive(nextButton, true);
  if (pageNo == 0) SetActive(prevButton, false);
}
