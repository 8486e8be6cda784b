#pragma once
// The avatar another player's record asks for: an entry of the avatar table, or for "fb" the
// picture at its "PlayerAvatarUrl". A picture is shown only when it is a PNG of at most 1 MB
// fetched over https from the picture host of the settings; anything else shows the default
// avatar, so a record can never point the app at another server or break a screen.
#include <cstddef>
#include <functional>
#include <string>

#include "ludo/my_player_data.hpp"

namespace ludomultiplayer {

inline constexpr std::size_t kMaxPictureBytes = std::size_t{1} << 20;
// The sprite of a fetched picture is this prefix and its address.
inline constexpr const char* kPictureSpritePrefix = "picture:";

// An https address on the picture host itself (its name followed by "/").
bool IsPictureAddress(const std::string& address);

// Calls `done` with the sprite to show for `record`: at once for a table entry or the default,
// on a later frame for a fetched picture. `done` must check that its target still lives.
void LoadRecordAvatar(const PlayerRecord& record, std::function<void(const std::string& sprite)> done);

}  // namespace ludomultiplayer
