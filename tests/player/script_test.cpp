/*
 * Checks how script text becomes commands: a line is split into words, a duration is read as
 * seconds, and a whole text becomes a list of numbered lines. Splitting errors are followed
 * upwards, from a column in SplitWords to a line number in ParseScript and then through
 * LoadScript, which takes its text from a file. An error is returned as a message in the result,
 * so the tests compare the error with an empty string before trusting the words. Most cases are
 * tables of input and expected result, and the file tests work in a temporary folder of their own.
 */
#include "script.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace player {
namespace {

using Words = std::vector<std::string>;

// The view points at a string literal, which lives as long as the program, so storing it without a
// copy is fine.
struct SplitCase {
  std::string_view line;
  Words words;
};

TEST(SplitWords, SplitsAsAShellWould) {
  // Outside quotes a # starts a comment even in the middle of a word, so boot#start gives boot.
  // Quotes group text without ending the word, so a"b c"d is one word, and an empty pair still
  // yields an empty word. \n becomes a line break inside quotes, but outside them the backslash
  // stays.
  const SplitCase cases[] = {
      {"tap Canvas/LoginPanel/SendButton", {"tap", "Canvas/LoginPanel/SendButton"}},
      {"  wait \t 3s  ", {"wait", "3s"}},
      {"", {}},
      {"   \t ", {}},
      {"# a whole comment", {}},
      {"boot # start it", {"boot"}},
      {"boot#start", {"boot"}},
      {"type */NameField \"Asha Rao\"", {"type", "*/NameField", "Asha Rao"}},
      {"expect request POST x c_st=\"2026-12-27 11:00:00\"", {"expect", "request", "POST", "x", "c_st=2026-12-27 11:00:00"}},
      {"type */Qr qrcode=\" \"", {"type", "*/Qr", "qrcode= "}},
      {"type */Field \"\"", {"type", "*/Field", ""}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"\"# not a comment\" x", {"# not a comment", "x"}},
      {"say \\\"hi\\\"", {"say", "\"hi\""}},
      {"say \"a \\\"quoted\\\" word\"", {"say", "a \"quoted\" word"}},
      {"path C:\\\\dir", {"path", "C:\\dir"}},
      {"keep a\\nb", {"keep", "a\\nb"}},
      {"expect text */Note \"two\\nlines\"", {"expect", "text", "*/Note", "two\nlines"}},
      {"say \"a\\\\nb\"", {"say", "a\\nb"}},
      {"\"\" \"\"", {"", ""}},
  };
  for (const SplitCase& c : cases) {
    SplitResult result = SplitWords(c.line);
    EXPECT_EQ(result.error, "") << c.line;
    EXPECT_EQ(result.words, c.words) << c.line;
  }
}

TEST(SplitWords, NamesTheColumnOfWhatIsLeftOpen) {
  // Columns count from 1 and point at the quote or backslash left open. In a "b" "c the first pair
  // is closed, so the error names the quote at column 7, not the one at 3. An escaped quote opens
  // nothing.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"type x \"Asha Rao", "unclosed quote at column 8"},
      {"a \"b\" \"c", "unclosed quote at column 7"},
      {"say \\\"hi\"", "unclosed quote at column 9"},
      {"tap x\\", "trailing backslash at column 6"},
      {"tap \"x\\", "trailing backslash at column 7"},
  };
  for (const auto& [line, error] : cases) {
    SplitResult result = SplitWords(line);
    EXPECT_EQ(result.error, error) << line;
    // Words read before the error are dropped, so a caller cannot run half a command by mistake.
    EXPECT_TRUE(result.words.empty()) << line;
  }
}

TEST(ParseDuration, ReadsNumbersWithAUnit) {
  const std::pair<std::string_view, double> cases[] = {
      {"250ms", 0.25}, {"3s", 3.0}, {"1.5min", 90.0}, {"0s", 0.0}, {"0.5s", 0.5}, {"2min", 120.0}, {"10ms", 0.01},
  };
  for (const auto& [text, seconds] : cases) {
    std::optional<double> parsed = ParseDuration(text);
    // Stops the test before the optional is dereferenced, since reading an empty one is undefined
    // behaviour.
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_DOUBLE_EQ(*parsed, seconds) << text;
  }
}

TEST(ParseDuration, RefusesAnythingElse) {
  // A number needs digits on both sides of its point, no sign or exponent, and a lower-case unit
  // directly after it with nothing following.
  for (std::string_view text : {"3", "", "s", "3h", "3sec", "3 s", "-1s", "+1s", "1e3ms", ".5s", "5.s", "1.2.3s",
                                "abc", "3S", "ms3", "inf s", "1s2"}) {
    EXPECT_EQ(ParseDuration(text), std::nullopt) << text;
  }
}

TEST(ParseScript, KeepsFileLineNumbersAndDropsBlankLines) {
  Script script = ParseScript("# tour\nboot\n\n   \nwait 3s # settle\r\ntap \"*/Send Button\"\n");
  EXPECT_EQ(script.error, "");
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].number, 2);
  EXPECT_EQ(script.lines[0].words, Words{"boot"});
  EXPECT_EQ(script.lines[1].number, 5);
  EXPECT_EQ(script.lines[1].words, (Words{"wait", "3s"}));
  EXPECT_EQ(script.lines[2].number, 6);
  EXPECT_EQ(script.lines[2].words, (Words{"tap", "*/Send Button"}));
}

// The carriage return must not stick to the word, or "boot\r" would match no command.
TEST(ParseScript, ReadsALastLineWithoutNewlineAndWindowsEndings) {
  Script script = ParseScript("boot\r\nquit");
  ASSERT_EQ(script.lines.size(), 2u);
  EXPECT_EQ(script.lines[0].words, Words{"boot"});
  EXPECT_EQ(script.lines[1].words, Words{"quit"});
  EXPECT_EQ(script.lines[1].number, 2);
}

TEST(ParseScript, StopsAtTheFirstLineThatFailsToSplit) {
  Script script = ParseScript("boot\n\ntype x \"open\nquit\ntap \"y\n");
  EXPECT_EQ(script.error, "unclosed quote at column 8");
  EXPECT_EQ(script.errorLine, 3);
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(script.lines[0].words, Words{"boot"});
}

TEST(ParseScript, EmptyTextIsAnEmptyScript) {
  Script script = ParseScript("");
  EXPECT_EQ(script.error, "");
  EXPECT_TRUE(script.lines.empty());
}

class LoadScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests of this fixture that run at the same time do
    // not delete each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("jubble_script_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier, interrupted run may have left, since TearDown would not have run
    // then.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path file = folder_ / name;
    // Binary mode keeps line endings exactly as given on every platform. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before the path is
    // returned for reading.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  std::filesystem::path folder_;
};

TEST_F(LoadScriptTest, ParsesTheFile) {
  Script script = LoadScript(Write("tour.jps", "boot\nwait until scene Menu within 5s\n"));
  EXPECT_EQ(script.error, "");
  ASSERT_EQ(script.lines.size(), 2u);
  EXPECT_EQ(script.lines[1].number, 2);
  EXPECT_EQ(script.lines[1].words, (Words{"wait", "until", "scene", "Menu", "within", "5s"}));
}

TEST_F(LoadScriptTest, ReportsSplitErrorsWithTheirLine) {
  Script script = LoadScript(Write("bad.jps", "boot\ntap x\\\n"));
  EXPECT_EQ(script.error, "trailing backslash at column 6");
  EXPECT_EQ(script.errorLine, 2);
}

TEST_F(LoadScriptTest, AnEmptyFileIsAnEmptyScript) {
  Script script = LoadScript(Write("empty.jps", ""));
  EXPECT_EQ(script.error, "");
  EXPECT_TRUE(script.lines.empty());
}

TEST_F(LoadScriptTest, AFileThatCannotBeReadIsNamed) {
  // The second path is the folder itself, which exists but is no file. It must give the same error
  // as a missing file and not pass for an empty script.
  for (const std::filesystem::path& file : {folder_ / "missing.jps", folder_}) {
    Script script = LoadScript(file);
    EXPECT_EQ(script.error, "cannot read " + file.string());
    EXPECT_TRUE(script.lines.empty());
  }
}

}  // namespace
}  // namespace player
