/*
 * Keeps the player's coins, ad flag and per-directory progress in memory and stores them as JSON,
 * either plain or written as hex digits. The constructor loads the file, the other methods read or
 * change `saveData`, and nothing reaches the disk again until Save is called. Loading prefers
 * falling back to a fresh state with the starting coins over failing, while a failed save throws.
 */
#include "quiz/content/save_manager.hpp"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"

namespace PictureQuiz {
namespace {

using Json = nlohmann::ordered_json;

// A missing key or a value of another type reads as 0. A number stored as 3.0 is not an integer to
// the JSON library, so it reads as 0 too.
int IntOf(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}
bool BoolOf(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}
std::string TextOf(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Missing or mistyped fields fall back to 0, false or empty text, so a save without some of the
// keys still loads. Array elements of the wrong type are dropped one by one, without rejecting the
// entry.
LevelInfo ReadEntry(const Json& j) {
  LevelInfo info;
  info.directoryName = TextOf(j, "directoryName");
  info.currentLevel = IntOf(j, "currentLevel");
  info.lettersOppened = IntOf(j, "lettersOppened");
  info.isLettersRemoved = BoolOf(j, "isLettersRemoved");
  info.openedPictures = IntOf(j, "openedPictures");
  if (auto it = j.find("openedPlanks"); it != j.end() && it->is_array())
    for (const auto& e : *it)
      if (e.is_number_integer()) info.openedPlanks.push_back(e.get<int>());
  info.maskPath = TextOf(j, "maskPath");
  info.chanseUsed = BoolOf(j, "chanseUsed");
  info.levelBet = IntOf(j, "levelBet");
  if (auto it = j.find("failedLevels"); it != j.end() && it->is_array())
    for (const auto& e : *it)
      if (e.is_object()) info.failedLevels.push_back({IntOf(e, "orderNumber"), IntOf(e, "coins")});
  return info;
}

// The keys must match those in ReadEntry letter for letter, since a mismatch would silently load
// as a default.
Json WriteEntry(const LevelInfo& info) {
  // Starting from an explicit array makes an empty list come out as [] instead of null.
  Json failed = Json::array();
  for (const FailedLevel& f : info.failedLevels) failed.push_back({{"orderNumber", f.orderNumber}, {"coins", f.coins}});
  return {{"directoryName", info.directoryName}, {"currentLevel", info.currentLevel},
          {"lettersOppened", info.lettersOppened}, {"isLettersRemoved", info.isLettersRemoved},
          {"openedPictures", info.openedPictures}, {"openedPlanks", info.openedPlanks},
          {"maskPath", info.maskPath},            {"chanseUsed", info.chanseUsed},
          {"levelBet", info.levelBet},            {"failedLevels", failed}};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Nullopt means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps the bytes free of line-end conversion.
std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteAll(const std::filesystem::path& file, const std::string& text) {
  return engine::ReplaceFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

std::string DataToSave::ToJson() const {
  Json levels = Json::array();
  for (const LevelInfo& info : levelsInfo) levels.push_back(WriteEntry(info));
  return Json{{"coinsCount", coinsCount}, {"ads", ads}, {"levelsInfo", levels}}.dump(4);
}

// Parsing runs with exceptions off, so malformed or empty text yields a discarded value that fails
// the object test. An object without the expected keys is accepted: {} loads as 0 coins, not as
// the starting amount.
std::optional<DataToSave> DataToSave::FromJson(std::string_view text) {
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  DataToSave data;
  data.coinsCount = IntOf(j, "coinsCount");
  data.ads = BoolOf(j, "ads");
  if (auto it = j.find("levelsInfo"); it != j.end() && it->is_array())
    for (const auto& e : *it)
      if (e.is_object()) data.levelsInfo.push_back(ReadEntry(e));
  return data;
}

SaveManager::SaveManager(bool debugButton, int startCoins) : debugButton_(debugButton), startCoins_(startCoins) {
  // The path has to be set before loading, which reads it.
  path = engine::run().folders().data / kSavesFileName;
  saveData = LoadDataFromJson();
}

// The error_code overload turns a file system error into false instead of an exception.
bool SaveManager::Check(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// Turns each pair of hex digits, high digit first, into one byte: 7B7D becomes {}. An odd length
// or a single foreign character, such as a line break, rejects the whole text.
std::optional<std::string> SaveManager::DecryptJson(std::string_view raw) {
  if (raw.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(raw.size() / 2);
  for (std::size_t i = 0; i < raw.size(); i += 2) {
    const int high = HexDigit(raw[i]), low = HexDigit(raw[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

std::string SaveManager::EncryptJson(std::string_view json) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(json.size() * 2);
  // Reading the bytes as unsigned keeps the shift within 0 to 15 for bytes above 127; a negative
  // char would index outside the digit table.
  for (unsigned char c : json) {
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
  return out;
}

// A missing or unreadable file, or one whose content cannot be parsed, gives the fresh state.
DataToSave SaveManager::LoadDataFromJson() {
  const DataToSave fresh(startCoins_);
  if (!Check(path)) return fresh;
  const auto text = ReadAll(path);
  if (!text) return fresh;
  auto fromHex = [](std::string_view raw) -> std::optional<DataToSave> {
    const auto json = DecryptJson(raw);
    return json ? DataToSave::FromJson(*json) : std::nullopt;
  };
  if (debugButton_) {
    // Plain text is tried first here, then hex, so a save written in either form opens in debug
    // mode. The file is not rewritten.
    if (auto plain = DataToSave::FromJson(*text)) return *plain;
    return fromHex(*text).value_or(fresh);
  }
  // A plain save cannot pass as hex, because its opening brace is not a hex digit.
  if (auto hex = fromHex(*text)) return *hex;
  // A plain file met with the hex encoding on becomes a hex file, read once more.
  if (!WriteAll(path, EncryptJson(*text))) return fresh;
  const auto again = ReadAll(path);
  if (!again) return fresh;
  return fromHex(*again).value_or(fresh);
}

void SaveManager::SaveDataToJson() {
  const std::string json = saveData.ToJson();
  if (!WriteAll(path, debugButton_ ? json : EncryptJson(json)))
    throw std::runtime_error("cannot write " + path.string());
}

void SaveManager::Save() { SaveDataToJson(); }

// Replaces the entries of that name and puts the new one last, so the list runs from the least to
// the most recently set. The erase must come before the move, as its predicate still reads `info`.
void SaveManager::SetDirectoryState(LevelInfo info) {
  std::erase_if(saveData.levelsInfo, [&](const LevelInfo& e) { return e.directoryName == info.directoryName; });
  saveData.levelsInfo.push_back(std::move(info));
}

// Returns a copy. Changes to it, or to the made-up entry for an unknown name, count only once
// passed to SetDirectoryState.
LevelInfo SaveManager::GetDirectoryState(const std::string& dirName) const {
  for (const LevelInfo& e : saveData.levelsInfo)
    if (e.directoryName == dirName) return e;
  return LevelInfo::MadeUp(dirName);
}

void SaveManager::ResetLetters() {
  for (LevelInfo& e : saveData.levelsInfo) e.lettersOppened = 0;
}

std::vector<std::string> SaveManager::GetUnlockedDirectories() const {
  std::vector<std::string> names;
  for (const LevelInfo& e : saveData.levelsInfo) names.push_back(e.directoryName);
  return names;
}

bool SaveManager::IsCategorySaved(const std::string& name) const {
  for (const LevelInfo& e : saveData.levelsInfo)
    if (e.directoryName == name) return true;
  return false;
}

}  // namespace PictureQuiz
