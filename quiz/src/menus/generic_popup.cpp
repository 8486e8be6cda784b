/*
 * Opens popup windows and moves between the pages inside them. The controller instantiates one
 * window, places each page under the window's content object and keeps the pages as a stack in
 * `pages`, with `currentPage` as the index of the one on show. Close first looks at the queue: a
 * waiting popup reuses the same window, and the window is destroyed only when nothing waits. The
 * container handles the look of the window, meaning its title, theme colour, height limit and
 * animation triggers. Templates must be registered before a popup is opened or queued, because a
 * missing one is logged and refused.
 */
#include "quiz/menus/generic_popup.hpp"

#include <cctype>

#include "engine/core/run.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/resources.hpp"
#include "quiz/content/game_controller.hpp"
#include "quiz/menus/theme_color.hpp"

namespace PictureQuiz {
namespace {

constexpr std::string_view kTemplateFolder = "Prefabs/GenericPopups/";
constexpr std::string_view kWindow = "GenericPopupContainer";

bool TemplateExists(const std::string& path) { return engine::Resources::Load<engine::ObjectTemplate>(path) != nullptr; }

// Both a missing object and an object without a SpriteColor are skipped, so a window may lack any
// of its coloured parts.
void ChangeColorOf(engine::GameObject* holder, ThemeColorEnum key) {
  if (!holder) return;
  if (auto* color = holder->GetComponent<SpriteColor>()) color->ChangeColor(key);
}

template <class C>
engine::GameObject* ObjectOf(const engine::Ref<C>& ref) {
  auto* held = ref.Get();
  return held ? &held->gameObject() : nullptr;
}

}  // namespace

// Registration and lookup both build their paths here, so the folder prefix can change in one
// place without the two drifting apart.
std::string PopupTemplatePath(const std::string& name) { return std::string(kTemplateFolder) + name; }

std::string Capitalize(const std::string& text) {
  if (text.empty()) return "";
  std::string out = text;
  // The cast to unsigned char is required because toupper is undefined for negative values, which
  // a plain char can hold for non-ASCII text. Only the first byte changes, so "about" becomes
  // "About".
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Returns the first live component that implements IGenericPopup, in component order. A page with
// two such components would have only the first one opened, closed and asked for a title.
IGenericPopup* PopupOf(engine::GameObject& page) {
  for (const auto& component : page.components())
    if (auto* popup = dynamic_cast<IGenericPopup*>(component.get()); popup && component->Alive()) return popup;
  return nullptr;
}

// ---- container -------------------------------------------------------------------------------

void GenericPopupContainer::Awake() {
  if (auto* w = wrapper.Get()) {
    if (auto* group = w->GetComponent<engine::CanvasGroup>()) canvasGroup = engine::Ref(*group);
  }
  if (auto* view = scrollView.Get()) {
    if (auto* scroll = view->GetComponent<engine::ScrollRect>()) scrollRect = engine::Ref(*scroll);
    if (auto* layout = view->GetComponent<engine::VerticalLayoutGroup>()) scrollViewGroup = engine::Ref(*layout);
  }
  if (auto* anim = gameObject().GetComponent<engine::Animator>()) animator = engine::Ref(*anim);
  // The window starts transparent and the first Update makes it visible, so nothing shows before
  // that update.
  if (auto* group = canvasGroup.Get()) group->alpha = 0;
}

void GenericPopupContainer::Update() {
  auto* scroll = scrollRect.Get();
  auto* layout = scrollViewGroup.Get();
  if (scroll && layout) {
    // The comparison includes equality on purpose of stability: a viewport clamped to exactly the
    // limit takes this branch again next frame instead of switching childControlHeight back on.
    // Once the height drops below the limit, the layout group controls its children again.
    if (scroll->viewportHeight() >= kMaxViewportHeight) {
      layout->childControlHeight = false;
      scroll->SetViewportHeight(kMaxViewportHeight);
    } else if (!layout->childControlHeight) {
      layout->childControlHeight = true;
    }
  }
  if (!isActivated) {
    isActivated = true;
    if (auto* group = canvasGroup.Get()) group->alpha = 1;
  }
}

void GenericPopupContainer::SetTitle(const std::string& text) {
  auto* label = title.Get();
  if (!label) return;
  // An empty text also disables the label, and a later non-empty one enables it again.
  label->enabled = !text.empty();
  label->text = text;
}

engine::GameObject* GenericPopupContainer::SetContent(const std::string& templateName) {
  auto* parent = content.Get();
  // Without a content object the page goes directly under the window. Instantiate yields a
  // reference, so the returned pointer is never null.
  return &engine::run().Instantiate(templateName, parent ? &parent->transform() : &transform());
}

void GenericPopupContainer::Hide() {
  if (auto* anim = animator.Get()) anim->SetTrigger("hide");
}

void GenericPopupContainer::Show() { StartCoroutine(AnimateOpen()); }

// Resets the height, which also lets go of an earlier clamp on childControlHeight, then lets two
// frame ends pass before firing the trigger. The page change therefore animates after the new
// content has been through those frames.
engine::Routine GenericPopupContainer::AnimateOpen() {
  if (auto* scroll = scrollRect.Get()) scroll->SetViewportHeight(kOpeningViewportHeight);
  if (auto* layout = scrollViewGroup.Get()) layout->childControlHeight = true;
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (auto* anim = animator.Get()) anim->SetTrigger("anotherPage");
}

void GenericPopupContainer::SetColor(ThemeColorEnum key) {
  ChangeColorOf(border.Get(), key);
  ChangeColorOf(ObjectOf(closeButton), key);
  ChangeColorOf(ObjectOf(backButton), key);
}

// ---- controller ------------------------------------------------------------------------------

void GenericPopupController::Describe(engine::ClassBuilder<GenericPopupController>& c) {
  c.Name("GenericPopupController")
      .Method("Close", &GenericPopupController::Close)
      .Method("OpenPreviousPage", &GenericPopupController::OpenPreviousPage);
}

std::string GenericPopupController::TitleOf(const IGenericPopup& popup) {
  auto* controller = GameController::Instance->Get();
  // Without a game controller the title is empty, which makes SetTitle hide the label.
  return Capitalize(controller ? controller->GetLocalizedValue(popup.title()) : "");
}

void GenericPopupController::ShowTitleOf(engine::GameObject& page) {
  auto* window = container.Get();
  auto* popup = PopupOf(page);
  // A page with no popup component leaves the previous title in place.
  if (window && popup) window->SetTitle(TitleOf(*popup));
}

// Returns null only when there is no window. Callers that have already checked the window rely on
// this and dereference the result directly.
engine::GameObject* GenericPopupController::PlacePage(const std::string& name) {
  auto* window = container.Get();
  if (!window) return nullptr;
  auto* page = window->SetContent(PopupTemplatePath(name));
  ShowTitleOf(*page);
  return page;
}

engine::GameObject* GenericPopupController::OpenNamed(const std::string& name, const PopupSettings& settings) {
  // A popup type without its template opens nothing: no empty window is left on the screen.
  for (const std::string& needed : {std::string(kWindow), name}) {
    if (TemplateExists(PopupTemplatePath(needed))) continue;
    engine::LogError("The popup " + name + " cannot open: no template " + PopupTemplatePath(needed));
    return nullptr;
  }
  isOpened = true;
  // Both templates were checked above, before `isOpened` or any object changed, so a refused popup
  // leaves the controller as it was.
  auto& window = engine::run().Instantiate(PopupTemplatePath(std::string(kWindow)), Utils::getRootTransform());
  auto* held = window.GetComponent<GenericPopupContainer>();
  container = held ? engine::Ref(*held) : engine::Ref<GenericPopupContainer>{};
  auto* page = PlacePage(name);
  // A window without a GenericPopupContainer leaves `container` empty, and PlacePage then returns
  // null. Past this line `held` is therefore known to be non-null.
  if (!page) return nullptr;
  pages = {engine::Ref(*page)};
  currentPage = 0;
  if (auto* popup = PopupOf(*page)) popup->OnOpen();
  if (auto* back = held->backButton.Get()) back->gameObject().SetActive(false);
  if (auto* close = held->closeButton.Get()) {
    // The listener keeps a Ref and resolves it on each click, so a click after the controller is
    // gone does nothing.
    close->AddListener([self = engine::Ref<GenericPopupController>(*this)] {
      if (auto* controller = self.Get()) controller->Close();
    });
    close->gameObject().SetActive(canBeClosed_);
  }
  if (settings.color) held->SetColor(*settings.color);
  // This must follow PlacePage, which has already set the page's own localized title. The override
  // lasts until another page sets the title.
  if (!settings.title.empty()) held->SetTitle(settings.title);
  return page;
}

engine::GameObject* GenericPopupController::OpenNextPageNamed(const std::string& name) {
  auto* window = container.Get();
  if (!window) return nullptr;
  if (!TemplateExists(PopupTemplatePath(name))) {
    engine::LogError("The popup " + name + " cannot open: no template " + PopupTemplatePath(name));
    return nullptr;
  }
  window->Hide();
  // The covered page is only deactivated, so it keeps its state for OpenPreviousPage. With one
  // page open, the push below gives size 2 and `currentPage` 1, and the back button appears.
  if (currentPage >= 0 && currentPage < static_cast<int>(pages.size()))
    if (auto* shown = pages[static_cast<std::size_t>(currentPage)].Get()) shown->SetActive(false);
  auto* page = PlacePage(name);
  pages.push_back(engine::Ref(*page));
  currentPage = static_cast<int>(pages.size()) - 1;
  if (auto* popup = PopupOf(*page)) popup->OnOpen();
  ShowBackButton();
  window->Show();
  return page;
}

void GenericPopupController::ShowBackButton() {
  auto* window = container.Get();
  auto* back = window ? window->backButton.Get() : nullptr;
  if (!back) return;
  const bool shown = pages.size() > 1;
  back->gameObject().SetActive(shown);
  if (!shown) return;
  // This runs after every page change, so old listeners must go first; otherwise one click would
  // step back several pages.
  back->RemoveAllListeners();
  back->AddListener([self = engine::Ref<GenericPopupController>(*this)] {
    if (auto* controller = self.Get()) controller->OpenPreviousPage();
  });
}

void GenericPopupController::OpenPreviousPage() {
  auto* window = container.Get();
  if (!window) return;
  window->Hide();
  if (!pages.empty()) {
    if (auto* shown = pages.back().Get()) engine::run().Destroy(*shown);
    pages.pop_back();
  }
  // With two pages, the pop leaves size 1 and index 0. With one page the index becomes -1, and
  // Close decides between the next queued popup and removing the window.
  currentPage = static_cast<int>(pages.size()) - 1;
  if (currentPage < 0) {
    Close();
    return;
  }
  Utils::PlaySound("menus");
  if (auto* page = pages[static_cast<std::size_t>(currentPage)].Get()) {
    page->SetActive(true);
    ShowTitleOf(*page);
  }
  ShowBackButton();
  window->Show();
}

// The template is checked on entry because Close places queued popups without checking again.
// Entries wait in order until a Close takes the front one.
void GenericPopupController::EnqueueNamed(const std::string& name, ThemeColorEnum color) {
  if (!TemplateExists(PopupTemplatePath(name))) {
    engine::LogError("The popup " + name + " cannot be queued: no template " + PopupTemplatePath(name));
    return;
  }
  queue.push_back({name, color});
}

void GenericPopupController::Close() {
  // The list is copied and cleared before the OnClose calls, so a handler that calls back into the
  // controller finds no pages and cannot close the same one twice.
  const auto closing = pages;
  pages.clear();
  for (const auto& ref : closing) {
    auto* page = ref.Get();
    if (!page) continue;
    if (auto* popup = PopupOf(*page)) popup->OnClose();
    engine::run().Destroy(*page);
  }
  auto* window = container.Get();
  if (queue.empty() || !window) {
    isOpened = false;
    if (window) engine::run().Destroy(window->gameObject());
    container = {};
    return;
  }
  window->Hide();
  const PopupQueueItem next = queue.front();
  queue.pop_front();
  auto* page = PlacePage(next.templateName);
  window->SetColor(next.color);
  pages = {engine::Ref(*page)};
  currentPage = 0;
  if (auto* popup = PopupOf(*page)) popup->OnOpen();
  // The stack now holds one page, so this hides a back button left over from the previous popup.
  ShowBackButton();
  window->Show();
}

void GenericPopupController::SetCanBeClosed(bool value) {
  // The value is stored even with no window open, and OpenNamed applies it to the next close
  // button. It governs that button and the Escape key, while a direct call to Close ignores it.
  canBeClosed_ = value;
  auto* window = container.Get();
  if (auto* close = window ? window->closeButton.Get() : nullptr) close->gameObject().SetActive(value);
}

void GenericPopupController::Update() {
  if (isOpened && canBeClosed_ && engine::run().input().GetKeyDown(engine::KeyCode::Escape)) Close();
}

}  // namespace PictureQuiz
