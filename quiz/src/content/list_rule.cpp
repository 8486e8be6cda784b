/*
 * Turns the raw category data into ordered lists whose completion and lock state follow from saved
 * progress. BuildCategoryLists first prepares the categories: it sorts them, renumbers them from
 * 1, fills in level defaults and marks solved levels. Without subcategories they are then locked
 * as one list. With them, each group takes its own copies and locks those, and afterwards the
 * groups are locked among themselves. Locking reads sortingIndex and isComplete, so both must be
 * final before it runs.
 */
#include "quiz/content/list_rule.hpp"

#include <algorithm>

namespace PictureQuiz {
namespace {

template <class T>
void SortBySortingIndex(std::vector<T>& items) {
  // The sort is stable, so items with the same sortingIndex keep the order they have in the data.
  std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.sortingIndex < b.sortingIndex; });
}

void PrepareLevels(Category& c, const GameSettings& settings) {
  std::stable_sort(c.Levels.begin(), c.Levels.end(), [](const Level& a, const Level& b) { return a.index < b.index; });
  for (std::size_t q = 0; q < c.Levels.size(); ++q) {
    Level& level = c.Levels[q];
    // Positions replace the indices from the data, which removes gaps and duplicates: 3, 7, 7
    // become 1, 2, 3. The isComplete test below relies on this.
    level.index = static_cast<int>(q) + 1;
    std::vector<std::string> parents{c.folderName};
    parents.insert(parents.end(), level.parents.begin(), level.parents.end());
    level.parents = std::move(parents);
    if (level.reward == 0) level.reward = settings.defaultWinReward;
    if (!c.useMixedTypes) level.gameType = c.gameType;
    level.noImage = c.forceNoImage || level.noImage;
    // Levels before the saved currentLevel count as solved: with currentLevel 3, levels 1 and 2
    // are complete and level 3 is not.
    level.isComplete = level.index < c.savedData.currentLevel;
  }
  // After the loop currentLevel is the first unsolved level and previousLevel the last solved one;
  // either stays a none level if there is no match. Both are copies, so a later change to Levels
  // must be made on them too.
  c.currentLevel = Level();
  c.previousLevel = Level();
  for (const Level& level : c.Levels) {
    if (!level.isComplete && c.currentLevel.IsNone()) c.currentLevel = level;
    if (level.isComplete) c.previousLevel = level;
  }
  // A category without levels counts as complete, since all_of is true for an empty range.
  c.isComplete = std::all_of(c.Levels.begin(), c.Levels.end(), [](const Level& l) { return l.isComplete; });
}

std::vector<Category> PrepareCategories(const LocalizationData& data, const GameSettings& settings,
                                        const ProgressLookup& savedProgress) {
  std::vector<Category> categories = data.tasksData;
  SortBySortingIndex(categories);
  for (std::size_t p = 0; p < categories.size(); ++p) {
    Category& c = categories[p];
    c.sortingIndex = static_cast<int>(p) + 1;
    // Without a lookup each category gets a new record at level 1, so no level is solved and no
    // category counts as started.
    c.savedData = savedProgress ? savedProgress(c.folderName) : LevelInfo::MadeUp(c.folderName);
    PrepareLevels(c, settings);
  }
  return categories;
}

// Opens what is open at start or has progress, then keeps at least `available` open and unsolved.
template <class T, class Saved>
void Lock(std::vector<T*> items, bool enabled, int openAtStart, int available, Saved hasSavedEntry) {
  if (!enabled) {
    for (T* item : items) item->isUnlocked = true;
    return;
  }
  int open = 0, locked = 0;
  for (T* item : items) {
    item->isUnlocked = item->sortingIndex <= openAtStart || hasSavedEntry(*item);
    if (item->isUnlocked && !item->isComplete) ++open;
    if (!item->isUnlocked) ++locked;
  }
  if (open >= available || locked == 0) return;
  // Solved items don't count as open. With five items, openAtStart 1, available 3 and no progress,
  // item 1 is open and toOpen is 2, so items 2 and 3 open too. If too few are locked, the loop
  // just ends.
  int toOpen = available - open;
  for (T* item : items) {
    if (toOpen == 0) break;
    if (item->isUnlocked) continue;
    item->isUnlocked = true;
    --toOpen;
  }
}

bool HasSavedEntry(const Category& c) { return !c.savedData.isNewRecord; }

void LockCategories(std::vector<Category>& categories, const GameSettings& s) {
  std::vector<Category*> items;
  for (Category& c : categories) items.push_back(&c);
  Lock(items, s.enableLevelLocking, s.unlockedAtStart, s.mustBeAvailableAtLeast, HasSavedEntry);
}

void PrependParent(std::vector<std::string>& parents, const std::string& group) { parents.insert(parents.begin(), group); }

void BuildGroup(SubCategory& group, const std::vector<Category>& prepared, const GameSettings& settings) {
  group.categories.clear();
  for (const std::string& name : group.subcategories) {
    const auto found = std::find_if(prepared.begin(), prepared.end(), [&](const Category& c) { return c.folderName == name; });
    // Groups hold copies, so a category named in two groups is locked and numbered separately in
    // each. Names that match no category are skipped.
    if (found != prepared.end()) group.categories.push_back(*found);
  }
  SortBySortingIndex(group.categories);
  for (std::size_t i = 0; i < group.categories.size(); ++i) {
    group.categories[i].sortingIndex = static_cast<int>(i) + 1;
    group.categories[i].parents.push_back(group.name);
  }
  LockCategories(group.categories, settings);
  group.isComplete = std::all_of(group.categories.begin(), group.categories.end(), [](const Category& c) { return c.isComplete; });
  // Level paths now start with the group: folder, then group in front of it. The two level copies
  // need the same change as Levels; none levels are left as they are.
  for (Category& c : group.categories) {
    for (Level& level : c.Levels) PrependParent(level.parents, group.name);
    if (!c.currentLevel.IsNone()) PrependParent(c.currentLevel.parents, group.name);
    if (!c.previousLevel.IsNone()) PrependParent(c.previousLevel.parents, group.name);
  }
  // Unlocked categories move to the front but keep their sortingIndex, so index and position may
  // differ from here on.
  std::stable_partition(group.categories.begin(), group.categories.end(), [](const Category& c) { return c.isUnlocked; });
}

}  // namespace

CategoryLists BuildCategoryLists(const LocalizationData& data, const GameSettings& settings,
                                 const ProgressLookup& savedProgress) {
  CategoryLists lists;
  std::vector<Category> prepared = PrepareCategories(data, settings, savedProgress);
  if (!settings.enableSubcategories) {
    LockCategories(prepared, settings);
    lists.categories = std::move(prepared);
    return lists;
  }
  std::vector<SubCategory> groups = data.subCategories;
  SortBySortingIndex(groups);
  for (std::size_t p = 0; p < groups.size(); ++p) {
    groups[p].sortingIndex = static_cast<int>(p) + 1;
    BuildGroup(groups[p], prepared, settings);
  }
  std::vector<SubCategory*> items;
  for (SubCategory& g : groups) items.push_back(&g);
  Lock(items, settings.enableSubcategoryLocking, settings.unlockedSubCategoriesAtStart,
       settings.subCategoriesMustBeAvailableAtLeast, [](const SubCategory& g) {
         return std::any_of(g.categories.begin(), g.categories.end(), HasSavedEntry);
       });
  // The flat list keeps the sorted group order, as groups itself is not partitioned. Locking a
  // group doesn't touch isUnlocked on its categories.
  for (const SubCategory& g : groups)
    lists.categories.insert(lists.categories.end(), g.categories.begin(), g.categories.end());
  lists.subCategories = groups;
  std::stable_partition(lists.subCategories.begin(), lists.subCategories.end(), [](const SubCategory& g) { return g.isUnlocked; });
  return lists;
}

}  // namespace PictureQuiz
