// The one-time-password autofill: the code pattern's cases, and Hello on a small scene of its own
// with the SMS receiver stand-in delivering as the phone would.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "accounts/clipboard_extension.hpp"
#include "accounts/hello.hpp"
#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "platform/clipboard.hpp"
#include "platform/device.hpp"
#include "platform/permissions.hpp"
#include "platform/sms_receiver.hpp"

namespace {

TEST(HelloCode, TheTextAfterTheFirstApostropheUpToTheNext) {
  struct Case {
    std::string message;
    std::optional<std::string> code;
  };
  // Covers a closed pair, a second pair that is ignored, and a missing closing apostrophe, which
  // takes the rest of the text. An apostrophe at the very end gives an empty code, which differs
  // from nullopt, the result when there is none.
  const Case cases[] = {
      {"Your code is '482913'. Do not share it.", "482913"},
      {"Code '123' and '456'", "123"},
      {"Only apostrophe before '778899 and the rest", "778899 and the rest"},
      {"No apostrophe at all 123456", std::nullopt},
      {"A code at the very end'", ""},
      {"''", ""},
      {"", std::nullopt},
      {"'" + std::string(10000, '7'), std::string(10000, '7')},
  };
  // Only the first 40 characters go into a failure message, as one case is 10001 long.
  for (const auto& c : cases) EXPECT_EQ(Hello::CodeIn(c.message), c.code) << c.message.substr(0, 40);
}

class HelloTest : public ::testing::Test {
 protected:
  // The device state is shared by the whole process, so it is reset before and after each test.
  // The permission is granted before Hello starts, which keeps it from asking.
  void SetUp() override {
    platform::device() = {};
    platform::device().permissions[platform::kReceiveSmsPermission] = true;
    auto& scene = *t->activeScene();
    field = &scene.CreateObject("OTP").AddComponent<engine::InputField>();
    hello = &scene.CreateObject("Hello").AddComponent<Hello>();
    hello->otpField = field;
    t.Frames(1);
  }
  void TearDown() override { platform::device() = {}; }

  // Runs a frame after the delivery, so the field is read only once Hello has had its turn.
  void Sms(const std::string& sender, const std::string& text) {
    platform::SmsReceiver::Deliver(sender, text);
    t.Frames(1);
  }

  engine::testing::TestRun t;
  engine::InputField* field = nullptr;
  Hello* hello = nullptr;
};

TEST_F(HelloTest, OnlyTheServicesSenderFillsTheCodeAndNothingOfItIsLogged) {
  Sms("VM-ZORVEK", "Your code is '482913'.");
  EXPECT_EQ(field->text(), "482913");
  Sms("VM-OTHERS", "Your code is '111111'.");
  // Neither this sender nor the one above carries the exact tag, so the first code stays.
  Sms("zorvek", "Your code is '222222'.");  // the tag is case-sensitive
  // The sender is right but the text has no apostrophe, so there is no code and the field keeps
  // its value.
  Sms("ZORVEK", "Your code is 333333");
  EXPECT_EQ(field->text(), "482913");
  Sms("ZORVEK", std::string(10000, 'x') + "'");
  EXPECT_EQ(field->text(), "") << "an apostrophe at the very end leaves an empty code";
  // Looks for both the code and the message's opening words, since either in the log would expose
  // the text.
  for (const auto& line : t.LogLines()) {
    EXPECT_EQ(line.find("482913"), std::string::npos) << line;
    EXPECT_EQ(line.find("Your code"), std::string::npos) << line;
  }
}

TEST_F(HelloTest, AsksForThePermissionWhenNotGrantedAndWithoutItNothingArrives) {
  platform::device().permissions.erase(platform::kReceiveSmsPermission);
  // The fixture's Hello started with the permission granted, so a second run is needed to see one
  // start without it. The single request expected below comes from that one.
  engine::testing::TestRun fresh;
  auto& field2 = fresh->activeScene()->CreateObject("OTP").AddComponent<engine::InputField>();
  fresh->activeScene()->CreateObject("Hello").AddComponent<Hello>().otpField = &field2;
  fresh.Frames(1);
  EXPECT_EQ(platform::Permission::Requests(), std::vector<std::string>{platform::kReceiveSmsPermission});
  // Delivered directly because Sms() advances the fixture's run, not this one.
  platform::SmsReceiver::Deliver("ZORVEK", "Your code is '482913'.");
  fresh.Frames(2);
  EXPECT_EQ(field2.text(), "");
}

TEST_F(HelloTest, LeavingUnsubscribesOnlyWhileTheListenerIsStillItsOwn) {
  int later = 0;
  // Replaces Hello's listener while it is alive. Its destruction must leave this one in place,
  // which the count of 1 proves.
  platform::SmsReceiver::SetListener([&](std::string, std::string) { ++later; });
  t->Destroy(hello->gameObject());
  t.Frames(1);
  Sms("ZORVEK", "Your code is '1'.");
  EXPECT_EQ(later, 1) << "Hello's end took a listener that was not its own";

  // The second Hello takes the listener over and is destroyed while still owning it, so now it
  // must unsubscribe. The next message then reaches nobody: the count stays 1 and the field does
  // not become "2".
  auto& again = t->activeScene()->CreateObject("Hello2").AddComponent<Hello>();
  again.otpField = field;
  t.Frames(1);
  t->Destroy(again.gameObject());
  t.Frames(1);
  Sms("ZORVEK", "Your code is '2'.");
  EXPECT_EQ(later, 1);
  EXPECT_NE(field->text(), "2") << "a destroyed Hello still listens";
}

// The two calls use different texts, so the second check cannot pass on what the first left
// behind.
TEST(ClipboardExtensionTest, BothWaysPutTheTextOnTheClipboard) {
  engine::testing::TestRun t;
  ClipboardExtension::Clipboard("first");
  EXPECT_EQ(platform::Clipboard::Get(), "first");
  ClipboardExtension::CopyToClipboard("second");
  EXPECT_EQ(platform::Clipboard::Get(), "second");
}

}  // namespace
