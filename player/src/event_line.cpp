#include "event_line.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/concat.hpp"

namespace player {
namespace {

constexpr std::size_t kKindWidth = 6;

std::string FormatSeconds(double seconds) {
  int length = std::snprintf(nullptr, 0, "%8.3f", seconds);
  std::string formatted(static_cast<std::size_t>(length), '\0');
  std::snprintf(formatted.data(), formatted.size() + 1, "%8.3f", seconds);
  return formatted;
}

using Span = std::pair<std::size_t, std::size_t>;  // [begin, end)

std::vector<Span> Occurrences(const std::string& text, const std::vector<std::string>& secrets) {
  std::vector<Span> spans;
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 1)) {
      spans.emplace_back(at, at + secret.size());
    }
  }
  std::sort(spans.begin(), spans.end());
  return spans;
}

}  // namespace

std::string FormatEvent(double seconds, std::string_view kind, std::string_view text) {
  std::string line = engine::Concat("[", FormatSeconds(seconds), "] ");
  line += kind;
  if (kind.size() < kKindWidth) line.append(kKindWidth - kind.size(), ' ');
  line += ' ';
  line += text;
  return line;
}

// Overlapping occurrences (of one secret or of two) are masked as one, so no part of either shows.
std::string MaskSecrets(std::string text, const std::vector<std::string>& secrets) {
  std::vector<Span> spans = Occurrences(text, secrets);
  if (spans.empty()) return text;
  std::string masked;
  std::size_t shownFrom = 0;
  for (std::size_t i = 0; i < spans.size();) {
    auto [begin, end] = spans[i];
    for (++i; i < spans.size() && spans[i].first < end; ++i) end = std::max(end, spans[i].second);
    masked.append(text, shownFrom, begin - shownFrom);
    masked += "***";
    shownFrom = end;
  }
  masked.append(text, shownFrom, std::string::npos);
  return masked;
}

}  // namespace player
