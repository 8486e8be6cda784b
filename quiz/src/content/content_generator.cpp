/*
 * Builds the quiz data from fixed tables: settings as JSON, and pictures painted from the text
 * they stand for. LocalizationJson walks kGroups and lets CategoryJson and LevelJson write each
 * category and level, while PicturePaths walks the same tables to list the picture paths.
 * PicturePng turns such a path back into an answer through SpecOf, which asks LevelJson for it, so
 * texts and pictures agree. The tables are constant; the one shared state is the picture cache in
 * PicturePng, guarded by its mutex.
 */
#include "quiz/content/content_generator.hpp"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/media/image_conversion.hpp"
#include "engine/media/texture2d.hpp"
#include "quiz/content/assets.hpp"

namespace PictureQuiz::Content {
namespace {

using Json = nlohmann::ordered_json;

// The order matters: LoadingSettingsJson writes the entries in this order, and
// GameController::Initialize takes the first one while no quiz has been chosen. Each filename must
// also be a quiz in kWords, or LocalizationJson and FlagPng return nothing for it.
constexpr QuizEntry kEntries[] = {
    {"Dinosaurs", "english"},
    {"Universe", "universe"},
    {"Community heroes", "community"},
    {"Air defence", "airdefense"},
};

// Answers per quiz; the second holds two rows, the last goes without a picture.
struct QuizWords {
  std::string_view quiz;
  std::string_view words[8];
};
constexpr QuizWords kWords[] = {
    {"english", {"tyrannosaurus", "flying reptile of the past", "triceratops", "stegosaurus", "raptor", "diplodocus", "ankylosaurus", "fossil"}},
    {"universe", {"saturn", "international space station", "comet", "jupiter", "nebula", "galaxy", "meteor", "gravity"}},
    {"community", {"doctor", "police officer on patrol", "fireman", "teacher", "postman", "nurse", "farmer", "kindness"}},
    {"airdefense", {"fighter jet", "transport aircraft carrier", "helicopter", "radar", "drone", "missile", "parachute", "altitude"}},
};

// The numeric value is used: Answer adds it to the level as an offset into the words. Moving or
// inserting an enumerator changes the answers, and with them the pictures, of the kinds after it.
enum class Kind { Default, Pixel, Planks, Erasure, Four, Choice, Text, Mixed, Short };
// One kind of category. `kind` is the suffix of the category name that SpecOf parses back, `mode`
// is the game type written to the JSON, and `levels` is the highest level number, counted from 1.
struct CategoryRow {
  std::string_view kind;
  Kind type;
  std::string_view mode;
  int levels;
};
constexpr CategoryRow kCategories[] = {
    {"default", Kind::Default, "Default", 6}, {"pixel", Kind::Pixel, "Pixel", 4},
    {"planks", Kind::Planks, "Planks", 4},    {"erasure", Kind::Erasure, "Erasure", 3},
    {"four", Kind::Four, "FourImages", 3},    {"choice", Kind::Choice, "Default", 4},
    {"text", Kind::Text, "Default", 3},       {"mixed", Kind::Mixed, "Default", 5},
    {"short", Kind::Short, "Default", 3},
};
// One group of categories. `kinds` does not own its strings' array: it stays valid because the
// rows are initialised in place at namespace scope, so a row built inside a function must not be
// returned. The order of `kinds` becomes the sorting index, and each kind needs a row in
// kCategories, since the result of RowOf is dereferenced unchecked.
struct GroupRow {
  std::string_view suffix;
  std::string_view title;
  std::initializer_list<std::string_view> kinds;
};
const GroupRow kGroups[] = {
    {"pictures", "Pictures", {"default", "pixel", "planks", "erasure", "four"}},
    {"words", "Words", {"choice", "text"}},
    {"more", "More", {"mixed", "short"}},
};
// Indexed by level - 1, so it needs at least as many entries as the "mixed" row has levels, which
// is five now.
constexpr std::string_view kMixedModes[] = {"Default", "Pixel", "Planks", "Erasure", "Default"};
constexpr int kLevelSide = 480, kErasureSide = 960, kFourSide = 180, kLargeFourSide = 240, kIconSide = 256;

std::string Name(std::string_view quiz, std::string_view suffix) { return std::string(quiz) + "_" + std::string(suffix); }

// Returns a pointer into the static table, valid for the whole run, or null for an unknown quiz.
// Callers take null as "no such quiz".
const QuizWords* WordsOf(std::string_view quiz) {
  for (const auto& w : kWords)
    if (w.quiz == quiz) return &w;
  return nullptr;
}

// Shifts the word list by the kind, so that categories start at different words. Modulo 7 keeps
// the index in 0 to 6, and the eighth word is never chosen here. For Text (offset 6) level 1 gives
// index 6, and level 2 gives (1 + 6) % 7 = 0, the first word again.
std::string Answer(const QuizWords& words, const CategoryRow& row, int level) {
  const int offset = static_cast<int>(row.type);
  return std::string(words.words[static_cast<std::size_t>((level - 1 + offset) % 7)]);
}

// Writes one level. SpecOf reads "rightAnswer" back from this result, so a change to the answer
// here also changes the picture that is painted. `level` starts at 1.
Json LevelJson(const QuizWords& words, const CategoryRow& row, int level) {
  Json j;
  // The default category keeps the older field names once: "number" for index, "cost" for reward.
  if (row.type == Kind::Default && level == 2) j["number"] = level;
  else j["index"] = level;
  // Level 3 of the default category takes the long answer at index 1 instead of the word Answer
  // would give, so a text that needs two rows turns up at a known level.
  j["rightAnswer"] = row.type == Kind::Default && level == 3 ? std::string(words.words[1]) : Answer(words, row, level);
  if (row.type == Kind::Default && level == 1) j["reward"] = 0;
  else if (row.type == Kind::Default && level == 2) j["cost"] = 100;
  else j["reward"] = level % 2 == 0 ? 100 : 0;
  if (row.type == Kind::Mixed) j["gameType"] = std::string(kMixedModes[static_cast<std::size_t>(level - 1)]);
  // Level 5 of the mixed category has "Default" as its mode like level 1, and it is the wrong
  // answers that set it apart as a level with choices.
  if (row.type == Kind::Choice || (row.type == Kind::Mixed && level == 5)) {
    j["wrongAnswers"] = {std::string(words.words[7]), std::string(words.words[5]), std::string(words.words[6])};
  } else {
    // An explicit empty array keeps the field present with the same type on levels without
    // choices.
    j["wrongAnswers"] = Json::array();
  }
  if (row.type == Kind::Short && level == 2) j["noImage"] = true;
  j["imageText"] = row.type == Kind::Text ? "What is it: " + Answer(words, row, level) + "?" : "";
  j["imageDescription"] = "A picture of " + Answer(words, row, level);
  return j;
}

// Writes one category with its levels. `sortingIndex` is the place within the group, not within
// the quiz: LocalizationJson starts again at 1 for each group.
Json CategoryJson(std::string_view quiz, const QuizWords& words, const CategoryRow& row, int sortingIndex) {
  Json j;
  // The name is quiz, underscore, kind, such as "english_pixel". SpecOf splits it at the last
  // underscore, so a kind must not contain one.
  j["name"] = Name(quiz, row.kind);
  j["localizedName"] = std::string(row.kind) == "default" ? std::string("Everyday pictures") : std::string(row.kind);
  j["gameType"] = std::string(row.mode);
  if (row.type == Kind::Mixed) j["useMixedTypes"] = true;
  if (row.type == Kind::Text) j["forceNoImage"] = true;
  // One category keeps the older "orderNumber" for its place.
  if (row.type == Kind::Short) j["orderNumber"] = sortingIndex;
  else j["sortingIndex"] = sortingIndex;
  j["Levels"] = Json::array();
  for (int level = 1; level <= row.levels; ++level) j["Levels"].push_back(LevelJson(words, row, level));
  return j;
}

// Finds the row by its suffix, or null. SpecOf tests for null because its input is a path from
// outside; the loops over kGroups do not, because their kinds come from the tables above.
const CategoryRow* RowOf(std::string_view kind) {
  for (const auto& row : kCategories)
    if (row.kind == kind) return &row;
  return nullptr;
}

// Components are expected in 0 to 1. 0.13, 0.47 and 0.95 become 33, 120 and 242 after rounding, so
// with full alpha the text is "#2178F2FF".
std::string ColorText(float r, float g, float b, float a = 1) {
  // One '#', eight hex digits and the closing zero make exactly 10 characters. A component above 1
  // would need more digits, and snprintf would cut off the end.
  char text[10];
  auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return text;
}

// A picture made from its text: a colour from the text's hash and a band per letter, so every
// answer has its own picture and the same answer always the same one.
std::vector<std::uint8_t> Paint(const std::string& text, int side) {
  // This is the 32-bit FNV-1a hash: xor the byte in, then multiply. It must stay unsigned, where
  // overflow wraps by definition, and being free of any seed it gives the same colour on each run.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  engine::Texture2D texture(side, side, engine::TextureFormat::RGB24, false);
  auto raw = texture.GetRawTextureData();
  const int bands = std::max<int>(1, static_cast<int>(text.size()));
  for (int y = 0; y < side; ++y) {
    // Scales the row to a band. With seven characters and a side of 480, row 479 gives 479 * 7 /
    // 480 = 6, so the last row still falls in the last band.
    const int band = y * bands / side;
    const unsigned char letter = static_cast<unsigned char>(text[static_cast<std::size_t>(band) % text.size()]);
    for (int x = 0; x < side; ++x) {
      // Three bytes per pixel, rows one after another, matching the RGB24 format. The product is
      // taken in size_t.
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 3;
      // The casts keep the low eight bits, so sums above 255 wrap around. Red and blue change with
      // the letter of the band, while green runs from left to right, adding 0 up to 254 at a side
      // of 480.
      raw[at] = static_cast<std::uint8_t>((hash >> 16) + letter * 3);
      raw[at + 1] = static_cast<std::uint8_t>((hash >> 8) + x * 255 / side);
      raw[at + 2] = static_cast<std::uint8_t>(hash + letter * 7);
    }
  }
  return engine::EncodeToPNG(texture);
}

struct PictureSpec {
  std::string text;
  int side = 0;
};

// What the picture at `segments` shows and its size; none when there is no such picture.
std::optional<PictureSpec> SpecOf(const std::vector<std::string>& segments) {
  // Icons are told by the last segment before any name is parsed, because a group icon has no
  // category to look up.
  if (segments.size() == 2 && segments[1] == "icon") return PictureSpec{segments[0], kIconSide};
  if (segments.size() == 3 && segments[2] == "icon") return PictureSpec{segments[1], kIconSide};
  if (segments.size() != 3) return std::nullopt;
  const std::string& category = segments[1];
  const auto cut = category.rfind('_');
  if (cut == std::string::npos) return std::nullopt;
  const std::string quiz = category.substr(0, cut);
  const CategoryRow* row = RowOf(category.substr(cut + 1));
  const QuizWords* words = WordsOf(quiz);
  if (!row || !words) return std::nullopt;
  std::string name = segments[2];
  // A plain number means the first picture. Only the four-image kind has names with an underscore,
  // and those count from 2 to 4, so "1_1" is turned down rather than becoming a second name for
  // "1".
  int part = 1;
  if (const auto under = name.find('_'); under != std::string::npos) {
    if (row->type != Kind::Four) return std::nullopt;
    part = std::atoi(name.c_str() + under + 1);
    name = name.substr(0, under);
    if (part < 2 || part > 4) return std::nullopt;
  }
  if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int level = std::atoi(name.c_str());
  // Level 2 of the short category is marked "noImage" in LevelJson, so it has no picture here, and
  // PicturePaths skips it too. The three places must change together.
  if (level < 1 || level > row->levels || (row->type == Kind::Short && level == 2)) return std::nullopt;
  // Goes through LevelJson rather than Answer so that the long answer of default level 3 is
  // honoured as well.
  const std::string answer = LevelJson(*words, *row, level)["rightAnswer"];
  int side = kLevelSide;
  if (row->type == Kind::Erasure) side = level == 2 ? kLevelSide : kErasureSide;
  if (row->type == Kind::Four) side = level == 1 ? kLargeFourSide : kFourSide;
  // The part number goes into the painted text, so the four pictures of one level differ although
  // they share an answer.
  return PictureSpec{answer + "#" + std::to_string(part), side};
}

std::string GroupName(std::string_view quiz, const GroupRow& group) { return Name(quiz, group.suffix); }

}  // namespace

std::span<const QuizEntry> Entries() { return kEntries; }

std::string GameSettingsJson() {
  Json j;
  j["useBets"] = true;
  j["sharing"] = true;
  j["GDPRconsent"] = false;
  j["pen"] = {{"width", 50}, {"height", 50}, {"color", "#FFFFFFFF"}};
  j["backgroundIfWithoutImage"] = {{"width", kLevelSide}, {"height", kLevelSide}, {"color", "#3C4B64FF"}};
  constexpr std::string_view keys[] = {"Primary", "Secondary", "DarkText", "Neutral", "LightText",
                                       "Normal",  "Positive",  "Light",    "Negative", "Decorative"};
  constexpr float shades[][3] = {{0.13f, 0.47f, 0.95f}, {0.98f, 0.75f, 0.18f}, {0.1f, 0.1f, 0.15f}, {0.6f, 0.6f, 0.65f},
                                 {1, 1, 1},             {0.3f, 0.55f, 0.9f},  {0.2f, 0.8f, 0.35f}, {0.95f, 0.95f, 0.98f},
                                 {0.9f, 0.25f, 0.25f},  {0.65f, 0.35f, 0.85f}};
  j["colors"] = Json::array();
  // Keys and shades are paired by position, and the loop runs over the keys, so `shades` needs a
  // row for each key.
  for (std::size_t i = 0; i < std::size(keys); ++i)
    j["colors"].push_back({{"key", std::string(keys[i])}, {"color", ColorText(shades[i][0], shades[i][1], shades[i][2])}});
  j["levelColors"] = {ColorText(0.95f, 0.45f, 0.3f), ColorText(0.3f, 0.7f, 0.95f), ColorText(0.55f, 0.85f, 0.4f),
                      ColorText(0.9f, 0.8f, 0.3f), ColorText(0.7f, 0.5f, 0.9f)};
  return j.dump(2);
}

std::string LoadingSettingsJson(const std::string& host, bool onHost, const std::string& probe) {
  Json j;
  j["localizations"] = Json::array();
  // Order is kept from kEntries; the "filename" is what GameController later compares with the
  // stored language.
  for (const QuizEntry& e : kEntries) j["localizations"].push_back({{"name", std::string(e.name)}, {"filename", std::string(e.filename)}});
  j["isContentStoredOnWebServer"] = onHost;
  j["httpStorageUrl"] = host;
  j["checkInternetConnectionUrl"] = probe;
  j["checkHostConnectionFile"] = "index.html";
  j["remoteImagesExtension"] = "png";
  return j.dump(2);
}

// Returns none for an unknown quiz. Each kind goes out twice, as a full category in "tasksData"
// and by name in the "subcategories" of its group, and both names come from Name, so they match.
std::optional<std::string> LocalizationJson(std::string_view quiz) {
  const QuizWords* words = WordsOf(quiz);
  if (!words) return std::nullopt;
  Json j;
  j["tasksData"] = Json::array();
  j["subCategories"] = Json::array();
  int groupIndex = 1;
  for (const GroupRow& group : kGroups) {
    Json names = Json::array();
    int index = 1;
    for (std::string_view kind : group.kinds) {
      j["tasksData"].push_back(CategoryJson(quiz, *words, *RowOf(kind), index++));
      names.push_back(Name(quiz, kind));
    }
    j["subCategories"].push_back({{"name", GroupName(quiz, group)}, {"localizedTitle", std::string(group.title)},
                                  {"subcategories", names}, {"sortingIndex", groupIndex++}});
  }
  // Every interface text; the first of a key wins, so the quiz's own category prompt stands
  // before the default one.
  Json items = Json::array();
  items.push_back({{"key", "select_category"}, {"value", "Select a category of " + std::string(quiz)}});
  for (int i = 0; i < kLocalizationItemTypeCount; ++i) {
    const auto key = static_cast<LocalizationItemType>(i);
    const std::string name(NameOf(key));
    // Keys without a default text get this template, which refers to another key by placeholder.
    items.push_back({{"key", name}, {"value", std::string(DefaultText(key).value_or("Share: {{sharing_title}}"))}});
  }
  j["gameItems"] = items;
  j["randomLetters"] = "ybkwtrjvucqizxlp";
  return j.dump(2);
}

// The quiz is checked here because the "flag" branch of PicturePng accepts any name.
std::optional<std::vector<std::uint8_t>> FlagPng(std::string_view quiz) {
  if (!WordsOf(quiz)) return std::nullopt;
  return PicturePng({"flag", std::string(quiz), "icon"});
}

// Paints on first request and answers from the cache afterwards. Unknown paths return before the
// cache is touched, so they are not stored. Entries are never dropped.
std::optional<std::vector<std::uint8_t>> PicturePng(const std::vector<std::string>& segments) {
  static std::mutex lock;
  static std::map<std::vector<std::string>, std::vector<std::uint8_t>> made;
  std::optional<PictureSpec> spec = segments.size() == 3 && segments[0] == "flag" ? PictureSpec{segments[1], kIconSide} : SpecOf(segments);
  if (!spec) return std::nullopt;
  // The lock is held while painting, so two threads that ask for the same new picture paint it
  // once; requests for other pictures wait meanwhile. The caller gets a copy, made before the lock
  // is released.
  std::lock_guard guard(lock);
  auto it = made.find(segments);
  if (it == made.end()) it = made.emplace(segments, Paint(spec->text, spec->side)).first;
  return it->second;
}

// Lists the icon and level paths in table order: 12 icons and 43 level pictures per quiz, 220
// paths for the four quizzes. Flags are not listed, though PicturePng serves them.
std::vector<std::vector<std::string>> PicturePaths() {
  std::vector<std::vector<std::string>> paths;
  for (const QuizEntry& entry : kEntries) {
    for (const GroupRow& group : kGroups) {
      const std::string groupName = GroupName(entry.filename, group);
      paths.push_back({groupName, "icon"});
      for (std::string_view kind : group.kinds) {
        const CategoryRow& row = *RowOf(kind);
        const std::string category = Name(entry.filename, kind);
        paths.push_back({groupName, category, "icon"});
        for (int level = 1; level <= row.levels; ++level) {
          if (row.type == Kind::Short && level == 2) continue;
          paths.push_back({groupName, category, std::to_string(level)});
          // The first of the four pictures is the plain number pushed above, so the parts start at
          // 2, as SpecOf expects.
          if (row.type == Kind::Four)
            for (int part = 2; part <= 4; ++part) paths.push_back({groupName, category, std::to_string(level) + "_" + std::to_string(part)});
        }
      }
    }
  }
  return paths;
}

}  // namespace PictureQuiz::Content
