#pragma once
// The main menu's home stage panel: the stage totals and badges, once per run the app-status
// prompt (or else the rating prompt), the feedback form, and the controls that delete downloaded
// item bundles zone by zone or clear the stage bundles at the next start.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "shell/cache_deletions.hpp"

class StageBoxManager : public engine::Script<StageBoxManager> {
 public:
  // Before FirstLaunch (0), which marks the welcome note shown: the first visit of the first run
  // finds firstLaunch still unset (see the order table in stage_manager.hpp).
  static constexpr int kExecutionOrder = -50;

  inline static engine::Static<engine::Ref<StageBoxManager>> instance;
  inline static engine::Static<bool> firstSeen{false};

  engine::Ref<engine::Text> stageText, brakkostageText, activityStageText, kestovarStageText;
  std::vector<engine::Ref<engine::Image>> badges;  // 0-2 vehicle hub, 3-5 hero-monument hub, 6-8 animal hub
  std::vector<std::string> badgesCompleteSprite;
  std::vector<std::string> badgesBWSprite;
  engine::Ref<engine::GameObject> forceUpdate, updateMaybe, updateDefinitely;
  engine::Ref<engine::GameObject> appMessage;
  engine::Ref<engine::Text> customMsg;
  engine::Ref<engine::GameObject> feedbackBox;
  engine::Ref<engine::InputField> feedbackTxt;
  engine::Ref<engine::GameObject> feedbackReceived;
  engine::Ref<engine::Text> feedbackFeedback;
  engine::Ref<engine::GameObject> failedDelete;
  // Removes an item's file, named by its flag and bundle name, from the scene-bundle cache, which
  // the zones own (above the shell); the menu's builder hands it in.
  std::function<void(std::string_view flag, std::string_view file)> removeCachedBundle;

  void Start() override;

  void ShowFeedBack();
  void SubmitFeedback();
  void AppStore();
  void RateTheGame();
  void DeleteCache();
  void QuitApp();
  // One of kCacheDeletions; bound under the operation's name.
  void DeleteListed(const CacheDeletion& deletion);

  static void Describe(engine::ClassBuilder<StageBoxManager>& c);

 private:
  template <std::size_t I>
  void Delete() {
    DeleteListed(kCacheDeletions[I]);
  }
  template <std::size_t... I>
  static void DescribeDeletions(engine::ClassBuilder<StageBoxManager>& c, std::index_sequence<I...>) {
    (c.Method(std::string(kCacheDeletions[I].operation), &StageBoxManager::Delete<I>), ...);
  }
  void StatusCheck();
  engine::Routine FeedbackPost(std::string feedback);
};
