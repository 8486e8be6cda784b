/*
 * Turns script text into numbered word lists, and single words into durations or numbers.
 * LoadScript reads the whole file and passes it to ParseScript, which cuts it at newlines and
 * gives each line to SplitWords. A failure travels up that path as a non-empty error string, so
 * callers must test `error` before they use the words. The two value parsers stand outside this
 * path and report failure as nullopt.
 */
#include "script.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace player {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string ColumnError(std::string_view what, std::size_t index) {
  return std::string(what) + " at column " + std::to_string(index + 1);
}

// Digits with an optional fraction, nothing else: signs and exponents are not durations.
bool IsPlainDecimal(std::string_view text) {
  // Without a dot, `dot` is npos and the first substr takes the whole text. "5." and ".5" fail on
  // an empty part, "1.2.3" on the dot left in the fraction.
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "0" : text.substr(dot + 1);
  auto allDigits = [](std::string_view part) {
    if (part.empty()) return false;
    for (char c : part) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
  };
  return allDigits(whole) && allDigits(fraction);
}

std::optional<double> UnitSeconds(std::string_view unit) {
  if (unit == "ms") return 0.001;
  if (unit == "s") return 1.0;
  if (unit == "min") return 60.0;
  return std::nullopt;
}

}  // namespace

SplitResult SplitWords(std::string_view line) {
  SplitResult result;
  std::string word;
  bool inWord = false;  // separate from word.empty() so that `""` still makes a word
  bool inQuotes = false;
  std::size_t quoteStart = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\') {
      if (i + 1 == line.size()) return {{}, ColumnError("trailing backslash", i)};
      char next = line[i + 1];
      bool newline = inQuotes && next == 'n';
      bool escape = next == '"' || next == '\\' || newline;
      word += newline ? '\n' : escape ? next : c;  // any other backslash is kept as written
      // Skipping the escaped character keeps `\"` from toggling the quote state. After a kept
      // backslash the next character is read afresh, so `a\#b` gives `a\`.
      i += escape ? 1 : 0;
      inWord = true;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      quoteStart = i;
      inWord = true;
    } else if (inQuotes || (!IsBlank(c) && c != '#')) {
      word += c;
      inWord = true;
    } else if (c == '#') {
      break;
    } else if (inWord) {
      result.words.push_back(std::move(word));
      word.clear();
      inWord = false;
    }
  }
  if (inQuotes) return {{}, ColumnError("unclosed quote", quoteStart)};
  if (inWord) result.words.push_back(std::move(word));
  return result;
}

std::optional<double> ParseDuration(std::string_view text) {
  // "1.5min" splits at index 3 into 1.5 and 60, giving 90 seconds; "-3s" splits at 0, which leaves
  // "-3s" as an unknown unit.
  std::size_t unitStart = text.find_first_not_of("0123456789.");
  if (unitStart == std::string_view::npos) return std::nullopt;
  std::string_view number = text.substr(0, unitStart);
  std::optional<double> unit = UnitSeconds(text.substr(unitStart));
  if (!unit || !IsPlainDecimal(number)) return std::nullopt;
  double value = 0;
  auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (status != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value * *unit;
}

std::optional<float> ParseNumber(const std::string& text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan", so finiteness needs its own test; the end check turns down
  // "1.5x".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

Script ParseScript(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The npos case stands apart because npos + 1 wraps to 0, which would parse the last line
    // forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // files written on Windows
    SplitResult split = SplitWords(line);
    if (!split.error.empty()) {
      script.error = std::move(split.error);
      script.errorLine = number;
      return script;
    }
    if (!split.words.empty()) script.lines.push_back({number, std::move(split.words)});
  }
  return script;
}

Script LoadScript(const std::filesystem::path& file) {
  Script unreadable;
  unreadable.error = "cannot read " + file.string();
  std::error_code error;
  // On Linux a directory can open as a stream without error, so it is ruled out first.
  if (std::filesystem::is_directory(file, error)) return unreadable;
  std::ifstream in(file, std::ios::binary);
  if (!in) return unreadable;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return unreadable;
  return ParseScript(text);
}

}  // namespace player
