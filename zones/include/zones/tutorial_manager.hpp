#pragma once
// A paged help: one page at a time, with next and previous buttons that hide at the ends.
#include <vector>

#include "engine/core/behaviour.hpp"

class TutorialManager : public engine::Script<TutorialManager> {
 public:
  engine::Ref<engine::GameObject> prevButton, nextButton;
  std::vector<engine::Ref<engine::GameObject>> pages;
  int pageNo = 0;

  void Start() override;
  void NextPage();
  void PrevPage();

  static void Describe(engine::ClassBuilder<TutorialManager>& c) {
    c.Name("TutorialManager").Method("NextPage", &TutorialManager::NextPage).Method("PrevPage", &TutorialManager::PrevPage);
  }

 private:
  void ShowOnly(int page);
  int lastPage() const { return static_cast<int>(pages.size()) - 1; }
};
