#pragma once
// The category list of the quiz menu: one button per category with its name, an icon (the picture
// of the last solved level when there is one), its progress or a locked label. A click on a locked
// category only plays an error sound, on an unfinished one opens the game, on a completed one the
// gallery of its solved pictures. The list is a tree of nodes drawn one level at a time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"
#include "quiz/content/records.hpp"
#include "quiz/content/resources.hpp"

namespace PictureQuiz {

class SpriteColor;

// One node of the list: a category, or a group whose categories are its children.
struct CategorySelector {
  std::shared_ptr<const ICategory> category;
  int level = 0;
  // One node per child, at the next level, made when asked for.
  std::vector<CategorySelector> childrenSelectors() const;
};

class CategorySelection : public engine::Script<CategorySelection> {
 public:
  static void Describe(engine::ClassBuilder<CategorySelection>& c) { c.Name("CategorySelection"); }

  std::string buttonTemplate;
  std::string galleryTemplate;
  std::vector<CategorySelector> categorySelectors;
  engine::Ref<engine::Button> back;
  std::shared_ptr<Picture> defaultPicture;
  engine::Ref<engine::GameObject> buttonsWrapper;
  engine::Ref<engine::Text> title;
  // `OnRootLevelReached`: raised with true when back is pressed at the root; handlers by
  // subscription id.
  inline static engine::Static<std::map<int, std::function<void(bool)>>> OnRootLevelReached;
  static int SubscribeRootLevelReached(std::function<void(bool)> handler);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void DrawSelectors(const std::vector<CategorySelector>& list, int level);
  void InstantiateSelectorButton(const CategorySelector& selector);

 private:
  engine::Routine LoadCategories();
  void OnClick(const CategorySelector& selector);
};

// The icon a category's button shows: its last solved level's picture, else its content icon,
// else none (the list's default picture then).
std::shared_ptr<Picture> CategoryIcon(const ICategory& category, ResourcesManager& resources);

class Gallery : public engine::Script<Gallery> {
 public:
  static void Describe(engine::ClassBuilder<Gallery>& c);

  engine::Ref<engine::Button> back, arrowRight, arrowLeft;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> textArea, fullTextArea;
  engine::Ref<engine::Text> directory, task, reward, number;
  engine::Ref<SpriteColor> borderColor;
  int pointer = 1;
  std::vector<FailedLevel> failedLevels;
  std::map<int, std::vector<std::shared_ptr<Picture>>> pool;
  ThemeColorEnum defaultBorderColor = ThemeColorEnum::Primary;
  Category category;

  void Awake() override;
  void Update() override;
  void OnStart(const Category& shown);
  void OnArrowRight();
  void OnArrowLeft();
  // The picture of the page shown (for checks and the image).
  std::shared_ptr<Picture> pagePicture;

 private:
  engine::Routine PrepareResources();
  void SetValues();
  void Close();
};

}  // namespace PictureQuiz
