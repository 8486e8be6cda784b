#pragma once
// The reveal modes' way to the level they reveal: the game screen's action button, hint event,
// readiness and level colour, and the level state's prices, saves, pause and prompts. The spawn
// routine hands one to the mode it starts, with the category's state the level opened with.
#include "engine/core/ref.hpp"
#include "quiz/game/reveal_mode_host.hpp"

namespace PictureQuiz {

class LevelFrontendController;

class LevelRevealHost : public RevealModeHost {
 public:
  LevelRevealHost(LevelFrontendController& screen, LevelInfo saved);

  LevelInfo SavedState() const override { return saved_; }
  int HintPrice(Hint hint) const override;
  bool EnoughCoinsForHint(Hint hint, bool sound) override;
  void HintEvent(Hint hint, std::any data) override;
  int SubscribeDataSave(std::function<void(const LevelInfo&)> handler) override;
  void UnsubscribeDataSave(int id) override;
  bool IsImageReady() const override;
  bool OptionsAllowAction() const override;
  bool IsPaused() const override;
  engine::Color LevelColor() const override;
  void TryToEducate(const std::string& type, engine::Transform& target) override;
  ActionControls Controls() const override;

 private:
  engine::Ref<LevelFrontendController> screen_;
  LevelInfo saved_;
};

}  // namespace PictureQuiz
