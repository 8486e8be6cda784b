#pragma once
// What a reveal mode needs of the game screen that starts it: the category's saved state, the
// coins and the hint prices, the hint event, the level state's saves, the screen's readiness and
// its action button.
// The modes know the screen only through this, so the spawn routine hands them an adapter of a
// few lines (and the tests a fixture).
#include <any>
#include <functional>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/enums.hpp"
#include "quiz/content/records.hpp"

namespace PictureQuiz {

class RevealModeHost {
 public:
  virtual ~RevealModeHost() = default;

  // The category's saved state the level opened with (openedPictures, openedPlanks, maskPath,
  // directoryName).
  virtual LevelInfo SavedState() const = 0;
  // The hint's current price, and whether the coins cover it ("wrong" plays when not and `sound` is set).
  virtual int HintPrice(Hint hint) const = 0;
  virtual bool EnoughCoinsForHint(Hint hint, bool sound) = 0;
  // The game screen's hint event: the price is taken and the level state records `data` (the
  // opened plank numbers as std::vector<int>, the mask path as std::string, nothing else).
  virtual void HintEvent(Hint hint, std::any data) = 0;
  // The level state's save event: each save hands over the category's state. The id unsubscribes.
  virtual int SubscribeDataSave(std::function<void(const LevelInfo&)> handler) = 0;
  virtual void UnsubscribeDataSave(int id) = 0;
  // The picture panel has played in; the modes wait for it.
  virtual bool IsImageReady() const = 0;
  // False on a staked choice level while its options are not yet on screen.
  virtual bool OptionsAllowAction() const = 0;
  // Input on the game screen is ignored while set.
  virtual bool IsPaused() const = 0;
  virtual engine::Color LevelColor() const = 0;
  // Offers the tutorial prompt `type` pointing at `target` (nothing without a prompter).
  virtual void TryToEducate(const std::string& type, engine::Transform& target) = 0;

  // The reveal action button, its icon (whose animator loops while aiming) and its price label;
  // empty where the screen has none.
  struct ActionControls {
    engine::Ref<engine::Button> action;
    engine::Ref<engine::GameObject> actionIcon;
    engine::Ref<engine::Text> actionPrice;
  };
  virtual ActionControls Controls() const = 0;

  // A mode takes the action button over: `onPress` replaces its handlers, and the label shows the
  // price of `hint`.
  void TakeOverAction(Hint hint, std::function<void()> onPress) const {
    const auto controls = Controls();
    if (auto* action = controls.action.Get()) {
      action->RemoveAllListeners();
      action->AddListener(std::move(onPress));
    }
    if (auto* price = controls.actionPrice.Get()) price->text = std::to_string(HintPrice(hint));
  }
};

}  // namespace PictureQuiz
