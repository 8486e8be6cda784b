/*
 * Checks the default quiz host, the content switch and loading both from a JSON file. The tests
 * change the process-wide AppSettings::Current(), so the fixture copies it before each test and
 * puts the copy back after.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "settings/app_settings.hpp"

namespace {
class QuizSettings : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = AppSettings::Current(); }
  void TearDown() override { AppSettings::Current() = saved_; }
  AppSettings saved_;
};
}  // namespace

TEST_F(QuizSettings, DefaultToTheContentHostWithContentOnIt) {
  const AppSettings defaults;
  EXPECT_EQ(defaults.quizHost, defaults.contentHost);
  EXPECT_TRUE(defaults.QuizContentOnHost());
  // UseServer also moves quizHost and drops the trailing slash.
  AppSettings::UseServer("http://127.0.0.1:9/");
  EXPECT_EQ(AppSettings::Current().quizHost, "http://127.0.0.1:9");
}

TEST_F(QuizSettings, TheSwitchTakesTrueOrFalseOnly) {
  // A result that tests false means the value was accepted; a refusal returns its message and
  // leaves the stored value alone.
  EXPECT_FALSE(AppSettings::Set("quizContentOnHost", "false"));
  EXPECT_FALSE(AppSettings::Current().QuizContentOnHost());
  EXPECT_EQ(AppSettings::Set("quizContentOnHost", "no"), "'quizContentOnHost' must be true or false, not 'no'");
  EXPECT_EQ(AppSettings::Set("quizHots", "x"), "unknown setting 'quizHots'");
  EXPECT_FALSE(AppSettings::Current().QuizContentOnHost());

  const auto file = std::filesystem::temp_directory_path() / "quiz_settings_test.json";
  std::ofstream(file) << R"({"quizContentOnHost": true, "quizHost": "https://quiz.example.org"})";
  EXPECT_FALSE(AppSettings::LoadFile(file));
  EXPECT_TRUE(AppSettings::Current().QuizContentOnHost());
  EXPECT_EQ(AppSettings::Current().quizHost, "https://quiz.example.org");
  std::filesystem::remove(file);
}
