#pragma once
// The quiz content the app ships and the content host serves, made in one place: the quiz
// entries, the settings, four quizzes of categories and levels, and pictures painted from each
// level's answer. Both the built-in resources and the stand-in backend read it, so the two can
// never disagree. Thread-safe: the backend's server threads ask for pictures at once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PictureQuiz::Content {

struct QuizEntry {
  std::string_view name;      // shown in the languages popup
  std::string_view filename;  // the "language" value and the content's name
};
std::span<const QuizEntry> Entries();

std::string GameSettingsJson();
// `onHost`: settings, content and pictures come from `host`; `probe` tests the internet.
std::string LoadingSettingsJson(const std::string& host, bool onHost, const std::string& probe);
std::optional<std::string> LocalizationJson(std::string_view quiz);
std::optional<std::vector<std::uint8_t>> FlagPng(std::string_view quiz);

// A picture by its segments below "content", the last without extension: "<group>/<category>/<n>",
// "<n>_2" to "<n>_4" for four pictures, ".../icon" for group and category icons. None for no picture.
std::optional<std::vector<std::uint8_t>> PicturePng(const std::vector<std::string>& segments);
// Every picture's segments, for the built-in resources.
std::vector<std::vector<std::string>> PicturePaths();

}  // namespace PictureQuiz::Content
