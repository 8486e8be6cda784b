#pragma once
// The list rule: the authored categories and groups plus the saved progress become the playable,
// partly locked lists the menu shows. Pure: the same inputs give the same lists.
#include <functional>
#include <string>
#include <vector>

#include "quiz/content/assets.hpp"

namespace PictureQuiz {

struct CategoryLists {
  std::vector<Category> categories;
  std::vector<SubCategory> subCategories;
};

// `savedProgress` gives the saved entry of a folder name, or a made-up one (isNewRecord).
using ProgressLookup = std::function<LevelInfo(const std::string& folderName)>;

CategoryLists BuildCategoryLists(const LocalizationData& data, const GameSettings& settings,
                                 const ProgressLookup& savedProgress);

}  // namespace PictureQuiz
