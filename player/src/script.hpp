#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

struct ScriptLine {
  int number;  // 1-based line in the file
  std::vector<std::string> words;
};

struct SplitResult {
  std::vector<std::string> words;
  std::string error;  // empty on success
};

// Blanks (space, tab) separate words; `#` outside quotes starts a comment; double quotes may stand
// anywhere in a word and group blanks into it; `\"` is a quote and `\\` a backslash, inside or
// outside quotes, and `\n` inside quotes is a newline. An unclosed quote or a lone trailing
// backslash is an error naming the column.
SplitResult SplitWords(std::string_view line);

// "250ms", "3s", "1.5min" -> seconds; no unit, an unknown unit, a sign or a non-number -> nullopt.
std::optional<double> ParseDuration(std::string_view text);
// A finite decimal number and nothing else; none otherwise.
std::optional<float> ParseNumber(const std::string& text);

struct Script {
  std::vector<ScriptLine> lines;  // blank and comment-only lines are dropped
  std::string error;
  int errorLine = 0;
};

// Stops at the first line that fails to split, keeping the lines before it.
Script ParseScript(std::string_view text);
// A missing or unreadable file gives the error "cannot read <file>".
Script LoadScript(const std::filesystem::path& file);

}  // namespace player
