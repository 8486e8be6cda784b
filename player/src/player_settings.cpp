#include "player.hpp"
#include "settings/app_settings.hpp"

namespace player {

// Checked at once, so a mistyped key fails on its own line; the app meets it at its next start.
Outcome Player::Setting(const Words& w) {
  AppSettings probe = AppSettings::Current();
  if (auto refusal = AppSettings::Set(w[1], w[2])) {
    AppSettings::Current() = probe;
    return {Status::Error, "setting: " + *refusal};
  }
  AppSettings::Current() = probe;
  pendingSettings_.emplace_back(w[1], w[2]);
  return {};
}

void Player::ApplyPendingSettings() {
  for (auto& [key, value] : pendingSettings_) AppSettings::Set(key, value);
  pendingSettings_.clear();
}

}  // namespace player
