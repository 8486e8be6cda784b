// The main menu's home panel, rating popup and parental gate as the app runs them: the status
// prompt each app-status type leads to, the stars against the minimum of four, the gate's
// questions over many seeded draws, and the replies and names that must not stop them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "app_run.hpp"
#include "engine/ui/ui.hpp"
#include "platform/services.hpp"
#include "shell/parent_lock.hpp"
#include "shell/stage_box_manager.hpp"
#include "shell/stars_popup.hpp"

namespace {

// Drives the menu's prompts in a running app and reads the outcome from active objects, recorded
// service events, texts and log lines. The status tests go through ToSecondRunMenu, which sets the
// backend's reply, boots, restarts and waits for the menu; ShownPopup builds on it with a type "2"
// reply whose message is empty, the case that offers the rating popup. Recorded and Active are the
// probes shared by the panel and popup tests. The parental gate's tests turn a question's words
// back into numbers and recompute the answer from them.
bool Recorded(const std::string& name) {
  const auto& events = platform::ServiceEvents();
  return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
}

// False covers three cases: no object at the path, an object switched off, and one under an
// inactive parent.
bool Active(engine::Run& run, const std::string& path) {
  auto* object = run.Find(path);
  return object && object->activeInHierarchy();
}

// The menu of a later run, which runs the status check with the backend answering `type` and `msg`.
void ToSecondRunMenu(AppRun& app, const std::string& type, std::optional<std::string> msg = std::nullopt) {
  // The reply is set before the boot, so no status request can go out ahead of it.
  app.server.SetAppStatus(type, std::move(msg));
  app.Boot();
  app.Wait(4);
  app.Restart();
  app.Wait(4);
  // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
  ASSERT_EQ(app.t->activeSceneName(), "Menu");
}

// An absent msg and an empty one are separate inputs, {} and "". The flags are the expected
// outcome; definitely and maybe are read only when update is set.
struct StatusCase {
  std::string type;
  std::optional<std::string> msg;
  bool update, definitely, maybe, message, rating;
};

TEST(HomePanel, EachStatusTypeShowsItsPromptOrTheRatingPrompt) {
  // Type "2" depends on its message: a text is shown, while an empty or absent one leads to the
  // rating prompt. "3", "2.5", "x" and "" lead to no prompt at all, so an unknown type is not
  // treated like a failed reply.
  const StatusCase cases[] = {
      {"0", {}, true, true, false, false, false},
      {"1", {}, true, false, true, false, false},
      {"2", "Maintenance", false, false, false, true, false},
      {"2", "", false, false, false, false, true},
      {"2", {}, false, false, false, false, true},
      {"3", {}, false, false, false, false, false},
      {"2.5", {}, false, false, false, false, false},
      {"x", {}, false, false, false, false, false},
      {"", {}, false, false, false, false, false},
      {"Error", "down", false, false, false, false, true},  // no good reply: the rating prompt
  };
  for (const auto& c : cases) {
    // With false the app does not boot by itself, which leaves ToSecondRunMenu time to set the
    // reply.
    AppRun app(false);
    ToSecondRunMenu(app, c.type, c.msg);
    EXPECT_EQ(Active(app.run(), "StageBox/forceUpdate"), c.update) << c.type;
    if (c.update) {
      EXPECT_EQ(Active(app.run(), "StageBox/forceUpdate/updateDefinitely"), c.definitely) << c.type;
      EXPECT_EQ(Active(app.run(), "StageBox/forceUpdate/updateMaybe"), c.maybe) << c.type;
    }
    EXPECT_EQ(Active(app.run(), "StageBox/appMessage"), c.message) << c.type;
    EXPECT_EQ(Recorded("rating-shown"), c.rating) << c.type;
  }
}

// The popup of a later run whose status check offered it.
StarsPopup& ShownPopup(AppRun& app) {
  ToSecondRunMenu(app, "2", "");
  auto* popup = StarsPopup::instance->Get();
  EXPECT_NE(popup, nullptr);
  return *popup;
}

TEST(StarsPopup, StarsLightUpToTheChosenOneAndFourLeadToTheStore) {
  for (int k = 0; k < 5; ++k) {
    AppRun app(false);
    auto& popup = ShownPopup(app);
    popup.StarClicked("Star_" + std::to_string(k));
    // The index counts from zero, the minimum from one: "Star_2" is the third star and keeps
    // openUrl false, "Star_3" gives 3 + 1 = 4 and sets it.
    EXPECT_EQ(popup.openUrl, k + 1 >= 4) << k;
    EXPECT_TRUE(popup.send->interactable);
    // Choosing index 2 lights stars 0, 1 and 2 and leaves 3 and 4 dark.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Active(app.run(), "RatingPrompt/StarsPopup/starsHolder/Star_" + std::to_string(i) + "/Lit"), i <= k)
          << k << " " << i;
  }
}

TEST(StarsPopup, ANameWithoutAWholeIndexIsIgnoredWithAWarning) {
  AppRun app(false);
  auto& popup = ShownPopup(app);
  // Everything after the first underscore has to be a number. "Star" has no underscore, "Star_"
  // and "_" leave nothing after it, and "Star_2a" and "Star_ 2" hold a digit together with
  // something else.
  for (const std::string name : {"Star", "Star_", "Star_x", "Star_2a", "Star_ 2", "_"}) {
    popup.StarClicked(name);
    EXPECT_TRUE(app.Logged("StarsPopup: \"" + name + "\" names no star index, ignored")) << name;
  }
  // An ignored name changes nothing: the send control stays disabled and even the first star stays
  // dark.
  EXPECT_FALSE(popup.send->interactable);
  EXPECT_FALSE(Active(app.run(), "RatingPrompt/StarsPopup/starsHolder/Star_0/Lit"));
  popup.StarClicked("Big_Star_3");  // the part after the first underscore is "Star_3"
  EXPECT_FALSE(popup.send->interactable);
  // The text before the underscore does not matter; index 3 is the fourth star, so this counts as
  // a choice that leads to the store.
  popup.StarClicked("Gold_3");
  EXPECT_TRUE(popup.openUrl);
}

// The popup's close animation is half a second long: the prompt hears of the close when it ends,
// and the holder goes a tenth of a second later.
TEST(StarsPopup, ClosingTellsThePromptAfterTheAnimationAndThenTakesTheHolder) {
  AppRun app(false);
  auto& popup = ShownPopup(app);
  popup.NotNowButton();
  // The waits straddle both deadlines: 0.45 s is before the animation's end at 0.5, 0.55 s lies
  // between that and the holder's removal at 0.6, and 0.65 s is past both.
  app.Wait(0.45);
  EXPECT_FALSE(Recorded("rating-closed"));
  app.Wait(0.1);
  EXPECT_TRUE(Recorded("rating-closed"));
  EXPECT_NE(app->Find("RatingPrompt"), nullptr);
  app.Wait(0.1);
  EXPECT_EQ(app->Find("RatingPrompt"), nullptr);
  EXPECT_FALSE(*StarsPopup::instance);
}

TEST(HomePanel, AFeedbackReplyThatIsNoReplyShowsTheSorryText) {
  AppRun app;
  app.Wait(4);
  auto* panel = StageBoxManager::instance->Get();
  ASSERT_NE(panel, nullptr);
  // The status is 200, so the transport succeeded and the body alone has to lead to the sorry
  // text.
  app.Answer(200, "<html>gateway</html>");
  panel->SubmitFeedback();
  EXPECT_EQ(panel->feedbackFeedback->text, "SENDING YOUR VALUABLE FEEDBACK");
  app.Wait(0.5);
  EXPECT_EQ(panel->feedbackFeedback->text, "SORRY! WE SEEM TO BE FACING ISSUES WITH OUR SERVERS CURRENTLY");
  EXPECT_TRUE(app.Logged("Response:<html>gateway</html>"));
}

// The words back to numbers: "three + four = " -> (3, '+', 4).
struct Parsed {
  int a = 0, b = 0;
  char op = 0;
};

// A word's value is its position in the list plus one. In "three + four = " the spaces are at 5, 7
// and 12: characters 0 to 4 give "three", character 6 is the operator, and the 12 - 7 - 1 = 4
// characters from 8 on give "four". An unknown word makes at() throw, which fails the test.
Parsed ParseQuestion(const std::string& text, const std::vector<std::string>& words) {
  std::map<std::string, int> numbers;
  for (std::size_t i = 0; i < words.size(); ++i) numbers[words[i]] = static_cast<int>(i) + 1;
  const auto space = text.find(' ');
  const auto second = text.find(' ', space + 1);
  const auto third = text.find(' ', second + 1);
  return {numbers.at(text.substr(0, space)), numbers.at(text.substr(second + 1, third - second - 1)), text[space + 1]};
}

TEST(ParentLock, TenThousandSeededQuestionsStayWithinTheTenAnswers) {
  AppRun app;
  app.Wait(4);
  auto* gate = app->FindObjectOfType<ParentLock>();
  ASSERT_NE(gate, nullptr);
  // How often each answer came up, kept apart by operator, to check the spread of the draws after
  // the loop.
  std::map<int, int> sums, differences;
  for (int i = 0; i < 10000; ++i) {
    int answer = 0;
    const std::string text = gate->GenerateQuestion(answer);
    const Parsed q = ParseQuestion(text, gate->Numbers);
    ASSERT_TRUE(text.ends_with(" = ")) << text;
    if (q.op == '+') {
      EXPECT_EQ(answer, q.a + q.b) << text;
      EXPECT_TRUE(q.a >= 1 && q.a <= 9 && q.b >= 1 && answer <= 10) << text;
      ++sums[answer];
    } else {
      ASSERT_EQ(q.op, '-') << text;
      EXPECT_EQ(answer, q.a - q.b) << text;
      // Equal operands would make the answer zero, which is not among the gate's answers.
      EXPECT_NE(q.a, q.b) << text;
      EXPECT_TRUE(q.a >= 2 && q.a <= 10 && q.b >= 1) << text;
      ++differences[answer];
    }
  }
  for (int sum = 2; sum <= 10; ++sum) EXPECT_GT(sums[sum], 0) << sum;
  for (int difference = 1; difference <= 9; ++difference) EXPECT_GT(differences[difference], 0) << difference;
  // The loops above require the nine sums 2 to 10 and the nine differences 1 to 9, so a size of 9
  // leaves no room for another answer, such as a negative difference.
  EXPECT_EQ(sums.size(), 9u);
  EXPECT_EQ(differences.size(), 9u);
}

TEST(ParentLock, ADrawOfExactlyOneHalfSubtracts) {
  // The comparison is strict: 0.5 itself falls on the subtracting side, and the smallest step
  // tested above it, 0.5001, adds.
  EXPECT_FALSE(ParentLock::Adds(0.5f));
  EXPECT_TRUE(ParentLock::Adds(0.5001f));
  EXPECT_FALSE(ParentLock::Adds(0.0f));
  EXPECT_TRUE(ParentLock::Adds(1.0f));
}

TEST(ParentLock, WithNoLiveGateNothingLeavesTheApp) {
  engine::testing::TestRun t;
  bool ran = false;
  // A bare run has no gate to ask, so the callback must be dropped, not run: the action behind the
  // gate stays blocked when nobody can answer.
  ParentLock::Ask([&ran] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(t.Logged("ParentLock: no live gate, the way out stays closed"));
}

}  // namespace
