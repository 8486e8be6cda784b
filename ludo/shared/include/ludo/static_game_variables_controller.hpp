#pragma once
// Holds the Ludo game's avatar and emoji picture tables while Ludo runs, across its scene loads.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"
#include "ludo/rules/chat.hpp"

namespace ludomultiplayer {

inline constexpr int kAvatarCount = 12;
using ludomultiplayer::rules::kEmojiCount;

class StaticGameVariablesController : public engine::Script<StaticGameVariablesController> {
 public:
  inline static engine::Static<engine::Ref<StaticGameVariablesController>> ins;

  std::vector<std::string> avatars;  // sprite names, scene data
  std::vector<std::string> emoji;
  int emojiPerPack = rules::kEmojiPerPack;
  int packsCount = rules::kEmojiPacks;

  void Awake() override;
  // Destroys this object at once.
  void destroy();
  // The avatar of a record's "AvatarIndex": the default (entry 0) for any text that is not an
  // index of the table, so a bad record of another player never breaks a screen.
  static std::string Avatar(const std::string& index);

  static void Describe(engine::ClassBuilder<StaticGameVariablesController>& c) {
    c.Name("StaticGameVariablesController").Method("destroy", &StaticGameVariablesController::destroy);
  }
};

// "avatar0" ... "avatar11", "emoji0" ... "emoji71".
std::vector<std::string> AvatarSprites();
std::vector<std::string> EmojiSprites();

}  // namespace ludomultiplayer
