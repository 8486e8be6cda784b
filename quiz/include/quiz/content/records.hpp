#pragma once
// The quiz's content records: categories of levels, their groups, and the saved progress of a
// category. Plain values, copied on assignment; the list rule (list_rule.hpp) fills the fields
// marked "filled".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "quiz/content/enums.hpp"

namespace PictureQuiz {

// What a resource path is built from (resources.hpp).
class IResource {
 public:
  virtual ~IResource() = default;
  virtual std::vector<std::string> Parents() const = 0;
  virtual std::string Name() const = 0;
  virtual GameMode GetGameType() const = 0;
};

struct FailedLevel {
  int orderNumber = 0;
  int coins = 0;
};

struct LevelInfo {
  std::string directoryName;
  int currentLevel = 0;
  int lettersOppened = 0;
  bool isLettersRemoved = false;
  int openedPictures = 0;
  std::vector<int> openedPlanks;
  std::string maskPath;
  bool chanseUsed = false;
  bool isNewRecord = false;  // never stored
  int levelBet = 0;
  std::vector<FailedLevel> failedLevels;

  // Never stored; created empty on first read.
  std::vector<std::string>& disclosedAnswers() { return disclosed_ ? *disclosed_ : disclosed_.emplace(); }
  void SetDisclosedAnswers(std::vector<std::string> answers) { disclosed_ = std::move(answers); }
  bool HasDisclosedAnswers() const { return disclosed_.has_value(); }

  void ResetHints();
  // The record of a category with no saved entry.
  static LevelInfo MadeUp(std::string directoryName);

 private:
  std::optional<std::vector<std::string>> disclosed_;
};

struct Level : IResource {
  Level() = default;
  explicit Level(int index) : index(index) {}

  int index = 0;
  GameMode gameType = GameMode::Default;
  std::string rightAnswer = "?";
  bool noImage = false;
  int cost = 0;    // older field, read as reward
  int reward = 0;  // 0: the settings' defaultWinReward
  std::string imageText;
  std::vector<std::string> wrongAnswers;
  std::string imageDescription;
  int number = 0;  // older field, read as index
  bool isComplete = false;                // filled
  std::vector<std::string> parents;      // filled

  AnswerType GetAnswerType() const { return wrongAnswers.size() > 2 ? AnswerType::Variants : AnswerType::Letters; }
  void AfterRead();
  bool IsNone() const { return index == 0; }

  std::vector<std::string> Parents() const override { return parents; }
  std::string Name() const override { return std::to_string(index); }
  GameMode GetGameType() const override { return gameType; }
};

// What the category list shows of a category or a group.
class ICategory {
 public:
  virtual ~ICategory() = default;
  virtual int Length() const = 0;
  virtual int CompletedLength() const = 0;
  virtual std::string LocalizedName() const = 0;
  virtual bool IsComplete() const = 0;
  virtual bool IsUnlocked() const = 0;
};

struct Category : IResource, ICategory {
  Category() = default;
  Category(std::string name, int levelCount, int index);

  std::string name;
  std::string folderName;
  std::string localizedName;
  GameMode gameType = GameMode::Default;
  bool useMixedTypes = false;
  int sortingIndex = 0;
  bool forceNoImage = false;
  int orderNumber = 0;  // older field, read as sortingIndex
  std::vector<Level> Levels;
  // Filled by the list rule.
  LevelInfo savedData;
  bool isUnlocked = false;
  bool isComplete = false;
  Level currentLevel;
  Level previousLevel;
  std::vector<std::string> parents;

  void AfterRead();
  bool IsNone() const { return sortingIndex == 0; }
  bool HasNoImage() const;
  const std::vector<Level>& LVLs() const { return Levels; }

  std::vector<std::string> Parents() const override { return parents; }
  std::string Name() const override { return folderName; }
  GameMode GetGameType() const override { return gameType; }
  int Length() const override { return static_cast<int>(Levels.size()); }
  int CompletedLength() const override;
  std::string LocalizedName() const override { return localizedName; }
  bool IsComplete() const override { return isComplete; }
  bool IsUnlocked() const override { return isUnlocked; }
};

struct SubCategory : IResource, ICategory {
  SubCategory() = default;
  SubCategory(int index, std::string name, std::vector<std::string> categoryNames);

  std::string iconName;
  std::string name;
  std::string localizedTitle;
  std::vector<std::string> subcategories;
  int sortingIndex = 0;
  // Filled by the list rule.
  std::vector<Category> categories;
  bool isUnlocked = false;
  bool isComplete = false;

  void AfterRead();

  std::vector<std::string> Parents() const override { return {}; }
  std::string Name() const override { return name; }
  GameMode GetGameType() const override { return GameMode::Default; }
  int Length() const override { return static_cast<int>(categories.size()); }
  int CompletedLength() const override;
  std::string LocalizedName() const override { return localizedTitle; }
  bool IsComplete() const override { return isComplete; }
  bool IsUnlocked() const override { return isUnlocked; }
};

struct LocalizationItem {
  LocalizationItemType key = LocalizationItemType::play_button;
  std::string value;
};

struct ThemeColor {
  ThemeColorEnum key = ThemeColorEnum::Primary;
  engine::Color color;
};

}  // namespace PictureQuiz
