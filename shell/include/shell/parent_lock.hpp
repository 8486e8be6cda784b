#pragma once
// The parental gate: a sum or a difference of two small numbers written as words, answered on ten
// numbered buttons. It is the one way out of the app: every link out, store page, share and the
// sending of the rating runs only after a right answer (`Guard`, or `Ask` on the live gate).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

class ParentLock : public engine::Script<ParentLock> {
 public:
  engine::Ref<engine::GameObject> ParentLockObj;
  engine::Ref<engine::Text> QuestionText;
  std::vector<engine::Ref<engine::Button>> Buttons;  // button i answers i + 1
  std::vector<std::string> Numbers;                   // entry n - 1 is the word for n

  // Opens the gate; `guarded` runs after a right answer, then the gate closes. An open gate
  // (also while "Wrong!" shows) stays as it is and `guarded` is dropped.
  void Guard(std::function<void()> guarded);
  // Guards `guarded` with the first live gate of the loaded scenes; with none, nothing runs and
  // a warning says so.
  static void Ask(std::function<void()> guarded);

  void ShowLock(std::string url);
  void ShowRatingLock();
  void OpenLink(std::string url);
  void CloseLock();
  // The question's text; its answer goes to `answer`.
  std::string GenerateQuestion(int& answer);
  // A draw of exactly 0.5 subtracts.
  static bool Adds(float draw) { return draw > 0.5f; }

  static void Describe(engine::ClassBuilder<ParentLock>& c) {
    c.Name("ParentLock")
        .Method("ShowLock", &ParentLock::ShowLock)
        .Method("ShowRatingLock", &ParentLock::ShowRatingLock)
        .Method("OpenLink", &ParentLock::OpenLink)
        .Method("CloseLock", &ParentLock::CloseLock);
  }

 private:
  engine::Routine Wrong();
  void StopWrong();
  std::string Word(int number) const;
  void Hide();

  engine::RoutineHandle wrong_{};
};
