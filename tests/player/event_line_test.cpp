/*
 * Tests the text steps behind one line of player output, with tables of input and exact result.
 * FormatEvent lays out time, kind and text in columns, EscapeControls spells out control
 * characters, and MaskSecrets replaces secrets with ***. The first two are linked: FormatEvent
 * escapes the text it is given, which the end of the escape test checks.
 */
#include "event_line.hpp"

#include <gtest/gtest.h>

namespace player {
namespace {

// Time is rounded to three decimals and right-aligned to 8 characters, kind is padded to 6:
// 12.3456 becomes two spaces and 12.346. Longer values widen the line and are not cut, as with
// 123456.789 and warning.
TEST(FormatEvent, AlignsTimeAndKindIntoColumns) {
  const std::tuple<double, std::string_view, std::string_view, std::string_view> cases[] = {
      {3.017, "scene", "Menu (1) loaded single", "[   3.017] scene  Menu (1) loaded single"},
      {3.017, "log", "Supported Ready", "[   3.017] log    Supported Ready"},
      {0.0, "expect", "ok scene Menu", "[   0.000] expect ok scene Menu"},
      {4.5, "http", "POST /login.php", "[   4.500] http   POST /login.php"},
      {12.3456, "event", "first_open", "[  12.346] event  first_open"},
      {999.9994, "show", "", "[ 999.999] show   "},
      {1234.5, "file", "saves/a", "[1234.500] file   saves/a"},
      {123456.789, "share", "x", "[123456.789] share  x"},
      {1.0, "warning", "long kind", "[   1.000] warning long kind"},
  };
  for (const auto& [seconds, kind, text, line] : cases) EXPECT_EQ(FormatEvent(seconds, kind, text), line);
}

TEST(EscapeControls, WritesEveryControlCharacterAsAnEscapeAndKeepsTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"\x1b[31mred\x1b[0m", "\\u001b[31mred\\u001b[0m"},
      {"line one\nline two\r\n", "line one\\u000aline two\\u000d\\u000a"},
      {"tab\there", "tab\\u0009here"},
      {std::string("nul\0inside", 10), "nul\\u0000inside"},
      {"bell\x07 del\x7f", "bell\\u0007 del\\u007f"},
      {"h\xC3\xA9llo \xE0\xA4\xA8\xE0\xA4\xAE \xF0\x9F\x90\x98", "h\xC3\xA9llo \xE0\xA4\xA8\xE0\xA4\xAE \xF0\x9F\x90\x98"},
      {"c1 csi \xC2\x9B" "31m", "c1 csi \\u009b31m"},
      {"nbsp\xC2\xA0kept", "nbsp\xC2\xA0kept"},
      {"lone \x9B byte", "lone \\x9b byte"},
      {"cut \xE0\xA4", "cut \\xe0\\xa4"},
      {"overlong \xC0\x9B", "overlong \\xc0\\x9b"},
      {"backslash \\u001b stays", "backslash \\u001b stays"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeControls(text), escaped) << text;
  EXPECT_EQ(FormatEvent(1, "log", "\x1b[2J"), "[   1.000] log    \\u001b[2J");
}

// Overlapping matches merge: abcd and cde together cover abcde, leaving ***f. Adjacent matches
// each get their own mask, so tokentoken gives six stars.
TEST(MaskSecrets, HidesEveryOccurrence) {
  const std::tuple<std::string, std::vector<std::string>, std::string> cases[] = {
      {"key=abc123&again=abc123", {"abc123"}, "key=***&again=***"},
      {"token t0k and key k3y", {"t0k", "k3y"}, "token *** and key ***"},
      {"nothing secret here", {"s3cret"}, "nothing secret here"},
      {"empty secrets hide nothing", {"", ""}, "empty secrets hide nothing"},
      {"a secret inside a longer one: abcdef", {"cd", "abcdef"}, "a secret inside a longer one: ***"},
      {"overlapping: abcdef", {"abcd", "cde"}, "overlapping: ***f"},
      {"tokentoken", {"token"}, "******"},
      {"", {"x"}, ""},
  };
  for (const auto& [text, secrets, masked] : cases) EXPECT_EQ(MaskSecrets(text, secrets), masked) << text;
}

}  // namespace
}  // namespace player
