/*
 * Fills the chat window with one button per phrase and emoji the player may use, and carries a
 * press to the room and to the player's own bubble. Start reads the tables and the owned packs and
 * hands single entries to AddPhrase and AddEmoji, which bind their buttons by method name to the
 * two send methods. A send raises a room event unless the session is offline, closes the window
 * through Sent, then shows the message in the local bubble without waiting for the room. The
 * bubble functions switch between text and picture on the same bubble object.
 */
#include "ludo/table/chat_window_controller.hpp"

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/scene_parts.hpp"
#include "engine/ui/ui_image.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/lobby/play_fab_manager.hpp"
#include "ludo/rules/chat.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/static_strings.hpp"

namespace ludomultiplayer {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void Play(const engine::Ref<engine::GameObject>& bubble) {
  auto* animator = bubble ? bubble->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->Play(kMessageBubbleAnimation, -1, 0);
}

}  // namespace

// A name that is already registered keeps its template, so calling this again does no harm and
// does not replace an earlier layout.
void RegisterChatTemplates() {
  auto& run = engine::run();
  if (!run.templates().Find(kChatPhraseTemplate)) {
    run.RegisterTemplate(kChatPhraseTemplate, [](engine::GameObject& root) {
      root.AddComponent<engine::Image>();
      root.AddComponent<engine::Button>();
      engine::parts::TextOn(root, "Text");
    });
  }
  if (!run.templates().Find(kChatEmojiTemplate)) {
    run.RegisterTemplate(kChatEmojiTemplate, [](engine::GameObject& root) {
      root.AddComponent<engine::Image>();
      root.AddComponent<engine::Button>();
    });
  }
}

// Text and picture are separate objects under one bubble. Hiding the picture here, and the text in
// ShowEmoji, keeps the previous message from showing beside the new one.
void ChatBubble::ShowPhrase(const std::string& phrase) const {
  Show(bubble, true);
  Show(text, true);
  Show(image, false);
  if (auto* label = text ? text->GetComponent<engine::Text>() : nullptr) label->text = phrase;
  Play(bubble);
}

void ChatBubble::ShowEmoji(const std::string& sprite) const {
  Show(bubble, true);
  Show(text, false);
  Show(image, true);
  if (auto* picture = image ? image->GetComponent<engine::Image>() : nullptr) picture->sprite = sprite;
  Play(bubble);
}

void SetChatButtonText(const engine::Ref<engine::GameObject>& button, bool windowShown) {
  if (auto* label = button ? button->GetComponentInChildren<engine::Text>() : nullptr) label->text = windowShown ? "X" : "CHAT";
}

// AddPhrase and AddEmoji bind buttons with these exact strings, so a renamed method has to be
// changed in both places.
void ChatWindowController::Describe(engine::ClassBuilder<ChatWindowController>& c) {
  c.Name("ChatWindowController")
      .Method("SendMessageEvent", &ChatWindowController::SendMessageEvent)
      .Method("SendMessageEventEmoji", &ChatWindowController::SendMessageEventEmoji);
}

void ChatWindowController::Start() {
  // Without the tables object the built-in emoji list and pack sizes from the rules take its
  // place, so the loops below work on either source.
  if (auto* tables = StaticGameVariablesController::ins->Get()) {
    emojiSprites = tables->emoji;
    emojiPerPack = tables->emojiPerPack;
    packsCount = tables->packsCount;
  } else {
    emojiSprites = EmojiSprites();
    emojiPerPack = rules::kEmojiPerPack;
    packsCount = rules::kEmojiPacks;
  }
  const auto& record = GameManager::Instance().myPlayerData;
  for (const auto phrase : StaticStrings::chatMessages) AddPhrase(std::string(phrase));
  const std::string emoji = record.GetEmoji();
  for (int pack = 0; pack < packsCount; ++pack) {
    // Pack 0 is free. Ownership is counted from the first pack after it, so pack 1 here asks for
    // owned pack 0, and pack 3 for owned pack 2.
    if (pack > 0 && !rules::OwnsPack(emoji, pack - 1)) continue;
    // The index runs through the whole sprite table: with 10 emoji per pack, pack 2 adds sprites
    // 20 to 29, even if pack 1 was skipped.
    for (int k = 0; k < emojiPerPack; ++k) AddEmoji(pack * emojiPerPack + k);
  }
  const std::string chats = record.GetChats();
  for (std::size_t pack = 0; pack < StaticStrings::chatMessagesExtended.size(); ++pack) {
    // Extended phrase packs have no free first pack, so the pack number is used without the shift
    // that the emoji need.
    if (!rules::OwnsPack(chats, static_cast<int>(pack))) continue;
    for (const auto phrase : StaticStrings::chatMessagesExtended[pack]) AddPhrase(std::string(phrase));
  }
}

void ChatWindowController::AddPhrase(const std::string& phrase) {
  if (!gridView) return;
  // Taken before the new button is created, so the first button in an empty grid is Phrase0.
  const auto count = gridView->transform().childCount();
  auto& button = engine::run().Instantiate(chatPrefab, &gridView->transform());
  button.name = "Phrase" + std::to_string(count);
  button.transform().SetLocalScale({1, 1, 1});
  // The window is hidden while it is built: its labels are found among the inactive too.
  const auto labels = button.GetComponentsInChildren<engine::Text>(true);
  if (!labels.empty()) labels.front()->text = phrase;
  if (auto* press = button.GetComponent<engine::Button>()) press->Bind(this, "SendMessageEvent", {phrase});
}

// An index beyond the sprite table adds no button, so a last pack that is only partly filled
// simply ends early.
void ChatWindowController::AddEmoji(int image) {
  if (!horizontalEmojiView || image < 0 || image >= static_cast<int>(emojiSprites.size())) return;
  auto& button = engine::run().Instantiate(emojiPrefab, &horizontalEmojiView->transform());
  button.name = "Emoji" + std::to_string(image);
  button.transform().SetLocalScale({1, 1, 1});
  if (auto* picture = button.GetComponent<engine::Image>()) picture->sprite = emojiSprites[static_cast<std::size_t>(image)];
  if (auto* press = button.GetComponent<engine::Button>()) press->Bind(this, "SendMessageEventEmoji", {std::to_string(image)});
}

void ChatWindowController::SendMessageEvent(const std::string& message) {
  engine::Log("Button Clicked " + message);
  auto& session = GameManager::Instance();
  auto* manager = session.playfabManager.Get();
  // The payload is the phrase, a semicolon and the sender's id, as in "Hello;ID".
  if (!session.offlineMode && manager) manager->RaiseEvent(EnumPhoton::SendChatMessage, platform::RoomPayload::Of(message + ";" + manager->PlayFabId));
  Sent();
  Mine().ShowPhrase(message);
}

// The sprite's index is sent rather than its name, so the number must mean the same sprite in the
// receiver's table.
void ChatWindowController::SendMessageEventEmoji(int index) {
  engine::Log("Button Clicked " + std::to_string(index));
  auto& session = GameManager::Instance();
  auto* manager = session.playfabManager.Get();
  if (!session.offlineMode && manager) {
    manager->RaiseEvent(EnumPhoton::SendChatEmojiMessage, platform::RoomPayload::Of(std::to_string(index) + ";" + manager->PlayFabId));
  }
  Sent();
  if (index >= 0 && index < static_cast<int>(emojiSprites.size())) Mine().ShowEmoji(emojiSprites[static_cast<std::size_t>(index)]);
}

void ChatWindowController::Sent() {
  Show(chatWindow, false);
  SetChatButtonText(ChatButton, false);
}

}  // namespace ludomultiplayer
