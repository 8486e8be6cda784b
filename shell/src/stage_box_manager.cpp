/*
 * Runs the home panel. Start claims the single instance, may run the status check, then fills in
 * the stage counts and badges. StatusCheck turns the user's type into an update notice, a message
 * or the rating prompt. The buttons come in through the names bound in Describe, and feedback goes
 * out in a coroutine that reports its outcome in the same label. Start reads firstLaunch, which
 * StageManager::Start sets, so that one has to run first.
 */
#include "shell/stage_box_manager.hpp"

#include <charconv>

#include "engine/core/run.hpp"
#include "identity/backend_post.hpp"
#include "identity/user_manager.hpp"
#include "platform/rating_prompt.hpp"
#include "platform/url_opener.hpp"
#include "settings/app_settings.hpp"
#include "shell/parent_lock.hpp"
#include "shell/scr_orientation.hpp"
#include "shell/stage_manager.hpp"

namespace {

constexpr const char* kSending = "SENDING YOUR VALUABLE FEEDBACK";
constexpr const char* kThanks = "THANK YOU! FEEDBACK SENT SUCCESSFULLY!";
constexpr const char* kSorry = "SORRY! WE SEEM TO BE FACING ISSUES WITH OUR SERVERS CURRENTLY";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// Accepts the whole string or nothing: "2" gives 2, while "", "2a", " 2" and a number too large
// for int give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void StageBoxManager::Describe(engine::ClassBuilder<StageBoxManager>& c) {
  c.Name("StageBoxManager")
      .Order(kExecutionOrder)
      .Method("ShowFeedBack", &StageBoxManager::ShowFeedBack)
      .Method("SubmitFeedback", &StageBoxManager::SubmitFeedback)
      .Method("AppStore", &StageBoxManager::AppStore)
      .Method("RateTheGame", &StageBoxManager::RateTheGame)
      .Method("DeleteCache", &StageBoxManager::DeleteCache)
      .Method("QuitApp", &StageBoxManager::QuitApp);
  // The index sequence runs from 0 to the table's size minus one, so a new kCacheDeletions entry
  // lengthens it by itself.
  DescribeDeletions(c, std::make_index_sequence<kCacheDeletions.size()>());
}

void StageBoxManager::Start() {
  // A duplicate leaves before it can set firstSeen and use up the one status check.
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(gameObject());
    return;
  }
  auto* stage = StageManager::instance->Get();
  if (stage && stage->firstLaunch && !*firstSeen) {
    firstSeen = true;
    StatusCheck();
  }
  SetText(stageText, "STAGES: 18/18");
  SetText(brakkostageText, "STAGES: 20/20");
  SetText(activityStageText, "STAGES: 4/4");
  SetText(kestovarStageText, "STAGES: 15/15");
  // Stops at the shorter of the two lists, so three badges with two sprites change only the first
  // two.
  for (std::size_t i = 0; i < badges.size() && i < badgesCompleteSprite.size(); ++i)
    if (badges[i]) badges[i]->sprite = badgesCompleteSprite[i];
}

// Type 0 shows updateDefinitely and type 1 updateMaybe, each inside forceUpdate. Type 2 shows the
// user's message. A user who is absent or not ready gets the rating prompt instead.
void StageBoxManager::StatusCheck() {
  auto* user = UserManager::instance->Get();
  if (!user) engine::LogWarning("StageBoxManager: no UserManager, no app status to show");
  if (!user || !user->isReady) {
    RateTheGame();
    return;
  }
  // A type that is not a whole number is one of the "other" types: nothing shows.
  const auto type = WholeNumber(user->type);
  // An empty optional equals no number, so an unreadable type falls through both branches.
  if (type == 0 || type == 1) {
    Show(forceUpdate, true);
    Show(updateDefinitely, type == 0);
    Show(updateMaybe, type == 1);
  } else if (type == 2) {
    SetText(customMsg, user->msg);
    // Testing the label, not the message, sends a missing label to the rating prompt too.
    if (customMsg && !customMsg->text.empty()) Show(appMessage, true);
    else RateTheGame();
  }
}

void StageBoxManager::ShowFeedBack() { Show(feedbackBox, true); }

void StageBoxManager::SubmitFeedback() {
  StartCoroutine(FeedbackPost(feedbackTxt ? feedbackTxt->text() : std::string()));
  SetText(feedbackFeedback, kSending);
  Show(feedbackReceived, true);
}

// Takes the text by value because the coroutine outlives the caller's temporary string. Thanks
// need a reply that was both received and successful.
engine::Routine StageBoxManager::FeedbackPost(std::string feedback) {
  std::string uid;
  if (auto* user = UserManager::instance->Get()) uid = user->uID;
  else engine::LogWarning("StageBoxManager: no UserManager, the feedback goes without a user id");
  engine::FormFields form = {{"user_id", uid}, {"feedback", std::move(feedback)}};
  const BackendReply reply = co_await PostToBackend("feedback.php", std::move(form));
  engine::Log("Response:" + reply.body);
  // An unreadable reply would otherwise leave the sending text up for good.
  SetText(feedbackFeedback, reply.received && reply.success ? kThanks : kSorry);
}

void StageBoxManager::AppStore() {
  // The store page is looked up when the lock runs the callback, not when the question is asked.
  ParentLock::Ask([] { platform::UrlOpener::Open(AppSettings::Current().storePage); });
}

void StageBoxManager::RateTheGame() { platform::RatingPrompt::ShowIfDue(); }

void StageBoxManager::DeleteCache() {
  engine::prefs().SetInt("DeleteBundles", 1);
  engine::prefs().Save();
  Show(failedDelete, true);
}

void StageBoxManager::QuitApp() {
  if (auto* service = ScrOrientation::instance->Get()) service->StopBG();
  engine::run().RequestQuit();
}

// Handles only items whose flag is 1 and then deletes the flag, so a second pass skips them.
void StageBoxManager::DeleteListed(const CacheDeletion& deletion) {
  auto& prefs = engine::prefs();
  for (const CachedItem& item : deletion.items) {
    const std::string flag(item.flag);
    if (prefs.GetInt(flag) != 1) continue;
    if (removeCachedBundle) removeCachedBundle(item.flag, item.file);
    prefs.DeleteKey(flag);
  }
}
