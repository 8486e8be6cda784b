#pragma once
// The registration form's city box: an input with a drop-down list of the city names that
// shrinks to the names containing what has been typed. Rows are built once and only shown or
// hidden afterwards.
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/ui.hpp"

class AutoCompleteComboBox1 : public engine::Script<AutoCompleteComboBox1> {
 public:
  std::vector<std::string> AvailableOptions;
  std::vector<std::string> _panelItems;        // lower-cased names shown
  std::vector<std::string> _prunedPanelItems;  // lower-cased names hidden by the typed text
  std::map<std::string, engine::Ref<engine::GameObject>> panelObjects;
  engine::Ref<engine::GameObject> itemTemplate;
  engine::Ref<engine::InputField> _mainInput;
  engine::Ref<engine::RectShape> _rectTransform, _overlayRT, _scrollPanelRT, _itemsPanelRT, _scrollBarRT,
      _slidingAreaRT;
  engine::Ref<engine::ScrollRect> _scrollRect;
  bool _isPanelActive = false;
  std::string Text;  // the last picked name
  engine::Ref<engine::GameObject> SelectedItem;  // nothing sets it
  int _itemsToDisplay = 0;
  float _scrollBarWidth = 20;

  void Awake() override { Initialize(); }

  // False when the object tree under the box is incomplete (the box is then unusable).
  bool Initialize();
  void OnValueChanged(std::string currentText);
  void OnItemClicked(std::string item);
  void ToggleDropdownPanel(bool directClick);

  int ItemsToDisplay() const { return _itemsToDisplay; }
  void SetItemsToDisplay(int count);
  float ScrollBarWidth() const { return _scrollBarWidth; }
  void SetScrollBarWidth(float width);

  static void Describe(engine::ClassBuilder<AutoCompleteComboBox1>& c) {
    c.Name("AutoCompleteComboBox1")
        .Method("Initialize", &AutoCompleteComboBox1::Initialize)
        .Method("OnValueChanged", &AutoCompleteComboBox1::OnValueChanged)
        .Method("OnItemClicked", &AutoCompleteComboBox1::OnItemClicked)
        .Method("ToggleDropdownPanel", &AutoCompleteComboBox1::ToggleDropdownPanel)
        .Method("SetItemsToDisplay", &AutoCompleteComboBox1::SetItemsToDisplay)
        .Method("SetScrollBarWidth", &AutoCompleteComboBox1::SetScrollBarWidth);
  }

 private:
  bool FindTree();
  void RebuildPanel();
  void PrunePanel(const std::string& typed);
  void RedrawPanel();
  engine::Ref<engine::GameObject> overlay_, scrollBar_, itemsPanel_;
};
