#pragma once
// Every dialog of the quiz menus is shown through one popup controller: a window built under the
// main canvas, filled with the content template of a popup type, titled with the type's localized
// title and coloured by a theme key. Popups stack as pages in one window, queue to follow the open
// one, and can be made unclosable.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "quiz/content/enums.hpp"

namespace PictureQuiz {

class IGenericPopup {
 public:
  virtual ~IGenericPopup() = default;
  virtual LocalizationItemType title() const = 0;
  virtual void OnClose() = 0;
  virtual void OnOpen() = 0;
};

struct PopupQueueItem {
  std::string templateName;  // the content template, by the popup class's name
  ThemeColorEnum color = ThemeColorEnum::Primary;
};

struct PopupSettings {
  std::optional<ThemeColorEnum> color;
  std::string title;           // replaces the localized title when not empty
  bool unableToClose = false;  // closability is set through CanBeClosed
};

// The template path of a window or popup content ("GenericPopups/AboutPopup").
std::string PopupTemplatePath(const std::string& name);
// The first character upper-cased; empty stays empty.
std::string Capitalize(const std::string& text);

class GenericPopupContainer : public engine::Script<GenericPopupContainer> {
 public:
  static void Describe(engine::ClassBuilder<GenericPopupContainer>& c) { c.Name("GenericPopupContainer"); }
  static constexpr float kMaxViewportHeight = 820;
  static constexpr float kOpeningViewportHeight = 699;

  engine::Ref<engine::GameObject> wrapper;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> scrollView;
  engine::Ref<engine::GameObject> border;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> contentText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::VerticalLayoutGroup> scrollViewGroup;
  engine::Ref<engine::Animator> animator;
  bool isActivated = false;

  void Awake() override;
  void Update() override;

  void SetTitle(const std::string& text);
  engine::GameObject* SetContent(const std::string& templateName);
  void Hide();
  void Show();
  void SetColor(ThemeColorEnum key);

 private:
  engine::Routine AnimateOpen();
};

class GenericPopupController : public engine::Script<GenericPopupController> {
 public:
  static void Describe(engine::ClassBuilder<GenericPopupController>& c);

  std::vector<engine::Ref<engine::GameObject>> pages;
  engine::Ref<GenericPopupContainer> container;
  bool isOpened = false;
  int currentPage = 0;
  std::deque<PopupQueueItem> queue;

  // Each returns the popup's content behaviour, or none when its template is missing (logged,
  // and no window is left behind).
  template <class T>
  T* Open() { return Typed<T>(OpenNamed(std::string(T::kTemplateName))); }
  template <class T>
  T* Open(ThemeColorEnum color) { return Typed<T>(OpenNamed(std::string(T::kTemplateName), PopupSettings{color, {}, false})); }
  template <class T>
  T* Open(const PopupSettings& settings) { return Typed<T>(OpenNamed(std::string(T::kTemplateName), settings)); }
  template <class T>
  T* OpenNextPage() { return Typed<T>(OpenNextPageNamed(std::string(T::kTemplateName))); }
  template <class T>
  void EnqueuePopup(ThemeColorEnum color) { EnqueueNamed(std::string(T::kTemplateName), color); }

  engine::GameObject* OpenNamed(const std::string& name, const PopupSettings& settings = {});
  engine::GameObject* OpenNextPageNamed(const std::string& name);
  void EnqueueNamed(const std::string& name, ThemeColorEnum color);
  void OpenPreviousPage();
  void Close();
  bool CanBeClosed() const { return canBeClosed_; }
  void SetCanBeClosed(bool value);

  void Update() override;

  // The title of the page shown, as the window shows it.
  static std::string TitleOf(const IGenericPopup& popup);

 private:
  template <class T>
  static T* Typed(engine::GameObject* page) { return page ? page->GetComponent<T>() : nullptr; }
  engine::GameObject* PlacePage(const std::string& name);
  void ShowBackButton();
  void ShowTitleOf(engine::GameObject& page);
  bool canBeClosed_ = true;
};

IGenericPopup* PopupOf(engine::GameObject& page);

}  // namespace PictureQuiz
