/*
 * Builds one row per city name and keeps the rows, two name lists and the panel's size in step
 * with the typed text. Initialize must come first: it finds the child objects, fills the names and
 * has RebuildPanel create the rows. After that, typing goes through OnValueChanged, which prunes,
 * redraws and then opens or closes the list, while a click on a row goes through OnItemClicked.
 * The lists and the name-to-row map share the lower-cased name as their key.
 */
#include "accounts/auto_complete_combo_box1.hpp"

#include <algorithm>
#include <cctype>

#include "accounts/city_names.hpp"
#include "engine/core/run.hpp"

namespace {

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF, which a plain char above 127 can be.
std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

engine::GameObject* Child(engine::GameObject& parent, std::string_view path) {
  auto* found = parent.transform().Find(path);
  return found ? &found->gameObject() : nullptr;
}

// A missing object gives an empty Ref instead of a failure, so FindTree can look up everything
// first and test it all in one place.
template <class T>
engine::Ref<T> ComponentAt(engine::GameObject& parent, std::string_view path) {
  auto* object = Child(parent, path);
  return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

bool AutoCompleteComboBox1::FindTree() {
  auto& box = gameObject();
  _rectTransform = box.GetComponent<engine::RectShape>();
  _mainInput = ComponentAt<engine::InputField>(box, "InputField");
  overlay_ = Child(box, "Overlay");
  _overlayRT = ComponentAt<engine::RectShape>(box, "Overlay");
  _scrollPanelRT = ComponentAt<engine::RectShape>(box, "Overlay/ScrollPanel");
  _scrollRect = ComponentAt<engine::ScrollRect>(box, "Overlay/ScrollPanel");
  itemsPanel_ = Child(box, "Overlay/ScrollPanel/Items");
  _itemsPanelRT = ComponentAt<engine::RectShape>(box, "Overlay/ScrollPanel/Items");
  scrollBar_ = Child(box, "Overlay/ScrollPanel/Scrollbar");
  _scrollBarRT = ComponentAt<engine::RectShape>(box, "Overlay/ScrollPanel/Scrollbar");
  _slidingAreaRT = ComponentAt<engine::RectShape>(box, "Overlay/ScrollPanel/Scrollbar/SlidingArea");
  itemTemplate = Child(box, "ItemTemplate");
  return _rectTransform && _mainInput && overlay_ && _overlayRT && _scrollPanelRT && _scrollRect && itemsPanel_ &&
         _itemsPanelRT && scrollBar_ && _scrollBarRT && _slidingAreaRT && itemTemplate;
}

// The name lists are filled even when the tree is incomplete, but rows are then not built, because
// RebuildPanel dereferences the template and the items panel without checking them.
bool AutoCompleteComboBox1::Initialize() {
  const bool complete = FindTree();
  if (complete) {
    overlay_->SetActive(false);
    _scrollRect->content = itemsPanel_;
    itemTemplate->SetActive(false);
  } else {
    engine::LogError(
        "Something is setup incorrectly with the dropdownlist component causing a Null Refernece Exception");
  }
  panelObjects.clear();
  _prunedPanelItems.clear();
  AvailableOptions.assign(kCityNames.begin(), kCityNames.end());
  _panelItems = AvailableOptions;
  if (complete) RebuildPanel();
  return complete;
}

// Reuses rows still in the map and instantiates only the shortfall; Initialize empties the map
// first, so from there each name gets a new row. Names must stay distinct once lower-cased: the
// map holds one row per name, and a later duplicate would replace the earlier entry.
void AutoCompleteComboBox1::RebuildPanel() {
  _panelItems.clear();
  for (const auto& option : AvailableOptions) _panelItems.push_back(Lower(option));
  std::sort(_panelItems.begin(), _panelItems.end());
  _prunedPanelItems.clear();
  std::vector<engine::Ref<engine::GameObject>> rows;
  for (auto& [name, row] : panelObjects)
    if (row) rows.push_back(row);
  panelObjects.clear();
  auto& run = engine::run();
  while (rows.size() < _panelItems.size()) {
    auto& row = run.Instantiate(*itemTemplate, &itemsPanel_->transform());
    row.name = "Item " + std::to_string(rows.size());
    rows.emplace_back(row);
  }
  for (std::size_t i = 0; i < _panelItems.size(); ++i) {
    auto& row = *rows[i];
    const std::string name = _panelItems[i];
    // The template was switched off in Initialize, so each row is switched on explicitly.
    row.SetActive(true);
    row.name = "Item " + std::to_string(i) + " " + name;
    if (auto* label = ComponentAt<engine::Text>(row, "Text").Get()) label->text = name;
    if (auto* button = row.GetComponent<engine::Button>()) {
      // Clearing first keeps a reused row from also reporting its former name. The listener holds
      // its own copy of the name, as the loop's string is gone by the time of a click.
      button->RemoveAllListeners();
      button->AddListener([self = engine::Ref<AutoCompleteComboBox1>(*this), name] {
        if (self) self->OnItemClicked(name);
      });
    }
    panelObjects[name] = row;
  }
}

// Moves names between the two lists and switches their rows to match. With "del" typed, "delhi"
// stays in the first list, while "agra" is hidden and moved to the second. An empty text is found
// in every name, so it brings all rows back. Returning names are appended, so _panelItems does not
// stay sorted, but the rows themselves are not reordered.
void AutoCompleteComboBox1::PrunePanel(const std::string& typed) {
  const std::string wanted = Lower(typed);
  auto matches = [&](const std::string& name) { return Lower(name).find(wanted) != std::string::npos; };
  auto move = [&](std::vector<std::string>& from, std::vector<std::string>& to, bool shown) {
    std::vector<std::string> kept;
    for (auto& name : from) {
      // True for names already on the right side: matching ones when hiding, non-matching ones
      // when showing.
      if (matches(name) != shown) {
        kept.push_back(std::move(name));
        continue;
      }
      // The row has to be looked up before the name is moved from on the next line.
      if (auto row = panelObjects.find(name); row != panelObjects.end() && row->second) row->second->SetActive(shown);
      to.push_back(std::move(name));
    }
    from = std::move(kept);
  };
  move(_panelItems, _prunedPanelItems, false);
  // Names hidden by the first pass fail the same test here, so they are not shown again.
  move(_prunedPanelItems, _panelItems, true);
}

void AutoCompleteComboBox1::OnValueChanged(std::string currentText) {
  PrunePanel(currentText);
  RedrawPanel();
  if (_panelItems.empty()) {
    // Toggling only flips the flag, so setting it first makes the call below close the panel
    // whatever its state was.
    _isPanelActive = true;
    ToggleDropdownPanel(false);
  } else if (!_isPanelActive) {
    ToggleDropdownPanel(false);
  }
}

// The item is the lower-cased name, so that is what Text and the input receive. The toggle closes
// the list because a row is clicked while it is open; should SetText lead to OnValueChanged, the
// name still matches itself and the panel stays open until then.
void AutoCompleteComboBox1::OnItemClicked(std::string item) {
  Text = item;
  if (_mainInput) _mainInput->SetText(item);
  ToggleDropdownPanel(true);
}

void AutoCompleteComboBox1::ToggleDropdownPanel(bool /*directClick*/) {
  _isPanelActive = !_isPanelActive;
  if (overlay_) overlay_->SetActive(_isPanelActive);
  // The last sibling draws above the others.
  if (_isPanelActive && transform().parent()) transform().SetSiblingIndex(transform().parent()->childCount() - 1);
}

// With the initial count of 0 the list gets no height, so a positive count is needed before rows
// can be seen.
void AutoCompleteComboBox1::SetItemsToDisplay(int count) {
  _itemsToDisplay = count;
  RedrawPanel();
}

void AutoCompleteComboBox1::SetScrollBarWidth(float width) {
  _scrollBarWidth = width;
  RedrawPanel();
}

void AutoCompleteComboBox1::RedrawPanel() {
  // An incomplete tree was reported at set-up.
  if (!scrollBar_ || !_rectTransform || !_scrollPanelRT || !_itemsPanelRT || !_scrollBarRT || !_slidingAreaRT) return;
  const int shown = static_cast<int>(_panelItems.size());
  scrollBar_->SetActive(shown > _itemsToDisplay);
  // With no names left the earlier sizes stay as they are; OnValueChanged closes the panel in that
  // case.
  if (shown == 0) return;
  const auto box = _rectTransform->sizeDelta;
  // Each row counts as high as the box itself. For a box 30 high and a limit of 5, 12 names give
  // 150 and the scroll bar, while 2 names give 60 without it.
  const float h = box.y * static_cast<float>(std::min(_itemsToDisplay, shown));
  _scrollPanelRT->sizeDelta = {box.x, h};
  // The items are 5 narrower than the panel and shifted by 5: a box 200 wide gives 195.
  _itemsPanelRT->sizeDelta.x = _scrollPanelRT->sizeDelta.x - 5;
  _itemsPanelRT->anchoredPosition = {5, 0};
  _scrollBarRT->sizeDelta = {0, h};
  _slidingAreaRT->sizeDelta = {0, h - _scrollBarRT->sizeDelta.x};
}
