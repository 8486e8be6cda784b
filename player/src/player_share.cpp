// The player's side of what leaves the device with a photo: `share` lines, `device gallery`,
// `expect share` and `expect no-share`.
#include <algorithm>
#include <map>

#include "platform/device.hpp"
#include "platform/sharing.hpp"
#include "player.hpp"

namespace player {

namespace {

// FIELD="text with blanks", as a script would write it to check the field.
std::string ShareLine(const platform::ShareRecord& r) {
  std::string line = r.kind;
  for (const auto& [field, value] : r.fields) {
    // An empty value is quoted too, so it shows as FIELD="" and not as a bare FIELD=.
    const bool quote = value.empty() || value.find_first_of(" \t\"") != std::string::npos;
    std::string shown = value;
    if (quote) {
      shown.clear();
      // Inside the quotes a backslash goes before each quote and backslash: say "hi" prints as
      // "say \"hi\"".
      for (char c : value) shown += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
      shown = "\"" + shown + "\"";
    }
    line += " " + field + "=" + shown;
  }
  return line;
}

bool Carries(const platform::ShareRecord& r, const std::string& field, const std::string& value) {
  return std::any_of(r.fields.begin(), r.fields.end(), [&](const auto& f) { return f.first == field && f.second == value; });
}

}  // namespace

// The listener holds a bare `this`, so it must not be called once this Player is gone.
void Player::ConnectShare() {
  platform::SetShareListener([this](const platform::ShareRecord& r) { Print("share", ShareLine(r)); });
}

Outcome Player::DeviceGallery(const Words& w) {
  static const std::map<std::string, platform::GalleryAnswer> answers = {
      {"ok", platform::GalleryAnswer::Ok}, {"fail", platform::GalleryAnswer::Fail}, {"denied", platform::GalleryAnswer::Denied}};
  // `at` throws std::out_of_range on a word that is not in the map.
  platform::device().galleryAnswer = answers.at(w[2]);
  return {};
}

// One record must carry all the wanted fields; matches spread over two records do not count. With
// no fields given, the first record of the kind is enough. When `present` is false, fields are not
// looked at.
Outcome Player::ExpectShare(const Words& w, bool present) {
  const std::string& kind = w[2];
  bool seen = false;
  for (const auto& r : platform::ShareRecords()) {
    if (r.kind != kind) continue;
    if (!present) return Failed("the app handed a " + kind + " share: " + ShareLine(r));
    seen = true;
    bool all = true;
    for (std::size_t i = 3; i < w.size() && all; ++i) {
      // Splits at the first '=', so text=a=b asks for field text with value a=b.
      const auto eq = w[i].find('=');
      all = Carries(r, w[i].substr(0, eq), w[i].substr(eq + 1));
    }
    if (all) return {};
  }
  if (!present) return {};
  return Failed(seen ? "no " + kind + " share with those fields since boot" : "no " + kind + " share since boot");
}

}  // namespace player
