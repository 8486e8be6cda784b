// The rating prompt and the address opener as stand-ins: when the prompt is due, what it shows,
// and what each step records for the player's `expect event`.
#include "platform/rating_prompt.hpp"

#include <gtest/gtest.h>

#include "engine/core/run.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"
#include "platform/url_opener.hpp"

namespace {

// Reduces the recorded events to their names, in order, so a test can compare a whole sequence at
// once.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& event : platform::ServiceEvents()) names.push_back(event.name);
  return names;
}

// The run is a member and so exists before SetUp, which registers the popup template in it.
// Configure is static, so TearDown puts empty settings back for whichever test comes next.
class RatingPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::device() = {};
    t->RegisterTemplate("Popup", [](engine::GameObject& root) { root.scene().CreateObject("Stars", root); });
    platform::RatingPrompt::Configure({.popupTemplate = "Popup", .storePage = "https://store.example/app"});
  }
  void TearDown() override {
    platform::device() = {};
    platform::RatingPrompt::Configure({});
  }
  engine::testing::TestRun t;
};

TEST_F(RatingPromptTest, ShowsThePopupUnderAHolderOfItsOwn) {
  auto* holder = platform::RatingPrompt::ShowIfDue();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name, "RatingPrompt");
  // The path shows the nesting: the popup is created below the holder, and its own content below
  // the popup.
  ASSERT_NE(t->Find("RatingPrompt/Popup/Stars"), nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"rating-shown"});
}

TEST_F(RatingPromptTest, IsNotDueAfterNeverOrWhileTheDeviceSaysNot) {
  // The device's answer is tried alone first. Turning it back on makes the prompt due again, so
  // the later refusal can come only from the stored choice.
  platform::device().ratingDue = false;
  EXPECT_EQ(platform::RatingPrompt::ShowIfDue(), nullptr);
  platform::device().ratingDue = true;
  EXPECT_TRUE(platform::RatingPrompt::IsDue());
  platform::RatingPrompt::NeverShowAgain();
  // The choice is kept as the number 1 in the run's preferences and still holds after the restart.
  EXPECT_EQ(t->prefs().GetInt(std::string(platform::RatingPrompt::kNeverKey)), 1);
  t.Restart();
  // Registered again for the new run, so that a null result cannot be put down to a missing
  // template.
  t->RegisterTemplate("Popup", [](engine::GameObject&) {});
  EXPECT_FALSE(platform::RatingPrompt::IsDue());
  EXPECT_EQ(platform::RatingPrompt::ShowIfDue(), nullptr);
  EXPECT_TRUE(Names().empty());
}

TEST_F(RatingPromptTest, TheStorePageGoesThroughTheAddressOpener) {
  platform::RatingPrompt::OpenStorePage();
  platform::RatingPrompt::PopupClosed();
  // Opening the store page records two events, its own and then the opener's, so the address is
  // found at index 1.
  EXPECT_EQ(Names(), (std::vector<std::string>{"rating-store", "open-url", "rating-closed"}));
  const auto& opened = platform::ServiceEvents()[1];
  EXPECT_EQ(opened.values, (std::vector<std::pair<std::string, std::string>>{{"url", "https://store.example/app"}}));
  // SetUp does not set this value, so 4 is the default.
  EXPECT_EQ(platform::RatingPrompt::settings().minimumStars, 4);
}

}  // namespace
