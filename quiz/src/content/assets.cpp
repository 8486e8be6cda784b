/*
 * Turns JSON text into the quiz's content, game settings and loading settings, and writes the game
 * settings back as JSON. The FromJson functions share one path: Parse yields an object or null, a
 * default-built result is made, and the Read helpers overwrite fields for which the text holds a
 * usable value, so defaults survive gaps. Text that is not a JSON object gives a null pointer
 * instead of a default result. AfterRead hooks run once the fields of their record are filled.
 */
#include "quiz/content/assets.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/color.hpp"
#include "engine/render/color_utility.hpp"

namespace PictureQuiz {
namespace {

using Json = nlohmann::ordered_json;

// Each character becomes one element of `randomLetters`; a "randomLetters" string in the JSON
// replaces the whole set instead of adding to it.
constexpr std::string_view kRandomLetters = "ybkwtrjvucqizxlp";

// The last argument turns exceptions off, so a syntax error gives a discarded value. That is not
// an object and becomes null here, as does valid JSON whose root is an array or a number, so
// callers need just one is_object() test.
Json Parse(std::string_view text) {
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  return json.is_object() ? json : Json();
}

// A key of the wrong type counts as missing: the field keeps its default.
void Read(const Json& j, const char* key, int& out) {
  // is_number() accepts fractions too, and the conversion cuts them off: 2.7 is stored as 2.
  if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<int>();
}
void Read(const Json& j, const char* key, float& out) {
  if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<float>();
}
void Read(const Json& j, const char* key, bool& out) {
  if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void Read(const Json& j, const char* key, std::string& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const Json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  // Clearing happens after the type check, so a missing key keeps the default list while an empty
  // array empties it. Elements that are not strings are dropped, which moves later ones forward.
  out.clear();
  for (const auto& e : *it)
    if (e.is_string()) out.push_back(e.get<std::string>());
}
// Accepts an enum by name or by number. An unknown name or a number out of range leaves `out` as
// it was.
template <class E>
void ReadEnum(const Json& j, const char* key, E& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) {
    if (auto value = EnumFromName<E>(it->get<std::string>())) out = *value;
  } else if (it->is_number_integer()) {
    const int n = it->get<int>();
    // The cast relies on the enumerators running from 0 without gaps, in step with their names.
    // With 5 names, 4 is accepted, while 5 and -1 are ignored.
    if (n >= 0 && static_cast<std::size_t>(n) < EnumNames(E{}).size()) out = static_cast<E>(n);
  }
}
// A present array replaces the default list as a whole and is not merged with it. Elements that
// are not objects are skipped, so [{..}, 3, {..}] gives two records. `readOne` builds each record
// from its own defaults.
template <class T, class F>
void ReadArray(const Json& j, const char* key, std::vector<T>& out, F readOne) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  out.clear();
  for (const auto& e : *it)
    if (e.is_object()) out.push_back(readOne(e));
}

// Anything but a string that parses as an HTML colour gives `fallback`, so the caller decides what
// a bad colour means.
engine::Color ReadColor(const Json& j, engine::Color fallback) {
  if (j.is_string()) {
    engine::Color parsed;
    if (engine::ColorUtility::TryParseHtmlString(j.get<std::string>(), parsed)) return parsed;
  }
  return fallback;
}

std::string ColorText(engine::Color c) {
  const engine::Color32 c32 = engine::ToColor32(c);
  // Room for "#", eight hex digits and the terminating zero: 1 + 8 + 1 = 10.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c32.r, c32.g, c32.b, c32.a);
  return text;
}

Level ReadLevel(const Json& j) {
  Level l;
  Read(j, "index", l.index);
  ReadEnum(j, "gameType", l.gameType);
  Read(j, "rightAnswer", l.rightAnswer);
  Read(j, "noImage", l.noImage);
  Read(j, "cost", l.cost);
  Read(j, "reward", l.reward);
  Read(j, "imageText", l.imageText);
  Read(j, "wrongAnswers", l.wrongAnswers);
  Read(j, "imageDescription", l.imageDescription);
  Read(j, "number", l.number);
  // Has to follow the reads, so that the hook sees the values from the JSON and not the defaults.
  l.AfterRead();
  return l;
}

Category ReadCategory(const Json& j) {
  Category c;
  Read(j, "name", c.name);
  Read(j, "folderName", c.folderName);
  Read(j, "localizedName", c.localizedName);
  ReadEnum(j, "gameType", c.gameType);
  Read(j, "useMixedTypes", c.useMixedTypes);
  Read(j, "sortingIndex", c.sortingIndex);
  Read(j, "forceNoImage", c.forceNoImage);
  Read(j, "orderNumber", c.orderNumber);
  ReadArray(j, "Levels", c.Levels, ReadLevel);
  // By now each level has had its own AfterRead, inside ReadLevel; the category's hook comes after
  // those.
  c.AfterRead();
  return c;
}

// Unlike the level and category readers this one does not call AfterRead;
// LocalizationData::AfterRead does it for each group once the whole document is read.
SubCategory ReadSubCategory(const Json& j) {
  SubCategory s;
  Read(j, "iconName", s.iconName);
  Read(j, "name", s.name);
  Read(j, "localizedTitle", s.localizedTitle);
  Read(j, "subcategories", s.subcategories);
  Read(j, "sortingIndex", s.sortingIndex);
  return s;
}

// A painted texture: {"width", "height", "color"}; pictures of the settings are plain fills.
engine::TextureRef ReadFill(const Json& j) {
  if (!j.is_object()) return nullptr;
  int width = 0, height = 0;
  Read(j, "width", width);
  Read(j, "height", height);
  // A missing size stays 0 and is refused here like a negative one. The upper bound limits the
  // allocation below to 4096 x 4096 pixels.
  if (width < 1 || height < 1 || width > 4096 || height > 4096) return nullptr;
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  // contains() has to come first: `j` is const, and operator[] on a const object must not be given
  // a missing key. A missing or unreadable colour falls back to a default Color.
  const engine::Color color = j.contains("color") ? ReadColor(j["color"], engine::Color{}) : engine::Color{};
  std::vector<engine::Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
  texture->SetPixels(pixels);
  texture->Apply();
  return texture;
}

// Only the pixel at (0, 0) is sampled, so a texture with several colours would be written, and
// later read back, as a plain fill of that one colour.
Json FillJson(const engine::Texture2D& texture) {
  return Json{{"width", texture.width()}, {"height", texture.height()}, {"color", ColorText(texture.GetPixel(0, 0))}};
}

// The plain fields of the settings, listed once for reading and writing.
template <class S, class F>
void VisitPlainFields(S& s, F&& f) {
  // Each key is the JSON name and must keep its spelling, or stored settings lose that value on
  // reading. S is const when writing and mutable when reading. A new field added here is covered
  // in both directions, provided a Read overload exists for its type.
  f("defaultWinReward", s.defaultWinReward); f("solveTaskCost", s.solveTaskCost); f("startCoins", s.startCoins);
  f("fullLettersCount", s.fullLettersCount); f("isThirdRowRequired", s.isThirdRowRequired);
  f("addSecondLineAfterXLetters", s.addSecondLineAfterXLetters); f("disableCharacters", s.disableCharacters);
  f("disableFireworks", s.disableFireworks); f("disablePictureMoveInWithHand", s.disablePictureMoveInWithHand);
  f("simplifiedWinPopup", s.simplifiedWinPopup); f("withoutWinPopup", s.withoutWinPopup);
  f("enableSubcategories", s.enableSubcategories); f("imageDescriptionButton", s.imageDescriptionButton);
  f("debugButton", s.debugButton); f("aboutButton", s.aboutButton); f("rightToLeftWords", s.rightToLeftWords);
  f("enableEducation", s.enableEducation); f("pixelateFirst", s.pixelateFirst); f("pixelateSecond", s.pixelateSecond);
  f("pixelateThird", s.pixelateThird); f("finalImage", s.finalImage); f("animationSpeed", s.animationSpeed);
  f("pixelateCost", s.pixelateCost); f("erasureCost", s.erasureCost); f("penFrequnecy", s.penFrequnecy);
  f("huskFrequnecy", s.huskFrequnecy); f("gridSize", s.gridSize); f("aimSpeed", s.aimSpeed);
  f("disableAiming", s.disableAiming); f("plankCost", s.plankCost); f("firstBet", s.firstBet);
  f("secondBet", s.secondBet); f("thirdBet", s.thirdBet); f("fourthBet", s.fourthBet); f("useBets", s.useBets);
  f("deductCoinsWhenWrong", s.deductCoinsWhenWrong); f("enableLevelLocking", s.enableLevelLocking);
  f("unlockedAtStart", s.unlockedAtStart); f("mustBeAvailableAtLeast", s.mustBeAvailableAtLeast);
  f("enableSubcategoryLocking", s.enableSubcategoryLocking);
  f("unlockedSubCategoriesAtStart", s.unlockedSubCategoriesAtStart);
  f("subCategoriesMustBeAvailableAtLeast", s.subCategoriesMustBeAvailableAtLeast);
  f("isMoreGamesEnabled", s.isMoreGamesEnabled); f("sharing", s.sharing); f("useSimpleMenu", s.useSimpleMenu);
  f("GDPRconsent", s.GDPRconsent); f("consentOnStart", s.consentOnStart); f("gdprButton", s.gdprButton);
  f("googlePlaySaves", s.googlePlaySaves); f("instaLoginGpGames", s.instaLoginGpGames); f("policyLink", s.policyLink);
}

}  // namespace

LocalizationData::LocalizationData() : randomLetters(kRandomLetters.begin(), kRandomLetters.end()) {
  for (int i = 0; i < kLocalizationItemTypeCount; ++i) {
    const auto key = static_cast<LocalizationItemType>(i);
    // A key without a default text has no entry, so it reads as undefined.
    if (const auto text = DefaultText(key)) gameItems.push_back({key, std::string(*text)});
  }
}

void LocalizationData::AfterRead() {
  // Categories are not visited here because ReadCategory already ran their hook.
  for (SubCategory& group : subCategories) group.AfterRead();
}

std::shared_ptr<LocalizationData> LocalizationData::FromJson(std::string_view text) {
  const Json j = Parse(text);
  if (!j.is_object()) return nullptr;
  auto data = std::make_shared<LocalizationData>();
  ReadArray(j, "tasksData", data->tasksData, ReadCategory);
  // When the JSON holds this array, the default texts filled in by the constructor are all
  // discarded, so a key it leaves out has no entry at all.
  ReadArray(j, "gameItems", data->gameItems, [](const Json& e) {
    LocalizationItem item;
    ReadEnum(e, "key", item.key);
    Read(e, "value", item.value);
    return item;
  });
  ReadArray(j, "subCategories", data->subCategories, ReadSubCategory);
  // An empty string counts as given and leaves no letters; a missing key or another type keeps the
  // default ones.
  if (auto it = j.find("randomLetters"); it != j.end() && it->is_string()) {
    const std::string letters = it->get<std::string>();
    data->randomLetters.assign(letters.begin(), letters.end());
  }
  // Stays after the reading of "subCategories", since it walks the groups read there.
  data->AfterRead();
  return data;
}

std::string GameSettings::ToString() const {
  Json j = Json::object();
  // The ordered JSON type keeps insertion order, so the output lists the plain fields in the order
  // VisitPlainFields names them.
  VisitPlainFields(*this, [&](const char* key, const auto& value) { j[key] = value; });
  // Unset pictures are left out instead of written as null, so on reading back their key is simply
  // missing.
  if (pen) j["pen"] = FillJson(*pen);
  if (backgroundIfWithoutImage && backgroundIfWithoutImage->texture())
    j["backgroundIfWithoutImage"] = FillJson(*backgroundIfWithoutImage->texture());
  j["colors"] = Json::array();
  for (const ThemeColor& c : colors) j["colors"].push_back({{"key", NameOf(c.key)}, {"color", ColorText(c.color)}});
  j["levelColors"] = Json::array();
  for (const engine::Color& c : levelColors) j["levelColors"].push_back(ColorText(c));
  return j.dump(2);
}

std::shared_ptr<GameSettings> GameSettings::FromJson(std::string_view text) {
  const Json j = Parse(text);
  if (!j.is_object()) return nullptr;
  auto s = std::make_shared<GameSettings>();
  VisitPlainFields(*s, [&](const char* key, auto& value) { Read(j, key, value); });
  // A present but unusable "pen" sets the pen to null, whereas an unusable background below leaves
  // the default sprite in place. The background sprite covers the whole fill, with its pivot at
  // the centre.
  if (j.contains("pen")) s->pen = ReadFill(j["pen"]);
  if (j.contains("backgroundIfWithoutImage"))
    if (auto fill = ReadFill(j["backgroundIfWithoutImage"]))
      s->backgroundIfWithoutImage = engine::Sprite::Create(fill, {0, 0, static_cast<float>(fill->width()), static_cast<float>(fill->height())}, {0.5f, 0.5f});
  ReadArray(j, "colors", s->colors, [](const Json& e) {
    ThemeColor c;
    ReadEnum(e, "key", c.key);
    if (e.contains("color")) c.color = ReadColor(e["color"], c.color);
    return c;
  });
  if (auto it = j.find("levelColors"); it != j.end() && it->is_array()) {
    // An unreadable entry still takes a slot, as a default Color, so later colours keep their
    // positions: three entries with a bad second one add three colours.
    for (const auto& e : *it) s->levelColors.push_back(ReadColor(e, engine::Color{}));
  }
  return s;
}

LocalizedLoadingSteps::LocalizedLoadingSteps() {
  using T = LoadingStepType;
  // Each row holds the step type, the text for loading and the text for failure.
  // getByTypeAndLanguage compares types and takes the first match, so row order is free, but a
  // second row of the same type would never be returned.
  localizedLoadingSteps = {
      {T::settings, "Loading Settings...", "Something went wrong while loading game settings. Please try again later!"},
      {T::resources, "Loading Your Quiz...", "Something went wrong while loading resources. Please try again later!"},
      {T::game_data, "Loading Game Data...", "Something went wrong while loading game data. Please try again later!"},
      {T::internet_connection, "Establishing Internet Connection...", "Please check your internet connection and press Reload!"},
      {T::host_connection, "Establishing Host Connection...",
       "Something went wrong while establishing connection with the game host. Please try again later!"},
  };
}

// Starts with one default entry, which lookups can match by its default filename until
// "localizations" in the JSON replaces the list.
LoadingSettings::LoadingSettings() : localizations(1) {}

// Compares `language` exactly with the entry's filename, not its name, and returns the first
// match. The pointer refers into `localizations`, so it must not be kept across a change of that
// vector.
const Localization* LoadingSettings::Find(const std::string& language) const {
  for (const Localization& entry : localizations)
    if (entry.filename == language) return &entry;
  return nullptr;
}

// An unknown language and a missing step both give a default-built record; no other language is
// tried.
LoadingStepData LoadingSettings::getByTypeAndLanguage(LoadingStepType type, const std::string& language) const {
  if (const auto* entry = Find(language))
    for (const LoadingStepData& data : entry->messages.localizedLoadingSteps)
      if (data.type == type) return data;
  return {};
}

// Generates the getters that differ only in the message field they return. An unknown language
// gives an empty string, which a caller can't tell from a message that is itself empty.
#define QUIZ_LOADING_TEXT(getter, field)                                  \
  std::string LoadingSettings::getter(const std::string& language) const { \
    const auto* entry = Find(language);                                    \
    return entry ? entry->messages.field : std::string();                  \
  }
QUIZ_LOADING_TEXT(getDefaultLoadingBarMessage, defaultLoadingBarMessage)
QUIZ_LOADING_TEXT(getStartingMessage, startingMessage)
QUIZ_LOADING_TEXT(getErrorPopupTitle, errorPopupTitle)
QUIZ_LOADING_TEXT(getErrorPopupReload, errorPopupReload)
QUIZ_LOADING_TEXT(getErrorPopupQuit, errorPopupQuit)
QUIZ_LOADING_TEXT(getFileNotFoundMessage, fileNotFoundMessage)
QUIZ_LOADING_TEXT(getUnknownErrorMessage, unknownErrorMessage)
#undef QUIZ_LOADING_TEXT

std::shared_ptr<LoadingSettings> LoadingSettings::FromJson(std::string_view text) {
  const Json j = Parse(text);
  if (!j.is_object()) return nullptr;
  auto s = std::make_shared<LoadingSettings>();
  // An empty array removes the default entry too, after which every language lookup finds nothing.
  ReadArray(j, "localizations", s->localizations, [](const Json& e) {
    Localization entry;
    Read(e, "name", entry.name);
    Read(e, "filename", entry.filename);
    // Without a "messages" object the entry keeps its default messages.
    if (auto m = e.find("messages"); m != e.end() && m->is_object()) {
      auto& msg = entry.messages;
      Read(*m, "defaultLoadingBarMessage", msg.defaultLoadingBarMessage);
      Read(*m, "startingMessage", msg.startingMessage);
      Read(*m, "fileNotFoundMessage", msg.fileNotFoundMessage);
      Read(*m, "unknownErrorMessage", msg.unknownErrorMessage);
      Read(*m, "errorPopupTitle", msg.errorPopupTitle);
      Read(*m, "errorPopupReload", msg.errorPopupReload);
      Read(*m, "errorPopupQuit", msg.errorPopupQuit);
      // Steps are replaced as a list, not merged by type: an entry that gives one step here ends
      // up with that step alone.
      ReadArray(*m, "localizedLoadingSteps", msg.localizedLoadingSteps, [](const Json& d) {
        LoadingStepData data;
        ReadEnum(d, "type", data.type);
        Read(d, "loadingMessage", data.loadingMessage);
        Read(d, "errorMessage", data.errorMessage);
        return data;
      });
    }
    return entry;
  });
  Read(j, "isContentStoredOnWebServer", s->isContentStoredOnWebServer);
  Read(j, "httpStorageUrl", s->httpStorageUrl);
  Read(j, "checkInternetConnectionUrl", s->checkInternetConnectionUrl);
  Read(j, "checkHostConnectionFile", s->checkHostConnectionFile);
  Read(j, "remoteImagesExtension", s->remoteImagesExtension);
  return s;
}

}  // namespace PictureQuiz
