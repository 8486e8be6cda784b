#pragma once
// The table's chat window: the free phrases, the free emoji row and the packs the player's
// record owns, as buttons. A choice shows in the player's own bubble and goes to the room, which
// relays it only when the player may send it.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

namespace ludomultiplayer {

inline constexpr const char* kChatPhraseTemplate = "LudoChatPhraseButton";
inline constexpr const char* kChatEmojiTemplate = "LudoChatEmojiButton";
// The bubbles' state, which shows a bubble for its length and then hides it.
inline constexpr const char* kMessageBubbleAnimation = "MessageBubbleAnimation";
inline constexpr double kMessageBubbleSeconds = 3.0;

void RegisterChatTemplates();

// A seat's bubble shows a phrase (its image hidden) or an emoji sprite (its text hidden).
struct ChatBubble {
  engine::Ref<engine::GameObject> bubble, text, image;
  void ShowPhrase(const std::string& phrase) const;
  void ShowEmoji(const std::string& sprite) const;
};

class ChatWindowController : public engine::Script<ChatWindowController> {
 public:
  engine::Ref<engine::GameObject> gridView, horizontalEmojiView;
  std::string chatPrefab = kChatPhraseTemplate, emojiPrefab = kChatEmojiTemplate;
  engine::Ref<engine::GameObject> ChatButton, chatWindow;
  engine::Ref<engine::GameObject> myChatBubble, myChatBubbleText, myChatBubbleImage;
  std::vector<std::string> emojiSprites;
  int emojiPerPack = 0;
  int packsCount = 0;

  void Start() override;
  void SendMessageEvent(const std::string& message);
  void SendMessageEventEmoji(int index);

  static void Describe(engine::ClassBuilder<ChatWindowController>& c);

 private:
  void AddPhrase(const std::string& phrase);
  void AddEmoji(int image);
  void Sent();
  ChatBubble Mine() const { return {myChatBubble, myChatBubbleText, myChatBubbleImage}; }
};

// The chat button's label: "X" while the window shows, "CHAT" otherwise.
void SetChatButtonText(const engine::Ref<engine::GameObject>& button, bool windowShown);

}  // namespace ludomultiplayer
