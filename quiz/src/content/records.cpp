/*
 * Completes and summarises the quiz's records. The AfterRead methods copy alternative fields from
 * the data into the ones used elsewhere, so they must run before those are read; other methods
 * count solved items or reset progress.
 */
#include "quiz/content/records.hpp"

#include <algorithm>

namespace PictureQuiz {

void LevelInfo::ResetHints() {
  // Only the state of the level being played is cleared; directoryName and currentLevel stay.
  levelBet = lettersOppened = openedPictures = 0;
  isLettersRemoved = chanseUsed = false;
  openedPlanks.clear();
  maskPath.clear();
  disclosed_.reset();
}

LevelInfo LevelInfo::MadeUp(std::string directoryName) {
  LevelInfo info;
  info.directoryName = std::move(directoryName);
  info.currentLevel = 1;
  // This flag marks the record as holding no saved progress, so it doesn't unlock its category.
  info.isNewRecord = true;
  return info;
}

void Level::AfterRead() {
  // The main field wins if both are set: number 5 with index 2 leaves index at 2.
  if (number != 0 && index == 0) index = number;
  if (cost != 0 && reward == 0) reward = cost;
}

Category::Category(std::string name, int levelCount, int index)
    : name(name), folderName(name), localizedName(name), sortingIndex(index) {
  for (int i = 1; i <= levelCount; ++i) Levels.emplace_back(i);
}

void Category::AfterRead() {
  if (orderNumber != 0 && sortingIndex == 0) sortingIndex = orderNumber;
  if (!name.empty() && folderName.empty()) folderName = name;
  for (Level& level : Levels) level.AfterRead();
}

bool Category::HasNoImage() const {
  // A category without levels also counts as having no image.
  return forceNoImage || std::all_of(Levels.begin(), Levels.end(), [](const Level& l) { return l.noImage; });
}

int Category::CompletedLength() const {
  return static_cast<int>(std::count_if(Levels.begin(), Levels.end(), [](const Level& l) { return l.isComplete; }));
}

SubCategory::SubCategory(int index, std::string name, std::vector<std::string> categoryNames)
    : name(name), localizedTitle(name), subcategories(std::move(categoryNames)), sortingIndex(index) {}

void SubCategory::AfterRead() {
  if (!iconName.empty() && name.empty()) name = iconName;
}

int SubCategory::CompletedLength() const {
  return static_cast<int>(std::count_if(categories.begin(), categories.end(), [](const Category& c) { return c.isComplete; }));
}

}  // namespace PictureQuiz
