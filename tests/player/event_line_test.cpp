#include "event_line.hpp"

#include <gtest/gtest.h>

namespace player {
namespace {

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
