#pragma once
// The quiz's progress file, "saves.json" in the app's data folder: the coin balance and each
// played category's progress. Held in memory; Save rewrites the whole file at once (a temporary
// file renamed over it), so a crash mid-save leaves the old file whole.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "quiz/content/records.hpp"

namespace PictureQuiz {

inline constexpr std::string_view kSavesFileName = "saves.json";

struct DataToSave {
  DataToSave() = default;
  explicit DataToSave(int coins) : coinsCount(coins), ads(true) {}
  int coinsCount = 0;
  bool ads = false;
  std::vector<LevelInfo> levelsInfo;

  std::string ToJson() const;
  // None for a text that is not such a record.
  static std::optional<DataToSave> FromJson(std::string_view text);
};

class SaveManager {
 public:
  // Reads the file at once; the encoding and start coins come from the quiz settings.
  SaveManager(bool debugButton, int startCoins);

  DataToSave saveData;
  std::filesystem::path path;

  void Save();
  void SetDirectoryState(LevelInfo info);
  LevelInfo GetDirectoryState(const std::string& dirName) const;
  void SetCoinsData(int coins) { saveData.coinsCount = coins; }
  int GetCoins() const { return saveData.coinsCount; }
  void SetAds(bool value) { saveData.ads = value; }
  bool GetAds() const { return saveData.ads; }
  void ResetLetters();
  std::vector<std::string> GetUnlockedDirectories() const;
  bool IsCategorySaved(const std::string& name) const;
  static bool Check(const std::filesystem::path& file);

  DataToSave LoadDataFromJson();
  // The JSON text of hex-encoded UTF-8, or none for an odd length or a pair that is not hex.
  static std::optional<std::string> DecryptJson(std::string_view raw);
  static std::string EncryptJson(std::string_view json);
  void SaveDataToJson();

 private:
  bool debugButton_;
  int startCoins_;
};

}  // namespace PictureQuiz
