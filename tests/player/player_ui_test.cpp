// The player's UI commands on a small login-like scene of the test's own.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui.hpp"
#include "play.hpp"
#include "platform/device.hpp"
#include "player.hpp"
#include "script.hpp"

namespace {

// The object is made through the current run rather than a scene argument, so this helper works
// only while a run exists, as it does during a scene build. It is created first and parented
// afterwards, which gives paths such as Canvas/LoginPanel/Status.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  auto& o = engine::run().CreateObject(name);
  o.transform().SetParent(&parent.transform());
  return o;
}

// Builds one element for each way a command can succeed or be refused. The Status text is the
// witness: listeners write to it, and its starting value "waiting" is what the failing text check
// reports as found.
void BuildLogin(engine::Scene& s) {
  auto& panel = Child(s.CreateObject("Canvas"), "LoginPanel");
  auto& status = Child(panel, "Status").AddComponent<engine::Text>();
  status.text = "waiting";
  // The listeners run long after this function has returned, so they capture this handle by value
  // instead of a reference to the local variable.
  engine::Ref<engine::Text> statusRef(status);

  auto& email = Child(panel, "EmailField").AddComponent<engine::InputField>();
  // The limit counts characters, not bytes. "h\xC3\xA9llo world" is cut to five characters that
  // take six bytes; a limit on bytes would stop one letter earlier, at "h\xC3\xA9ll".
  email.characterLimit = 5;
  email.AddEndEditListener([statusRef](const std::string& text) { statusRef->text = "typed " + text; });

  auto& send = Child(panel, "SendButton").AddComponent<engine::Button>();
  send.AddListener([statusRef] { statusRef->text = "sent"; });
  Child(panel, "LockedButton").AddComponent<engine::Button>().interactable = false;
  auto& hidden = Child(panel, "HiddenButton");
  // The hidden object still gets a working button, so being inactive is the sole reason a tap on
  // it can fail.
  hidden.AddComponent<engine::Button>();
  hidden.SetActive(false);

  auto& remember = Child(panel, "Remember").AddComponent<engine::Toggle>();
  remember.AddListener([](bool on) { engine::Log(std::string("remember ") + (on ? "on" : "off")); });
  auto& age = Child(panel, "Age").AddComponent<engine::Dropdown>();
  age.options = {"three", "four", "five"};
  age.AddListener([](int v) { engine::Log("age " + std::to_string(v)); });
  Child(panel, "Logo");
  auto& locked = Child(panel, "LockedGroup");
  // The refusal sits on the parent group while GroupedButton keeps its own default state, so a
  // check that looked at the button alone would wrongly find it interactable.
  locked.AddComponent<engine::CanvasGroup>().interactable = false;
  Child(locked, "GroupedButton").AddComponent<engine::Button>();
}

player::Options LoginOptions() {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Login", BuildLogin);
  options.build = build;
  return options;
}

using playtest::Has;

playtest::Result Play(const std::string& text) { return playtest::Play(text, LoginOptions()); }

// Typing is followed by a check of the field and of Status, which shows that the end-edit listener
// receives the text after the character limit has cut it. The hex escapes end where they should
// because the next letter, l, is not a hex digit.
TEST(PlayerUi, TapTypeAndSelectWorkTheElementsAsAFingerWould) {
  auto r = Play(
      "boot\n"
      "tap Canvas/LoginPanel/SendButton\n"
      "expect text */Status sent\n"
      "type */EmailField \"h\xC3\xA9llo world\"\n"
      "expect text */EmailField h\xC3\xA9llo\n"
      "expect text Canvas/LoginPanel/Status \"typed h\xC3\xA9llo\"\n"
      "tap */Remember\n"
      "expect log \"remember on\"\n"
      "select */Age 2\n"
      "expect log \"age 2\"\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PlayerUi, CommandsThatCannotReachTheElementFailWithTheReason) {
  struct Case {
    std::string command;
    std::string reason;
  };
  // Age has three options, numbered 0 to 2, so 3 is the first index past the end. HiddenButton has
  // no text either, yet the expected reason is that it is hidden: visibility is judged before the
  // kind of element.
  const std::vector<Case> cases = {
      {"tap */HiddenButton", "'*/HiddenButton' is hidden"},
      {"tap */LockedButton", "'*/LockedButton' is not interactable"},
      {"tap */Logo", "'*/Logo' has nothing to tap"},
      {"tap */Nowhere", "no object at '*/Nowhere'"},
      {"type */SendButton abc", "'*/SendButton' has no input field"},
      {"select */Age 3", "'*/Age' has 3 options"},
      {"select */Logo 0", "'*/Logo' has no dropdown"},
      {"expect text */Status wrong", "expected '*/Status' to show 'wrong', found 'waiting'"},
      {"expect text */Logo x", "'*/Logo' shows no text"},
      {"expect text */HiddenButton x", "'*/HiddenButton' is hidden"},
      {"expect interactable */LockedButton", "'*/LockedButton' is not interactable"},
      {"expect not-interactable */Remember", "'*/Remember' is interactable"},
      {"expect interactable */Logo", "'*/Logo' has no button, toggle, input field, dropdown or slider"},
      {"expect interactable */GroupedButton", "'*/GroupedButton' is not interactable"},
      {"expect not-interactable */HiddenButton", "'*/HiddenButton' is hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // A new boot per case keeps one command's effects away from the next. Status 1 means a command
    // failed while running; the script tests elsewhere use 2 for malformed commands.
    auto r = Play("boot\n" + c.command + "\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(Has(r, c.reason)) << r.output;
  }
}

// Drives the player directly instead of through a script, because the frame counter has to be read
// between commands.
TEST(PlayerUi, EachUiCommandRunsOneFrameAndAFailedOneRunsNone) {
  // The device is shared by the whole process, so it is put back to its defaults before the player
  // starts.
  platform::device() = {};
  std::ostringstream out;
  player::Player p(LoginOptions(), out);
  ASSERT_EQ(p.Execute({"boot"}).status, player::Status::Ok);
  const std::vector<std::vector<std::string>> commands = {
      {"tap", "*/SendButton"}, {"type", "*/EmailField", "abc"}, {"select", "*/Age", "1"}, {"tap", "*/Remember"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.front());
    const auto before = p.run()->clock().frameCount;
    EXPECT_EQ(p.Execute(command).status, player::Status::Ok);
    EXPECT_EQ(p.run()->clock().frameCount, before + 1);
  }
  // The count is read again here, after the loop, so that the refused tap is measured on its own.
  const auto before = p.run()->clock().frameCount;
  EXPECT_EQ(p.Execute({"tap", "*/LockedButton"}).status, player::Status::ExpectFailed);
  EXPECT_EQ(p.run()->clock().frameCount, before);
}

// The commands before the listing move the field, the toggle and the dropdown away from their
// starting state, so the lines prove that current values are printed. Option 1 is 'four' because
// options count from zero.
TEST(PlayerUi, ShowUiListsActiveElementsWithTheirState) {
  auto r = Play("boot\ntype */EmailField abc\ntap */Remember\nselect */Age 1\nshow ui\n");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const std::string line : {"Canvas/LoginPanel/Status text 'typed abc'", "Canvas/LoginPanel/EmailField input 'abc'",
                                 "Canvas/LoginPanel/SendButton button interactable",
                                 "Canvas/LoginPanel/LockedButton button not interactable",
                                 "Canvas/LoginPanel/Remember toggle on", "Canvas/LoginPanel/Age dropdown 1 'four'"})
    EXPECT_TRUE(Has(r, line)) << line << "\n" << r.output;
  // The two absences have different causes: HiddenButton is inactive, while Logo is active but
  // carries no UI element.
  EXPECT_FALSE(Has(r, "HiddenButton")) << r.output;
  EXPECT_FALSE(Has(r, "Logo")) << r.output;
}

// Logo, which the UI listing leaves out, must appear in the scene listing, since that one covers
// plain objects too.
TEST(PlayerUi, OtherExpectAndShowFormsStillWork) {
  auto r = Play(
      "boot\nexpect scene Login\nexpect inactive */HiddenButton\nexpect interactable */SendButton\n"
      "expect interactable */EmailField\nexpect interactable */Age\nexpect not-interactable */LockedButton\n"
      "show scene\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "Logo")) << r.output;
}

}  // namespace
