#pragma once
// The activity zone's colouring-page list: choosing a page opens the painting scene on it.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static.hpp"

class ScrollListManager : public engine::Script<ScrollListManager> {
 public:
  // The list most recently created; the activity hub opens a page through it.
  inline static engine::Static<engine::Ref<ScrollListManager>> ins;

  std::string saveIndexString = "ColoringList";  // prefix of the page keys; also the last-page key

  ScrollListManager();

  void LoadGame(int index);

  static void Describe(engine::ClassBuilder<ScrollListManager>& c) {
    c.Name("ScrollListManager").Method("LoadGame", &ScrollListManager::LoadGame);
  }
};
