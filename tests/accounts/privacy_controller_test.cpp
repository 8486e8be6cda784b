// The settings panel's privacy toggle against the backend's stored choice: what a read sets, what
// a tap sends, and a read answered after the user's write.
#include <gtest/gtest.h>

#include <string>

#include "accounts/privacy_controller.hpp"
#include "app_run.hpp"
#include "identity/user_manager.hpp"

namespace {

std::string Stored(const std::string& value) {
  return R"({"response_type":"Success","ResponseDetail":{"privacy_opt_out":)" + value + "}}";
}

class Privacy : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int frame = 0; frame < 600 && app.t->activeSceneName() != "Menu"; ++frame) app.t->Frames(1);
    ASSERT_EQ(app.t->activeSceneName(), "Menu");
    (*UserManager::instance)->SetID("7");
    panel = app->Find("settingsPanel");
    ASSERT_EQ(panel, nullptr);  // hidden until opened
    for (auto* object : app->AllObjects())
      if (object->name == "settingsPanel") panel = object;
    ASSERT_NE(panel, nullptr);
    controller = panel->GetComponent<PrivacyController>();
    ASSERT_NE(controller, nullptr);
  }
  engine::Toggle& Toggle() { return *controller->privacy; }
  void ShowPanel(bool shown) {
    panel->SetActive(shown);
    app.Wait(0.1);
  }
  // The posts that carried a choice, and their values.
  std::vector<std::string> Writes() {
    std::vector<std::string> values;
    for (const auto& fields : app.Sent("privacy_opt_out.php"))
      for (const auto& [name, value] : fields)
        if (name == "privacy_opt_out") values.push_back(value);
    return values;
  }

  AppRun app;
  engine::GameObject* panel = nullptr;
  PrivacyController* controller = nullptr;
};

// Stored 1 is opted out; any other number leaves data use allowed; a value that is no number
// changes nothing. No read sends anything back.
TEST_F(Privacy, AReadSetsTheToggleAndSendsNothing) {
  const struct {
    const char* stored;
    bool on;
  } cases[] = {{"\"1\"", false}, {"\"0\"", true}, {"\"2\"", true}, {"\"x\"", true}, {"1", false}, {"\"2.5\"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ShowPanel(false);
    Toggle().SetIsOn(true);
    app.Answer(200, Stored(c.stored));
    const auto writes = Writes().size();
    ShowPanel(true);
    EXPECT_EQ(Toggle().isOn(), c.on);
    EXPECT_FALSE(controller->startUpdate);
    EXPECT_EQ(Writes().size(), writes);
  }
}

TEST_F(Privacy, AReadOfZeroTurnsAnOffToggleOnAndSendsNothing) {
  app.Answer(200, Stored("\"1\""));
  ShowPanel(true);
  ASSERT_FALSE(Toggle().isOn());
  ShowPanel(false);
  app.Answer(200, Stored("\"0\""));
  ShowPanel(true);
  EXPECT_TRUE(Toggle().isOn());
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(app.Logged("Called: True"));
  EXPECT_FALSE(app.Logged("Called: False"));
}

TEST_F(Privacy, TapsSendOneForOffAndZeroForOn) {
  app.Answer(200, Stored("\"0\""));
  ShowPanel(true);
  Toggle().SetIsOn(false);
  app.Wait(0.1);
  Toggle().SetIsOn(true);
  app.Wait(0.1);
  EXPECT_EQ(Writes(), (std::vector<std::string>{"1", "0"}));
  EXPECT_TRUE(app.Logged("Called: False"));
  EXPECT_TRUE(app.Logged("Updated"));
}

// Kept as designed: the backend is the record, so a read that answers after the user's change
// puts the toggle back to what was stored before it.
TEST_F(Privacy, AReadAnsweredAfterTheUsersWriteSetsTheToggleBack) {
  app.Answer(200, Stored("\"0\""));
  panel->SetActive(true);  // the read is on its way
  Toggle().SetIsOn(false);
  app.Wait(0.2);
  EXPECT_EQ(Writes(), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(Toggle().isOn());
}

TEST_F(Privacy, AFailedReadOrWriteChangesNothingElse) {
  app.Answer(500, "");
  ShowPanel(true);
  EXPECT_TRUE(Toggle().isOn());
  Toggle().SetIsOn(false);
  app.Wait(0.2);
  EXPECT_FALSE(Toggle().isOn());
  EXPECT_FALSE(app.Logged("Updated"));
}

TEST_F(Privacy, WithoutTheUserManagerNothingIsSent) {
  app->Destroy(*UserManager::instance->Get());
  app.Wait(0.1);
  ShowPanel(true);
  Toggle().SetIsOn(false);
  app.Wait(0.1);
  EXPECT_TRUE(app.Sent("privacy_opt_out.php").empty());
  EXPECT_TRUE(app.Logged("PrivacyController: no UserManager, the privacy choice is not sent"));
}

}  // namespace
