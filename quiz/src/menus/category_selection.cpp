/*
 * Shows the categories as a list of buttons, lets the player go down into groups and back up, and
 * opens a gallery for a completed category. LoadCategories waits for the data, wraps each category
 * in a selector with its depth, and DrawSelectors rebuilds the buttons for one depth; a click then
 * draws the children, opens the gallery or starts the quiz scene. Going back redraws from the
 * stored roots, so categorySelectors has to hold the top of the tree. The gallery loads all its
 * pictures before it becomes visible, then pages through the levels by their index.
 */
#include "quiz/menus/category_selection.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/run.hpp"
#include "engine/input/input.hpp"
#include "engine/media/texture_scale.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_shape.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/content/resource_requests.hpp"
#include "quiz/menus/quiz_popups.hpp"
#include "quiz/menus/theme_color.hpp"

namespace PictureQuiz {
namespace {

// Taken off the alpha of a locked button: a full 1.0 becomes 0.6.
constexpr float kLockedAlphaDrop = 0.4f;

GameController* Controller() { return GameController::Instance->Get(); }

// Bytes outside ASCII stay as they are in the default C locale, so "été" in UTF-8 becomes "éTé".
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

engine::GameObject* ChildOf(engine::GameObject& root, std::string_view path) {
  auto* found = root.transform().Find(path);
  return found ? &found->gameObject() : nullptr;
}

void SetText(engine::GameObject& root, std::string_view path, const std::string& text) {
  if (auto* child = ChildOf(root, path))
    if (auto* label = child->GetComponent<engine::Text>()) label->text = text;
}

// Gathers the nodes of one depth in tree order, descending only through nodes above that depth.
// With roots A and B, where A holds a1 and a2, level 0 gives A and B, and level 1 gives a1 and a2.
// A list that starts at the wanted level is simply copied.
void Collect(const std::vector<CategorySelector>& list, int level, std::vector<CategorySelector>& out) {
  for (const CategorySelector& node : list) {
    if (node.level == level) out.push_back(node);
    else if (node.level < level) Collect(node.childrenSelectors(), level, out);
  }
}

std::shared_ptr<Picture> LevelPicture(const Level& level, ResourcesManager& resources) {
  auto found = GetResource<LevelImagesResource>(resources, &level);
  if (level.gameType != GameMode::FourImages) return found->GetFirst();
  // Only a full set of four is merged into one picture; with any other count the first one stands
  // for the level.
  if (found->payload.size() == 4) return Utils::CombineFourPictures(found->payload);
  return found->GetFirst();
}

// A single white pixel with its pivot in the middle, used as the page when a level has no image
// and no background is set.
std::shared_ptr<Picture> WhiteSprite() {
  return engine::Sprite::Create(engine::WhiteTexture(), engine::Rect{0, 0, 1, 1}, {0.5f, 0.5f});
}

}  // namespace

// Only a SubCategory gives children; for anything else the list is empty, which OnClick takes as a
// sign that the category itself is to be opened. Each child is a copy one level deeper,
// independent of the group it came from.
std::vector<CategorySelector> CategorySelector::childrenSelectors() const {
  std::vector<CategorySelector> children;
  if (const auto* group = dynamic_cast<const SubCategory*>(category.get()))
    for (const Category& child : group->categories) children.push_back({std::make_shared<Category>(child), level + 1});
  return children;
}

// Starts with the category's own icon and replaces it with the picture of previousLevel when there
// is one to show. An index of 0, a level without image or a category without images keeps the own
// icon. The result can be null, and the caller then falls back to its default.
std::shared_ptr<Picture> CategoryIcon(const ICategory& category, ResourcesManager& resources) {
  const auto* resource = dynamic_cast<const IResource*>(&category);
  std::shared_ptr<Picture> icon = resource ? GetResource<ContentIconResource>(resources, resource)->GetFirst() : nullptr;
  const auto* single = dynamic_cast<const Category*>(&category);
  if (single && !single->HasNoImage() && single->previousLevel.index != 0 && !single->previousLevel.noImage)
    if (auto solved = LevelPicture(single->previousLevel, resources)) icon = solved;
  return icon;
}

int CategorySelection::SubscribeRootLevelReached(std::function<void(bool)> handler) {
  // The map is sorted, so the last key is the highest: after 1, 2 and 5 the next id is 6. If the
  // highest entry is erased, its number is given out again, so an id must not be used after its
  // handler is gone.
  const int id = OnRootLevelReached->empty() ? 1 : OnRootLevelReached->rbegin()->first + 1;
  (*OnRootLevelReached)[id] = std::move(handler);
  return id;
}

// ---- the list --------------------------------------------------------------------------------

void CategorySelection::Awake() {
  // Every digit is tried and a later match overwrites an earlier one, so a scene name with both 0
  // and 2 gets the second template. With none of the four digits the template keeps its earlier
  // value, and if that is empty no buttons are made.
  for (int digit = 0; digit <= 3; ++digit) {
    const auto* scene = engine::run().activeScene();
    if (scene && scene->name().find(static_cast<char>('0' + digit)) != std::string::npos)
      buttonTemplate = digit == 0 ? "Prefabs/DinoCategoryButton" : "Prefabs/UniverseCategoryButton";
  }
  galleryTemplate = "Prefabs/Gallery";
}

// Runs each time the object is enabled, so the list is read anew and starts at the top level.
void CategorySelection::OnEnable() { StartCoroutine(LoadCategories()); }

// Going back from the top level hides the back button and the title. They are switched on again
// here, ready for the next time the list is opened.
void CategorySelection::OnDisable() {
  if (auto* button = back.Get()) button->gameObject().SetActive(true);
  if (auto* text = title.Get()) text->gameObject().SetActive(true);
}

engine::Routine CategorySelection::LoadCategories() {
  while (!Controller() || !Controller()->IsDataReady()) co_await engine::NextFrame{};
  categorySelectors.clear();
  if (Controller()->Categories)
    for (const Category& category : *Controller()->Categories)
      categorySelectors.push_back({std::make_shared<Category>(category), 0});
  DrawSelectors(categorySelectors, 0);
}

// Replaces all the buttons with those of one depth and points the back button at the depth above.
// The list may be the full tree or just the children of a clicked node, since Collect handles
// both.
void CategorySelection::DrawSelectors(const std::vector<CategorySelector>& list, int level) {
  if (auto* wrapper = buttonsWrapper.Get())
    for (auto* child : wrapper->transform().children()) engine::run().Destroy(child->gameObject());
  std::vector<CategorySelector> shown;
  Collect(list, level, shown);
  for (const CategorySelector& node : shown) InstantiateSelectorButton(node);
  auto* button = back.Get();
  if (!button) return;
  // Each listener remembers the level it was made for. Without this, those of earlier draws would
  // run as well and jump to the wrong depth.
  button->RemoveAllListeners();
  button->AddListener([] { Utils::PlaySound("blup"); });
  button->AddListener([self = engine::Ref<CategorySelection>(*this), level] {
    auto* selection = self.Get();
    if (!selection) return;
    if (level <= 0) {
      // Works on a copy, so a handler may subscribe or unsubscribe while the loop is running.
      const auto handlers = *OnRootLevelReached;
      for (const auto& [id, handler] : handlers) handler(true);
      if (auto* b = selection->back.Get()) b->gameObject().SetActive(false);
      if (auto* t = selection->title.Get()) t->gameObject().SetActive(false);
      return;
    }
    if (auto* t = selection->title.Get())
      if (auto* c = Controller()) t->text = c->GetLocalizedValue(LocalizationItemType::select_category);
    // Starts from the roots and not from the parent's list, so the level above shows the nodes of
    // every branch at that depth.
    selection->DrawSelectors(selection->categorySelectors, level - 1);
  });
}

void CategorySelection::InstantiateSelectorButton(const CategorySelector& node) {
  auto* wrapper = buttonsWrapper.Get();
  // Without a wrapper or a loadable template there is nothing to build, and the category is left
  // out of the list.
  if (!wrapper || buttonTemplate.empty() || !engine::Resources::Load<engine::ObjectTemplate>(buttonTemplate)) return;
  const ICategory& category = *node.category;
  auto& button = engine::run().Instantiate(buttonTemplate, &wrapper->transform());
  const auto* resource = dynamic_cast<const IResource*>(&category);
  if (resource) button.name = resource->Name();
  SetText(button, "Name/Text", category.LocalizedName());

  auto* controller = Controller();
  std::shared_ptr<Picture> icon;
  if (controller && controller->resourcesManager) icon = CategoryIcon(category, *controller->resourcesManager);
  // Order of choice: the category's icon or solved picture, then the default picture, then an
  // empty sprite name.
  if (!icon) icon = defaultPicture;
  if (auto* holder = ChildOf(button, "Icon/Image"))
    if (auto* picture = holder->GetComponent<engine::Image>()) picture->sprite = icon ? icon->name : "";

  if (category.IsUnlocked()) {
    const int length = category.Length(), done = category.CompletedLength();
    SetText(button, "Bar/Progress/Text", std::to_string(done) + "/" + std::to_string(length));
    if (dynamic_cast<const SubCategory*>(&category))
      if (auto* folder = ChildOf(button, "Bar/Progress/Text/Folder")) folder->SetActive(true);
    // A category without levels has no progress to show: "0/0", and the bar stays where it is.
    if (auto* bar = ChildOf(button, "Bar/ProgressBar"); bar && length > 0) {
      const auto* shape = bar->GetComponent<engine::RectShape>();
      const float width = shape ? shape->rect().width : 0;
      auto& t = bar->transform();
      // The bar moves right by the finished share of its width: 3 of 12 levels on a bar 200 wide
      // give 50. This is added to the template's own position, so it must happen once per new
      // button.
      const float moved = static_cast<float>(done) / static_cast<float>(length) * width;
      t.SetLocalPosition(t.localPosition() + engine::Vector3{moved, 0, 0});
    }
  } else {
    SetText(button, "Bar/Progress/Text", Upper(controller ? controller->GetLocalizedValue(LocalizationItemType::locked_text) : ""));
    if (auto* color = button.GetComponent<SpriteColor>()) {
      // The dimming is handed to SpriteColor as a callback and not done here, because that
      // component deals with the colour of the button.
      color->SetColorApplied([image = engine::Ref<engine::GameObject>(button)] {
        if (auto* root = image.Get())
          if (auto* picture = root->GetComponent<engine::Image>()) picture->color.a -= kLockedAlphaDrop;
      });
    }
  }
  if (auto* press = button.GetComponent<engine::Button>()) {
    // The node is captured by value, so its shared category stays alive after the list it was
    // drawn from is gone.
    press->AddListener([self = engine::Ref<CategorySelection>(*this), node] {
      if (auto* selection = self.Get()) selection->OnClick(node);
    });
  }
  button.SetActive(true);
}

// The order of the checks decides the outcome: locked categories only make a sound, groups open
// their children, completed categories open the gallery, and anything else starts the quiz.
void CategorySelection::OnClick(const CategorySelector& node) {
  const ICategory& category = *node.category;
  if (!category.IsUnlocked()) {
    Utils::PlaySound("wrong");
    return;
  }
  const auto children = node.childrenSelectors();
  if (!children.empty()) {
    Utils::PlaySound("blup");
    DrawSelectors(children, node.level + 1);
    if (auto* text = title.Get()) text->text = category.LocalizedName();
    return;
  }
  const auto* single = dynamic_cast<const Category*>(&category);
  auto* controller = Controller();
  if (!single || !controller) return;
  if (single->IsComplete()) {
    if (!engine::Resources::Load<engine::ObjectTemplate>(galleryTemplate)) return;
    auto& gallery = engine::run().Instantiate(galleryTemplate, Utils::getRootTransform());
    if (auto* pager = gallery.GetComponent<Gallery>()) pager->OnStart(*single);
    return;
  }
  // Set before the scene change, so that the choice is in place when the new scene starts.
  controller->CurrentCategory = *single;
  Utils::LoadScene(1);
}

// ---- the gallery -----------------------------------------------------------------------------

void Gallery::Describe(engine::ClassBuilder<Gallery>& c) {
  c.Name("Gallery").Method("OnArrowRight", &Gallery::OnArrowRight).Method("OnArrowLeft", &Gallery::OnArrowLeft);
}

void Gallery::Awake() {
  // Invisible but still active, so that the loading coroutine can run. PrepareResources sets the
  // alpha to 1 when the page is ready.
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 0;
}

void Gallery::Update() {
  if (engine::run().input().GetKeyDown(engine::KeyCode::Escape)) Close();
}

void Gallery::Close() { engine::run().Destroy(gameObject()); }

void Gallery::OnStart(const Category& shown) {
  category = shown;
  // Remembered before any page is drawn, because SetValues recolours the border for failed levels
  // and needs this value to undo it.
  if (auto* border = borderColor.Get()) defaultBorderColor = border->key;
  StartCoroutine(PrepareResources());
}

// Loads the pictures one level at a time, then either fills the first page and shows the gallery
// or reports an error and closes it. The controller is looked up again after each wait, as it may
// have changed by then.
engine::Routine Gallery::PrepareResources() {
  auto* spinner = Utils::CreateFromPrefab("LoadingCircle", Utils::getRootTransform());
  // Kept as a Ref because the waits below last many frames and the spinner could be gone before
  // the end.
  const engine::Ref<engine::GameObject> spinnerRef = spinner ? engine::Ref(*spinner) : engine::Ref<engine::GameObject>{};
  for (const Level& level : category.Levels) {
    if (level.noImage) continue;
    auto* controller = Controller();
    if (!controller || !controller->resourcesManager) break;
    // The request is given an address, so the copy lives in the coroutine until the wait for it is
    // over.
    const Level wanted = level;
    auto request = GetResourceAsync<LevelImagesResource>(*controller, controller->resourcesManager, &wanted, true);
    while (request.state() != ProcessingState::complete) co_await engine::NextFrame{};
    // The first failed load ends the loop. No error is raised here: the count after the loop
    // notices the gap.
    if (!request.result()) break;
    pool[level.index] = request.result()->payload;
  }
  if (auto* s = spinnerRef.Get()) engine::run().Destroy(*s);
  const auto withImages = static_cast<std::size_t>(
      std::count_if(category.Levels.begin(), category.Levels.end(), [](const Level& l) { return !l.noImage; }));
  auto* controller = Controller();
  // One comparison covers every way of stopping early: with three levels that have images and a
  // failure at the second, the pool holds 1 entry against 3. It relies on level indexes being
  // distinct, since the pool is keyed by them.
  if (pool.size() != withImages) {
    // The message needs the loading settings; without them the gallery closes with no popup.
    if (controller && controller->loadingSettings) {
      const std::string& quiz = controller->CurrentLocalization.filename;
      controller->errorMessage = controller->loadingSettings->getFileNotFoundMessage(quiz);
      if (auto* popups = controller->popup.Get())
        popups->Open<ErrorPopup>(PopupSettings{ThemeColorEnum::Negative, controller->loadingSettings->getErrorPopupTitle(quiz), false});
    }
    Close();
    co_return;
  }
  if (auto* text = directory.Get()) text->text = Upper(category.localizedName);
  failedLevels = category.savedData.failedLevels;
  const engine::Ref<Gallery> self(*this);
  if (auto* b = arrowRight.Get()) b->AddListener([self] { if (auto* g = self.Get()) g->OnArrowRight(); });
  if (auto* b = arrowLeft.Get()) b->AddListener([self] { if (auto* g = self.Get()) g->OnArrowLeft(); });
  if (auto* b = back.Get()) b->AddListener([self] { if (auto* g = self.Get()) g->Close(); });
  gameObject().SetActive(true);
  // The pool and failedLevels must be filled first, because the page is built from both.
  SetValues();
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
}

// Redraws the page for the level whose index equals pointer. The level is searched by index and
// not by position in the list; if none matches, only the page number changes.
void Gallery::SetValues() {
  if (auto* text = number.Get()) text->text = std::to_string(pointer);
  const auto level = std::find_if(category.Levels.begin(), category.Levels.end(), [&](const Level& l) { return l.index == pointer; });
  if (level == category.Levels.end()) return;
  if (auto* text = task.Get()) text->text = Upper(level->rightAnswer);
  const auto failed = std::find_if(failedLevels.begin(), failedLevels.end(), [&](const FailedLevel& f) { return f.orderNumber == pointer; });
  auto* border = borderColor.Get();
  auto* controller = Controller();
  // A failed level shows its stored coins as they are and a negative border. Any other page puts
  // the default border back, since the same border serves all pages.
  if (failed != failedLevels.end()) {
    if (auto* text = reward.Get()) text->text = std::to_string(failed->coins);
    if (border) border->ChangeColor(ThemeColorEnum::Negative);
  } else {
    if (border) border->ChangeColor(defaultBorderColor);
    const int defaultReward = controller && controller->gameSettings ? controller->gameSettings->defaultWinReward : GameSettings{}.defaultWinReward;
    // A reward of 0 means the level has none of its own: with a default of 10 it shows "+10",
    // while a level reward of 25 shows "+25".
    if (auto* text = reward.Get()) text->text = "+" + std::to_string(level->reward != 0 ? level->reward : defaultReward);
  }
  if (level->noImage) {
    auto background = controller && controller->gameSettings ? controller->gameSettings->backgroundIfWithoutImage : nullptr;
    // Kept in a member because the image is given only the picture's name, while a merged or white
    // picture is created here and needs an owner.
    pagePicture = background ? background : WhiteSprite();
  } else {
    const auto& sprites = pool[level->index];
    pagePicture = sprites.size() == 4 ? Utils::CombineFourPictures(sprites) : (sprites.empty() ? nullptr : sprites.front());
  }
  if (auto* picture = image.Get()) picture->sprite = pagePicture ? pagePicture->name : "";
  const bool described = !level->imageText.empty();
  // At most one of the two text areas is shown: the full one for levels without image, the smaller
  // one beside a picture. With no description both are hidden, which also clears them after a page
  // that had one.
  for (auto [area, shown] : {std::pair{fullTextArea.Get(), level->noImage && described}, std::pair{textArea.Get(), !level->noImage && described}}) {
    if (!area) continue;
    area->gameObject().SetActive(shown);
    if (auto* child = area->transform().Find("Text"))
      if (auto* text = child->gameObject().GetComponent<engine::Text>()) text->text = level->imageText;
  }
}

void Gallery::OnArrowRight() {
  // Pages count from 1, so the number of levels is also the last page. This fits SetValues as long
  // as the indexes run from 1 without gaps.
  if (pointer >= static_cast<int>(category.Levels.size())) return;
  ++pointer;
  SetValues();
  Utils::PlaySound("blup");
}

void Gallery::OnArrowLeft() {
  // At the first page the press is ignored, with no redraw and no sound.
  if (pointer <= 1) return;
  --pointer;
  SetValues();
  Utils::PlaySound("blup");
}

}  // namespace PictureQuiz
