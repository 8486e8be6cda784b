/*
 * Composes the English and Hindi info and facts sentences of an item from its title and a word for
 * its kind. The two word tables are parallel, so a new kind needs an entry in both.
 */
#include "activities/placement/item_content.hpp"

namespace placement {

namespace {

std::string_view KindWord(ItemKind kind) {
  switch (kind) {
    case ItemKind::Animal: return "animal";
    case ItemKind::Bird: return "bird";
    case ItemKind::Monument: return "monument";
    case ItemKind::Vehicle: return "vehicle";
    case ItemKind::Hero:
    case ItemKind::Doctor: return "community hero";
    case ItemKind::Planet: return "wonder of space";
    case ItemKind::Dinosaur: return "dinosaur";
  }
  // A kind without a case ends up here, so the sentence still has a noun.
  return "thing";
}

std::string_view HindiKindWord(ItemKind kind) {
  switch (kind) {
    case ItemKind::Animal: return "जानवर";
    case ItemKind::Bird: return "पक्षी";
    case ItemKind::Monument: return "स्मारक";
    case ItemKind::Vehicle: return "वाहन";
    case ItemKind::Hero:
    case ItemKind::Doctor: return "सामुदायिक नायक";
    case ItemKind::Planet: return "अंतरिक्ष का अजूबा";
    case ItemKind::Dinosaur: return "डायनासोर";
  }
  return "चीज़";
}

// The result owns its characters, so the parts need to live only for the duration of the call.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (auto part : parts) text += part;
  return text;
}

}  // namespace

std::string InfoText(const ItemContent& item) {
  // A bird titled "Parrot" gives "Meet the Parrot, a bird you can walk around and look at from
  // every side."
  return Joined({"Meet the ", item.title, ", a ", KindWord(item.kind), " you can walk around and look at from every side."});
}

std::string HindiInfoText(const ItemContent& item) {
  return Joined({"मिलिए ", item.title, " से, एक ", HindiKindWord(item.kind), " जिसे आप हर तरफ़ से देख सकते हैं।"});
}

std::string FactsText(const ItemContent& item) {
  return Joined({"Did you know? Every ", KindWord(item.kind), " has a story, and the ", item.title, " has many."});
}

std::string HindiFactsText(const ItemContent& item) {
  return Joined({"क्या आप जानते हैं? हर ", HindiKindWord(item.kind), " की एक कहानी होती है, और ", item.title,
                 " की कई।"});
}

// The stage name serves as both name and title, so clip names and panel texts both derive from it.
ItemContent StageContent(std::string_view stage, ItemKind kind) { return {stage, stage, kind}; }

}  // namespace placement
