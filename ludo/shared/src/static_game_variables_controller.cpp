/*
 * Supplies avatar and emoji sprite names and keeps one controller object across scenes. Avatar
 * reads the controller's table when an instance is set and otherwise builds the numbered default
 * list, so lookups work before Awake has run.
 */
#include "ludo/static_game_variables_controller.hpp"

#include "engine/core/run.hpp"
#include "ludo/room_codecs.hpp"

namespace ludomultiplayer {

namespace {
std::vector<std::string> Numbered(const char* stem, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
  return names;
}
}  // namespace

std::vector<std::string> AvatarSprites() { return Numbered("avatar", kAvatarCount); }
std::vector<std::string> EmojiSprites() { return Numbered("emoji", kEmojiCount); }

void StaticGameVariablesController::Awake() {
  ins = this;
  engine::run().DontDestroyOnLoad(gameObject());
}

void StaticGameVariablesController::destroy() {
  if (Alive()) engine::run().DestroyImmediate(gameObject());
}

std::string StaticGameVariablesController::Avatar(const std::string& index) {
  const auto table = *ins ? (*ins)->avatars : AvatarSprites();
  if (table.empty()) return "";
  // Anything but one to three digits falls back to 0, and so does an index past the end: with 5
  // avatars, "3" gives entry 3, while "7", "-1" and "abc" give entry 0.
  const bool digits = !index.empty() && index.size() <= 3 && index.find_first_not_of("0123456789") == std::string::npos;
  const int at = digits ? ParseIntOrZero(index) : 0;
  return at < static_cast<int>(table.size()) ? table[at] : table[0];
}

}  // namespace ludomultiplayer
