/*
 * Puts a small sum in front of an action, such as opening a link. Guard opens the panel, asks the
 * question and wires the buttons: the one whose position equals the answer runs the action and
 * hides the panel, while the others start Wrong, which closes it after two seconds. Ask does the
 * same through whichever gate is live, and drops the action if there is none.
 */
#include "shell/parent_lock.hpp"

#include "engine/core/run.hpp"
#include "platform/url_opener.hpp"
#include "shell/stars_popup.hpp"

namespace {
constexpr double kWrongSeconds = 2;
}  // namespace

void ParentLock::Guard(std::function<void()> guarded) {
  if (!ParentLockObj) {
    engine::LogWarning("ParentLock: no gate panel, nothing opened");
    return;
  }
  // While the panel is open, its question and action stay, and a further request is dropped.
  if (ParentLockObj->activeSelf()) return;
  // A wrong answer of an earlier opening must not close this one.
  StopWrong();
  // Wrong and CloseLock leave the buttons disabled, so each opening has to enable them again.
  for (auto& button : Buttons)
    if (button) button->interactable = true;
  ParentLockObj->SetActive(true);
  int answer = 0;
  const std::string question = GenerateQuestion(answer);
  if (QuestionText) QuestionText->text = question;
  auto shared = std::make_shared<std::function<void()>>(std::move(guarded));
  const engine::Ref<ParentLock> self(*this);
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    if (!Buttons[i]) continue;
    // Without this, a button would also run the action of an earlier opening.
    Buttons[i]->RemoveAllListeners();
    // Buttons count from 1, so the answer 7 belongs to index 6.
    if (static_cast<int>(i) + 1 == answer) {
      // The action runs first and may destroy the gate, so self is tested only afterwards.
      Buttons[i]->AddListener([self, shared] {
        (*shared)();
        if (self) self->Hide();
      });
    } else {
      Buttons[i]->AddListener([self] {
        if (self) self->wrong_ = self->StartCoroutine(self->Wrong());
      });
    }
  }
}

void ParentLock::Ask(std::function<void()> guarded) {
  if (auto* gate = engine::run().FindObjectOfType<ParentLock>()) {
    gate->Guard(std::move(guarded));
    return;
  }
  engine::LogWarning("ParentLock: no live gate, the way out stays closed");
}

void ParentLock::ShowLock(std::string url) {
  Guard([url = std::move(url)] { platform::UrlOpener::Open(url); });
}

void ParentLock::ShowRatingLock() {
  Guard([] {
    if (auto* popup = StarsPopup::instance->Get()) popup->SendButtonClick();
    // The popup may have closed while the gate was open; the gate then only closes.
    else engine::LogWarning("ParentLock: no rating popup to send");
  });
}

void ParentLock::OpenLink(std::string url) { platform::UrlOpener::Open(url); }

void ParentLock::CloseLock() {
  StopWrong();
  for (auto& button : Buttons)
    if (button) button->interactable = false;
  Hide();
}

// The answer has to land on a button position, counted from 1. With exclusive upper bounds, a sum
// stays within 2 to 10: for a = 4, b is at most 6. A difference stays within 1 to 9, because b is
// always smaller than a.
std::string ParentLock::GenerateQuestion(int& answer) {
  auto& random = engine::run().random();
  if (Adds(random.Value())) {
    const int a = random.Range(1, 10);
    const int b = random.Range(1, 10 - a + 1);
    answer = a + b;
    return Word(a) + " + " + Word(b) + " = ";
  }
  const int a = random.Range(2, 11);
  const int b = random.Range(1, a);
  answer = a - b;
  return Word(a) + " - " + Word(b) + " = ";
}

engine::Routine ParentLock::Wrong() {
  if (QuestionText) QuestionText->text = "Wrong!";
  // With the buttons disabled, no second answer can be given while the message is showing.
  for (auto& button : Buttons)
    if (button) button->interactable = false;
  co_await engine::WaitSeconds{kWrongSeconds};
  Hide();
}

// Cancels the delayed Hide of a wrong answer; harmless to call when none is pending.
void ParentLock::StopWrong() {
  if (wrong_.Running()) StopCoroutine(wrong_);
  wrong_ = {};
}

std::string ParentLock::Word(int number) const {
  // Word(3) reads Numbers[2]. A number of 0 wraps to a huge index and, like one past the list,
  // comes out as digits.
  const auto index = static_cast<std::size_t>(number - 1);
  return index < Numbers.size() ? Numbers[index] : std::to_string(number);
}

void ParentLock::Hide() {
  if (ParentLockObj) ParentLockObj->SetActive(false);
}
