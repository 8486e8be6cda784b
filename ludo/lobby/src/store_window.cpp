/*
 * Fills the store with chat and emoji packs and handles buying them. RegisterStoreTemplates must
 * run first; then the Start of each list creates one item per pack and calls its fillData, which
 * sets texts, previews and the owned state. A press on an item's button leads to Buy, which asks
 * the service and writes the answer into the session's player record. That record is also where
 * fillData reads which packs are already owned.
 */
#include "ludo/lobby/store_window.hpp"

#include "engine/core/run.hpp"
#include "engine/ui/scene_parts.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/play_fab_http.hpp"
#include "ludo/room_codecs.hpp"
#include "ludo/static_game_variables_controller.hpp"
#include "ludo/static_strings.hpp"

namespace ludomultiplayer {

namespace {

using engine::GameObject;

// One store item of either kind: its texts and its buy button, bound to `buy`.
template <class Item>
Item& BuildItem(GameObject& root, const char* buy) {
  using engine::parts::TextOn;
  auto& item = root.AddComponent<Item>();
  item.priceText = &TextOn(root, "priceText");
  item.chatName = &TextOn(root, "chatName");
  item.button = &engine::parts::ButtonOn(root, "button");
  item.buttonText = &TextOn(item.button->gameObject(), "buttonText", "Buy");
  // `buy` must be a method name that the item's Describe registers, such as "buyChat" for the chat
  // item.
  item.button->Bind(&item, buy);
  return item;
}

// Both references are tested because this also runs from a purchase answer, when the store item
// may already be gone.
void MarkOwned(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& text) {
  if (button) button->interactable = false;
  if (text) text->text = "Owned";
}

// The coins checked here only spare a refused request; the service decides.
void Buy(const char* kind, int index, int price, engine::Ref<engine::Button> button, engine::Ref<engine::Text> text) {
  auto& session = GameManager::Instance();
  // Having exactly the price is enough: 500 coins buy a 500 coin pack, while 499 open the dialog
  // and send nothing.
  if (session.myPlayerData.GetCoins() < price) {
    if (session.dialog) session.dialog->SetActive(true);
    return;
  }
  if (button) button->interactable = false;  // one tap, one purchase
  // Picks the record entry to update after the purchase. Any kind other than "chat" counts as
  // emoji. Converting to std::string compares the characters, not the pointers.
  const std::string key = std::string(kind) == "chat" ? MyPlayerData::ChatsKey : MyPlayerData::EmojiKey;
  PlayFabHttp::Instance().client().Purchase(kind, index, [key, button, text](const platform::PurchaseAnswer& answer) {
    auto& now = GameManager::Instance();
    if (!answer.ok) {
      engine::Log("Purchase refused: " + answer.error);
      // These texts are compared word for word with the service's errors. An item already owned
      // keeps its button disabled; any other refusal enables it again so the player can retry.
      if (answer.error == "Item already owned") return MarkOwned(button, text);
      if (button) button->interactable = true;
      if (answer.error == "Not enough coins" && now.dialog) now.dialog->SetActive(true);
      return;
    }
    // Coins and owned packs are taken from the answer instead of being calculated here, so the
    // local record matches what the service holds.
    now.myPlayerData.data[MyPlayerData::CoinsKey] = std::to_string(answer.coins);
    now.myPlayerData.data[key] = answer.owned;
    MarkOwned(button, text);
  });
}

// Uses the controller's emoji table when there is one and otherwise a list built once, on the
// first call. A reference is returned, so a caller that keeps the table must copy it, as fillData
// does.
const std::vector<std::string>& EmojiTable() {
  static const std::vector<std::string> fallback = EmojiSprites();
  return *StaticGameVariablesController::ins ? (*StaticGameVariablesController::ins)->emoji : fallback;
}

}  // namespace

void RegisterStoreTemplates() {
  auto& run = engine::run();
  // Each template is registered only if its name is not yet known, so calling this again is
  // harmless to the ones already there.
  if (!run.templates().Find(kChatShopItemTemplate)) {
    run.RegisterTemplate(kChatShopItemTemplate, [](GameObject& root) {
      auto& item = BuildItem<ChatShopController>(root, "buyChat");
      // The template makes one bubble for each slot in the item, "bubble0" onwards; fillData later
      // hides those a pack does not need.
      for (std::size_t i = 0; i < item.bubbles.size(); ++i) {
        auto& bubble = engine::parts::Child(root, "bubble" + std::to_string(i));
        engine::parts::TextOn(bubble, "Text");
        item.bubbles[i] = &bubble;
      }
    });
  }
  if (!run.templates().Find(kEmojiShopItemTemplate)) {
    run.RegisterTemplate(kEmojiShopItemTemplate, [](GameObject& root) {
      auto& item = BuildItem<EmojiShopController>(root, "buyEmoji");
      item.parent = &engine::parts::Child(root, "parent");
    });
  }
  if (!run.templates().Find(kEmojiPreviewTemplate)) {
    run.RegisterTemplate(kEmojiPreviewTemplate, [](GameObject& root) { root.AddComponent<engine::Image>(); });
  }
}

void ChatShopController::Describe(engine::ClassBuilder<ChatShopController>& c) {
  // Buttons find their methods by these strings, so they must stay equal to the names given to
  // Bind.
  c.Name("ChatShopController")
      .Method("fillData", &ChatShopController::fillData)
      .Method("buyChat", &ChatShopController::buyChat)
      .Method("buyEmoji", &ChatShopController::buyEmoji);
}

void ChatShopController::fillData(int at) {
  // An index outside the price list leaves the item as it was, before any table is read with it.
  if (at < 0 || at >= static_cast<int>(StaticStrings::chatPrices.size())) return;
  index = at;
  price = StaticStrings::chatPrices[static_cast<std::size_t>(at)];
  if (priceText) priceText->text = GroupedCoins(price);
  if (chatName) chatName->text = std::string(StaticStrings::chatNames[static_cast<std::size_t>(at)]);
  const auto& phrases = StaticStrings::chatMessagesExtended[static_cast<std::size_t>(at)];
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    if (!bubbles[i]) continue;
    // Bubbles beyond the pack's phrases are switched off: with 6 phrases, bubbles 0 to 5 show and
    // any further ones are hidden.
    bubbles[i]->SetActive(i < phrases.size());
    if (i >= phrases.size()) continue;
    if (auto* text = bubbles[i]->GetComponentInChildren<engine::Text>()) text->text = std::string(phrases[i]);
  }
  // Comes last, so an owned pack replaces "Buy" with "Owned" and cannot be pressed.
  if (OwnsPack(GameManager::Instance().myPlayerData.GetChats(), index)) MarkOwned(button, buttonText);
}

void ChatShopController::buyChat() { Buy("chat", index, price, button, buttonText); }
void ChatShopController::buyEmoji() { Buy("emoji", index, price, button, buttonText); }

void EmojiShopController::Describe(engine::ClassBuilder<EmojiShopController>& c) {
  c.Name("EmojiShopController").Method("fillData", &EmojiShopController::fillData).Method("buyEmoji", &EmojiShopController::buyEmoji);
}

void EmojiShopController::fillData(int at) {
  emojiSprites = EmojiTable();
  // The controller's pack sizes replace the item's own values when it exists. This must precede
  // the preview loop, which calculates with emojiPerPack.
  if (auto* tables = StaticGameVariablesController::ins->Get()) {
    emojiPerPack = tables->emojiPerPack;
    packsCount = tables->packsCount;
  }
  if (at < 0 || at >= static_cast<int>(StaticStrings::emojisPrices.size())) return;
  index = at;
  price = StaticStrings::emojisPrices[static_cast<std::size_t>(at)];
  if (priceText) priceText->text = GroupedCoins(price);
  if (chatName) chatName->text = "";
  if (parent) {
    // Previews are added and none are removed, so fillData is meant to run once per item, as
    // AddEmojiBubbles::Start does.
    for (int k = 0; k < emojiPerPack; ++k) {
      // Row 0 of the table is free and not sold, hence at + 1. With 12 images per pack, store
      // index 0 shows images 12 to 23 and index 1 shows 24 to 35.
      const std::size_t image = static_cast<std::size_t>((at + 1) * emojiPerPack + k);
      // Ends the row early when the table has fewer images than the pack sizes promise.
      if (image >= emojiSprites.size()) break;
      auto& preview = engine::run().Instantiate(emojiPreviewPrefab, &parent->transform());
      if (auto* picture = preview.GetComponent<engine::Image>()) picture->sprite = emojiSprites[image];
    }
  }
  if (OwnsPack(GameManager::Instance().myPlayerData.GetEmoji(), index)) MarkOwned(button, buttonText);
}

void EmojiShopController::buyEmoji() { Buy("emoji", index, price, button, buttonText); }

void AddChatBubbles::Start() {
  if (!parent) return;
  for (int i = 0; i < static_cast<int>(StaticStrings::chatPrices.size()); ++i) {
    auto& item = engine::run().Instantiate(prefab, &parent->transform());
    // The index keeps the names distinct, as all items come from the same prefab.
    item.name = prefab + std::to_string(i);
    item.transform().SetLocalScale({1, 1, 1});
    if (auto* shop = item.GetComponent<ChatShopController>()) shop->fillData(i);
  }
}

void AddEmojiBubbles::Start() {
  if (!parent) return;
  const int packs = StaticGameVariablesController::ins->Get() ? (*StaticGameVariablesController::ins)->packsCount : 6;
  // One pack is the free row, so there is one item fewer than packs: 6 packs give store indices 0
  // to 4. With 1 pack or none the loop does not run.
  for (int i = 0; i <= packs - 2; ++i) {
    auto& item = engine::run().Instantiate(prefab, &parent->transform());
    item.name = prefab + std::to_string(i);
    item.transform().SetLocalScale({1, 1, 1});
    if (auto* shop = item.GetComponent<EmojiShopController>()) shop->fillData(i);
  }
}

}  // namespace ludomultiplayer
