#pragma once
// The lobby store window's chat and emoji packs: one item per pack with its name, price,
// previews and buy button. The service buys (one step: the coins and the pack together) and
// the item shows "Owned" once the service says so; the client only checks the coins first.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"
#include "ludo/rules/chat.hpp"

namespace ludomultiplayer {

inline constexpr const char* kChatShopItemTemplate = "LudoChatShopItem";
inline constexpr const char* kEmojiShopItemTemplate = "LudoEmojiShopItem";
inline constexpr const char* kEmojiPreviewTemplate = "LudoEmojiPreview";

using rules::OwnsPack;

class ChatShopController : public engine::Script<ChatShopController> {
 public:
  engine::Ref<engine::Text> priceText, chatName, buttonText;
  engine::Ref<engine::Button> button;
  int price = 0;
  int index = 0;
  std::array<engine::Ref<engine::GameObject>, 6> bubbles;

  void fillData(int index);
  void buyChat();
  void buyEmoji();
  static void Describe(engine::ClassBuilder<ChatShopController>& c);
};

class EmojiShopController : public engine::Script<EmojiShopController> {
 public:
  engine::Ref<engine::Text> priceText, chatName, buttonText;
  engine::Ref<engine::Button> button;
  int price = 0;
  int index = 0;
  engine::Ref<engine::GameObject> parent;
  std::string emojiPreviewPrefab = kEmojiPreviewTemplate;
  std::vector<std::string> emojiSprites;
  int emojiPerPack = 12;
  int packsCount = 6;

  void fillData(int index);
  void buyEmoji();
  static void Describe(engine::ClassBuilder<EmojiShopController>& c);
};

class AddChatBubbles : public engine::Script<AddChatBubbles> {
 public:
  std::string prefab = kChatShopItemTemplate;
  engine::Ref<engine::GameObject> parent;
  void Start() override;
  static void Describe(engine::ClassBuilder<AddChatBubbles>& c) { c.Name("AddChatBubbles"); }
};

class AddEmojiBubbles : public engine::Script<AddEmojiBubbles> {
 public:
  std::string prefab = kEmojiShopItemTemplate;
  engine::Ref<engine::GameObject> parent;
  void Start() override;
  static void Describe(engine::ClassBuilder<AddEmojiBubbles>& c) { c.Name("AddEmojiBubbles"); }
};

void RegisterStoreTemplates();

}  // namespace ludomultiplayer
