/*
 * Builds the printed line for one event and masks secrets in text. FormatEvent pads the time and
 * the kind, then sends the text alone through EscapeControls, which walks it one UTF-8 sequence at
 * a time with SequenceLength. MaskSecrets is separate: it takes the sorted spans of all secrets
 * from Occurrences and copies what lies between them.
 */
#include "event_line.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/concat.hpp"

namespace player {
namespace {

constexpr std::size_t kKindWidth = 6;

std::string FormatSeconds(double seconds) {
  // This call only measures, so a time wider than 8 characters gets a longer string instead of
  // being cut.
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
    // The search resumes one byte on, not after the match, so that self-overlapping matches are
    // found: "aa" in "aaa" gives [0,2) and [1,3).
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 1)) {
      spans.emplace_back(at, at + secret.size());
    }
  }
  std::sort(spans.begin(), spans.end());
  return spans;
}

// "\u001b" for a control character, "\xff" for a byte outside any UTF-8 sequence.
std::string Escape(unsigned value, bool codePoint) {
  char text[16];
  if (codePoint) std::snprintf(text, sizeof text, "\\u%04x", value);
  else std::snprintf(text, sizeof text, "\\x%02x", value);
  return text;
}

// The length of the valid UTF-8 sequence at `at` (overlong forms, surrogates and values past
// U+10FFFF are not valid), 0 for none.
std::size_t SequenceLength(std::string_view text, std::size_t at, unsigned& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // Drops the length marker from the lead byte: for length 2 the mask is 0x7f >> 2 = 0x1f, the
  // five payload bits.
  codePoint = length == 1 ? lead : lead & (0x7fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3f);
  }
  // Indexed by length. The bytes c0 80 decode to 0, below the 0x80 that two bytes must reach, so
  // they are refused as overlong.
  constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
  return length;
}

bool IsControl(unsigned codePoint) { return codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0); }

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    unsigned codePoint = 0;
    const std::size_t length = SequenceLength(text, at, codePoint);
    if (length == 0) {
      escaped += Escape(static_cast<unsigned char>(text[at]), false);
      // Only the one bad byte is passed over, so a valid sequence right behind it is still shown
      // as text.
      ++at;
      continue;
    }
    if (IsControl(codePoint)) escaped += Escape(codePoint, true);
    else escaped.append(text, at, length);
    at += length;
  }
  return escaped;
}

std::string FormatEvent(double seconds, std::string_view kind, std::string_view text) {
  std::string line = engine::Concat("[", FormatSeconds(seconds), "] ");
  line += kind;
  if (kind.size() < kKindWidth) line.append(kKindWidth - kind.size(), ' ');
  line += ' ';
  line += EscapeControls(text);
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
    // Spans are sorted by start, so one pass merges them: [0,2) and [1,3) become [0,3). Spans that
    // only touch, [0,2) and [2,4), stay two masks.
    for (++i; i < spans.size() && spans[i].first < end; ++i) end = std::max(end, spans[i].second);
    masked.append(text, shownFrom, begin - shownFrom);
    masked += "***";
    shownFrom = end;
  }
  masked.append(text, shownFrom, std::string::npos);
  return masked;
}

}  // namespace player
