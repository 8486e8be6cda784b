/*
 * Decides whether a player may send a chat phrase or an emoji image. Each item is first mapped to
 * a free marker, a pack index or nothing, and one shared test then looks that pack up in the text
 * of owned packs. An item that belongs nowhere is refused.
 */
#include "ludo/rules/chat.hpp"

#include <algorithm>
#include <string>

namespace ludomultiplayer::rules {

namespace {
bool Allowed(std::optional<int> pack, std::string_view owned) { return pack && (*pack == kFree || OwnsPack(owned, *pack)); }
}  // namespace

bool OwnsPack(std::string_view owned, int index) {
  // The quotes are part of the match, so looking for pack 1 does not hit '11'.
  return owned.find("'" + std::to_string(index) + "'") != std::string_view::npos;
}

std::optional<int> PackOfPhrase(std::string_view phrase) {
  if (std::find(kFreePhrases.begin(), kFreePhrases.end(), phrase) != kFreePhrases.end()) return kFree;
  for (std::size_t pack = 0; pack < kPackPhrases.size(); ++pack) {
    const auto& phrases = kPackPhrases[pack];
    if (std::find(phrases.begin(), phrases.end(), phrase) != phrases.end()) return static_cast<int>(pack);
  }
  return std::nullopt;
}

std::optional<int> PackOfEmoji(long long image) {
  if (image < 0 || image >= kEmojiCount) return std::nullopt;
  // The first kEmojiPerPack images give -1, the next group gives 0.
  return static_cast<int>(image / kEmojiPerPack) - 1;
}

int ClampEmoji(long long image) { return static_cast<int>(std::clamp<long long>(image, 0, kEmojiCount - 1)); }

bool MaySay(std::string_view phrase, std::string_view owned) { return Allowed(PackOfPhrase(phrase), owned); }

bool MaySendEmoji(long long image, std::string_view owned) { return Allowed(PackOfEmoji(image), owned); }

}  // namespace ludomultiplayer::rules
