/*
 * Tests the city drop-down against a hand-built object tree and the real city list. BoxFixture
 * assembles the tree, wakes the box and feeds typed text to it as the input field would. The tests
 * then read the visible rows, the panel's sizes and its open state. Leaving out one part of the
 * tree exercises the failed set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "accounts/auto_complete_combo_box1.hpp"
#include "accounts/city_names.hpp"
#include "engine/core/run.hpp"
#include "engine/testing/test_run.hpp"

namespace {

using engine::GameObject;

// Creates the object at the top of the run and then hangs it under the parent, so a run must
// already exist.
GameObject& Child(GameObject& parent, const char* name) {
  auto& object = engine::run().CreateObject(name);
  object.transform().SetParent(&parent.transform());
  return object;
}

// The tree the box expects, as the login scene builds it; `skip` leaves one part out.
struct BoxFixture {
  // Declared first, so the run exists before the constructor creates objects in it.
  engine::testing::TestRun t;
  AutoCompleteComboBox1* box = nullptr;
  engine::InputField* input = nullptr;
  GameObject* overlay = nullptr;
  GameObject* items = nullptr;
  GameObject* scrollbar = nullptr;

  explicit BoxFixture(const std::string& skip = "") {
    auto& root = engine::run().CreateObject("cityFld");
    root.AddComponent<engine::RectShape>().sizeDelta = {300, 40};
    if (skip != "InputField") input = &Child(root, "InputField").AddComponent<engine::InputField>();
    overlay = &Child(root, "Overlay");
    overlay->AddComponent<engine::RectShape>();
    auto& panel = Child(*overlay, "ScrollPanel");
    panel.AddComponent<engine::RectShape>();
    panel.AddComponent<engine::ScrollRect>();
    items = &Child(panel, "Items");
    items->AddComponent<engine::RectShape>();
    scrollbar = &Child(panel, "Scrollbar");
    scrollbar->AddComponent<engine::RectShape>();
    if (skip != "SlidingArea") Child(*scrollbar, "SlidingArea").AddComponent<engine::RectShape>();
    // The row needs a button to be picked and a child named "Text" for its label, which ShownRows
    // looks up by that name.
    t->RegisterTemplate("Row", [](GameObject& row) {
      row.AddComponent<engine::Button>();
      auto& label = engine::run().CreateObject("Text");
      label.transform().SetParent(&row.transform());
      label.AddComponent<engine::Text>();
    });
    if (skip != "ItemTemplate") t->Instantiate("Row", &root.transform()).name = "ItemTemplate";
    // Adding the box to an active object would wake it before _itemsToDisplay is set.
    root.SetActive(false);  // scene values first, then the box wakes up
    box = &root.AddComponent<AutoCompleteComboBox1>();
    box->_itemsToDisplay = 5;
    root.SetActive(true);
    // Connects typing to filtering, so SetText in a test takes the same path as the player's
    // input. The listener keeps this, so a fixture must not be moved or copied.
    if (input) input->AddChangeListener([this](const std::string& text) { box->OnValueChanged(text); });
  }

  // Filtering hides rows instead of removing them, so only active ones count. They come in child
  // order, which lets the tests check sorting.
  std::vector<std::string> ShownRows() const {
    std::vector<std::string> shown;
    for (auto* row : items->transform().children())
      if (row->gameObject().activeSelf()) shown.push_back(row->Find("Text")->gameObject().GetComponent<engine::Text>()->text);
    return shown;
  }
  bool Open() const { return overlay->activeSelf(); }
};

TEST(CityBox, TheCityListIsSortedWithOtherLastAndHasNoDuplicates) {
  EXPECT_EQ(kCityNames.size(), 458u);
  EXPECT_EQ(kCityNames.back(), "Other");
  // The last entry is left out of the check because "Other" stands at the end on purpose.
  EXPECT_TRUE(std::is_sorted(kCityNames.begin(), kCityNames.end() - 1));
  std::set<std::string> lower;
  for (auto name : kCityNames) {
    std::string l(name);
    std::transform(l.begin(), l.end(), l.begin(), ::tolower);
    lower.insert(l);
  }
  // The set holds lower-case copies, so two names differing only in case would make it smaller
  // than 458.
  EXPECT_EQ(lower.size(), 458u);
}

TEST(CityBox, BuildsOneSortedLowerCaseRowPerCityOnce) {
  BoxFixture f;
  const auto rows = f.ShownRows();
  ASSERT_EQ(rows.size(), 458u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  // The rows are sorted anew, so "other" loses its last place in the list and stands before
  // "pachmarhi".
  EXPECT_EQ(rows[std::find(rows.begin(), rows.end(), "other") - rows.begin() + 1], "pachmarhi");
  // A row's object name holds its index and its text; a later test finds a row by such a name.
  EXPECT_EQ(f.items->transform().GetChild(0).gameObject().name, "Item 0 abohar");
  EXPECT_FALSE(f.Open());
  EXPECT_FALSE(f.box->itemTemplate->activeSelf());
  EXPECT_TRUE(f.box->_scrollRect->content == f.items);
}

TEST(CityBox, FiltersByWhatIsTypedIgnoringCase) {
  BoxFixture f;
  struct Step {
    std::string typed;
    std::vector<std::string> expected;  // empty: count only
    std::size_t count;
    bool open;
  };
  // Counted from the list itself, in both cases, so the expected number follows the data.
  auto withN = static_cast<std::size_t>(std::count_if(kCityNames.begin(), kCityNames.end(), [](auto name) {
    return std::string(name).find_first_of("nN") != std::string::npos;
  }));
  // The steps share one box, so each starts from the rows the last one left. Going from "n" to
  // "na" and back to "n" proves that rows dropped by the longer text return. Nothing matches
  // "zzz", which closes the panel; empty text shows all and opens it.
  const std::vector<Step> steps = {
      {"mum", {"mumbai", "navi mumbai"}, 2, true},
      {"MUM", {"mumbai", "navi mumbai"}, 2, true},
      {"zzz", {}, 0, false},
      {"", {}, 458, true},
      {"n", {}, withN, true},
      {"na", {}, 0, true},
      {"n", {}, withN, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("typed '" + step.typed + "'");
    f.input->SetText(step.typed);
    const auto rows = f.ShownRows();
    if (!step.expected.empty()) {
      EXPECT_EQ(rows, step.expected);
    } else if (step.count) {
      // The "na" step has count 0 and no list, so its row number is not checked, only the order,
      // the total and the open state.
      EXPECT_EQ(rows.size(), step.count);
    } else if (step.typed == "zzz") {
      EXPECT_TRUE(rows.empty());
    }
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));  // rows keep their order
    // Rows move between the two lists; the sum shows none is lost or doubled.
    EXPECT_EQ(f.box->_panelItems.size() + f.box->_prunedPanelItems.size(), 458u);
    EXPECT_EQ(f.Open(), step.open);
    EXPECT_EQ(f.box->_isPanelActive, step.open);
  }
}

TEST(CityBox, PickingARowWritesItInSmallLettersAndCloses) {
  BoxFixture f;
  f.input->SetText("delhi");
  ASSERT_TRUE(f.Open());
  auto* row = f.items->transform().Find("Item 299 new delhi");
  ASSERT_NE(row, nullptr);
  // Writing the picked name into the field filters again, so only "new delhi" stays shown, yet the
  // panel must end up closed.
  row->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(f.input->text(), "new delhi");
  EXPECT_EQ(f.box->Text, "new delhi");
  EXPECT_FALSE(f.Open());
  EXPECT_EQ(f.ShownRows(), (std::vector<std::string>{"new delhi"}));
}

TEST(CityBox, SizesThePanelByTheShownRowsAndShowsTheScrollBarWhenTheyOverflow) {
  BoxFixture f;
  struct Case {
    std::string typed;
    float height;
    bool scrollbar;
  };
  // A row is 40 high and at most five are displayed: "mum" matches two rows, giving 80, and empty
  // text is capped at 5 x 40 = 200 with the scroll bar. "mumbai" also matches "navi mumbai", so it
  // gives 80 again.
  const std::vector<Case> cases = {{"mum", 80, false}, {"", 200, true}, {"mumbai", 80, false}, {"abohar", 40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.input->SetText(c.typed);
    EXPECT_EQ(f.box->_scrollPanelRT->sizeDelta, (engine::Vector2{300, c.height}));
    // The item area starts 5 in from the left and is 5 narrower than the box: 300 - 5 = 295.
    EXPECT_EQ(f.box->_itemsPanelRT->sizeDelta.x, 295);
    EXPECT_EQ(f.box->_itemsPanelRT->anchoredPosition, (engine::Vector2{5, 0}));
    EXPECT_EQ(f.box->_scrollBarRT->sizeDelta, (engine::Vector2{0, c.height}));
    EXPECT_EQ(f.box->_slidingAreaRT->sizeDelta.y, c.height);
    EXPECT_EQ(f.scrollbar->activeSelf(), c.scrollbar);
  }
}

TEST(CityBox, OpeningMovesTheBoxAboveItsSiblings) {
  BoxFixture f;
  auto& form = f.t->CreateObject("form");
  f.box->transform().SetParent(&form.transform());
  Child(form, "after");
  f.input->SetText("goa");
  // The box was child 0 with "after" at 1. Opening makes it the last child, so it draws over its
  // siblings.
  EXPECT_EQ(f.box->transform().GetSiblingIndex(), 1);
}

TEST(CityBox, AnIncompleteTreeIsReportedAndLeavesTheBoxUnusable) {
  for (const std::string part : {"InputField", "SlidingArea", "ItemTemplate"}) {
    SCOPED_TRACE(part);
    BoxFixture f(part);
    EXPECT_TRUE(f.t.Logged(
        "Something is setup incorrectly with the dropdownlist component causing a Null Refernece Exception"));
    EXPECT_FALSE(f.box->Initialize());
    EXPECT_TRUE(f.ShownRows().empty());
    // Called directly because without an input field no listener was attached.
    f.box->OnValueChanged("mum");  // nothing to show, and no crash
  }
}

}  // namespace
