// UI element models and object templates, driven as app code and the player drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include <stdexcept>

#include "engine/testing/test_run.hpp"
#include "engine/ui/ui.hpp"
#include "probe.hpp"

using engine::testing::TestRun;
using probe::journal;

namespace {

// A script whose one bound method fails when it is called, as opposed to a binding that can't be
// called at all. The names given in Describe are the ones that the log line "Thrower.Boom failed:
// boom" is made of.
class Thrower : public engine::Script<Thrower> {
 public:
  void Boom() { throw std::runtime_error("boom"); }
  static void Describe(engine::ClassBuilder<Thrower>& c) { c.Name("Thrower").Method("Boom", &Thrower::Boom); }
};

// Awake looks for a child, so it sees whether the whole tree was built before it woke.
class RowView : public probe::Recorder<RowView> {
 public:
  // Note puts the component's label in front, so a row built by BuildRow leaves "row.Awake with
  // label" in the journal.
  void Awake() override { Note(transform().Find("Label") ? "Awake with label" : "Awake without label"); }
  static void Describe(engine::ClassBuilder<RowView>& c) { c.Name("RowView"); }
};

// RowView is added before the Label exists, on purpose for the tests: if components woke as soon
// as they were added, the journal would say "without label". The label text "row" is likewise set
// after AddComponent and still reaches the first entry.
void BuildRow(engine::GameObject& root) {
  root.AddComponent<RowView>().label = "row";
  // Created without a parent and then hung under the root. The builder gets no run as an argument,
  // so it goes through engine::run(), the current one.
  auto& label = engine::run().CreateObject("Label");
  label.transform().SetParent(&root.transform());
  label.AddComponent<engine::Text>().text = "fresh";
}

class Ui : public ::testing::Test {
 protected:
  // The journal is shared by all tests in the program, so entries left by an earlier one would
  // break the comparisons.
  void SetUp() override { journal().clear(); }
  TestRun t;
  engine::GameObject& Make(const std::string& name) { return t->CreateObject(name); }
};

TEST_F(Ui, ButtonRunsListenersThenBindingsInOrderAndABadBindingOnlyLogs) {
  auto& host = Make("Host");
  auto& target = host.AddComponent<probe::Plain>();
  auto& thrower = host.AddComponent<Thrower>();
  auto& button = Make("Send").AddComponent<engine::Button>();
  std::vector<std::string> order;
  // Bound before the listeners are added, so running the listeners first can't be mistaken for the
  // order of registration.
  button.Bind(engine::Ref<engine::Behaviour>(target), "Ping");
  button.Bind(engine::Ref<engine::Behaviour>(thrower), "Boom");
  button.Bind(engine::Ref<engine::Behaviour>(target), "Nope");
  // The method exists but the text can't be converted to its number, so the call is not made and
  // target.calls doesn't rise.
  button.Bind(engine::Ref<engine::Behaviour>(target), "Add", {"not a number"});
  button.Bind(engine::Ref<engine::Behaviour>(target), "Ping");
  button.AddListener([&] { order.push_back("first"); });
  // The count is read when the listener runs, so "second 0" proves that no binding had been called
  // by then.
  button.AddListener([&] { order.push_back("second " + std::to_string(target.calls)); });

  button.Press();

  EXPECT_EQ(order, (std::vector<std::string>{"first", "second 0"}));
  EXPECT_EQ(target.calls, 2) << "bindings after a failing one still run";
  EXPECT_TRUE(t.Logged("Thrower.Boom failed: boom"));
  auto lines = t.LogLines();
  auto mentions = [&](const std::string& part) {
    // Counts lines instead of merely finding one, so a failure logged twice would show as well.
    return std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_EQ(mentions("Plain.Nope"), 1);
  EXPECT_EQ(mentions("Plain.Add could not be called"), 1);
}

TEST_F(Ui, ButtonSkipsADestroyedTargetWithAnErrorAndRemoveAllListenersKeepsBindings) {
  auto& target = Make("Target").AddComponent<probe::Plain>();
  auto& gone = Make("Gone").AddComponent<probe::Plain>();
  auto& button = Make("Send").AddComponent<engine::Button>();
  int heard = 0;
  button.AddListener([&] { ++heard; });
  button.Bind(engine::Ref<engine::Behaviour>(gone), "Ping");
  button.Bind(engine::Ref<engine::Behaviour>(target), "Ping");
  // Bound first, destroyed afterwards: the binding outlives its target and has to notice that when
  // pressed. From here on the reference gone must not be used.
  t->DestroyImmediate(gone.gameObject());
  // Removes what code added with AddListener; the bindings stay, which is why the target still
  // gets its Ping.
  button.RemoveAllListeners();

  button.Press();

  EXPECT_EQ(heard, 0);
  EXPECT_EQ(target.calls, 1);
  EXPECT_TRUE(t.Logged("Button 'Send': the object bound to 'Ping' is gone"));
}

// What a check of scene data reads: each binding as set, and why it could not be called, without
// calling anything.
TEST_F(Ui, ABindingSaysWhyItCannotBeCalledWithoutCallingIt) {
  auto& target = Make("Target").AddComponent<probe::Plain>();
  auto& gone = Make("Gone").AddComponent<probe::Plain>();
  const struct {
    engine::Behaviour* target;
    std::string method;
    std::vector<std::string> args;
    // Empty means that the binding can be called; otherwise the exact text expected from
    // Unresolved.
    std::optional<std::string> why;
  } cases[] = {
      {&target, "Ping", {}, std::nullopt},
      {&target, "Add", {"1"}, std::nullopt},  // the second argument has its default
      {&target, "Greet", {"Asha", "true"}, std::nullopt},
      {&target, "Nope", {}, "Plain.Nope is not a bound method"},
      {&target, "Add", {}, "Plain.Add could not be called: Add takes 2 argument(s), got 0"},
      {&target, "Ping", {"1"}, "Plain.Ping could not be called: Ping takes 0 argument(s), got 1"},
      {&target, "Half", {"half"}, "Plain.Half could not be called: Half: argument 1: 'half' is not a number"},
      {&gone, "Ping", {}, "the object bound to 'Ping' is gone"},
  };
  auto& button = Make("Send").AddComponent<engine::Button>();
  // Bind takes the faulty rows without complaint. The loop has to come before the destruction
  // below, since it dereferences the pointer to gone.
  for (const auto& c : cases) button.Bind(engine::Ref<engine::Behaviour>(*c.target), c.method, c.args);
  t->DestroyImmediate(gone.gameObject());

  // Asserted because the loop indexes both lists by the same number.
  ASSERT_EQ(button.bindings().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(button.bindings()[i].method, cases[i].method);
    EXPECT_EQ(button.bindings()[i].args, cases[i].args);
    EXPECT_EQ(engine::Button::Unresolved(button.bindings()[i]), cases[i].why) << cases[i].method;
  }
  EXPECT_EQ(target.calls, 0);
}

TEST_F(Ui, ToggleReportsEveryChangeWhoeverMakesItAndNothingElse) {
  auto& toggle = Make("Remember").AddComponent<engine::Toggle>();
  std::vector<bool> heard;
  toggle.AddListener([&](bool on) { heard.push_back(on); });
  // A toggle starts off, so this sets what is already there and isn't reported. Of the four calls
  // two change something: on, then off.
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle.isOn());
}

TEST(Utf8, LengthAndPrefixCountCharactersNotBytes) {
  struct Case {
    std::string text;
    int length;
    int keep;
    std::string prefix;
  };
  // Bytes are written as escapes, so the cases don't depend on the source file's encoding. A
  // prefix ends between characters: two characters of the € row are 3 + 4 = 7 bytes. Asking for
  // more than there is, 5 of "abc", gives the whole text.
  const std::vector<Case> cases = {
      {"", 0, 3, ""},
      {"abc", 3, 5, "abc"},
      {"h\xC3\xA9llo", 5, 2, "h\xC3\xA9"},                       // é is two bytes
      {"\xE2\x82\xAC\xF0\x9F\x98\x80x", 3, 2, "\xE2\x82\xAC\xF0\x9F\x98\x80"},  // € and an emoji
      {"ab", 2, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::Utf8Length(c.text), c.length);
    EXPECT_EQ(engine::Utf8Prefix(c.text, c.keep), c.prefix);
  }
}

TEST_F(Ui, InputFieldCutsSetTextToTheLimitAndReportsOnlyRealChanges) {
  auto& field = Make("Email").AddComponent<engine::InputField>();
  std::vector<std::string> changes, ends;
  field.AddChangeListener([&](const std::string& s) { changes.push_back(s); });
  field.AddEndEditListener([&](const std::string& s) { ends.push_back(s); });
  // Counted in characters, as Utf8Length does: a limit in bytes would cut "étés!" after "ét" and
  // the first byte of the second é.
  field.characterLimit = 4;

  field.SetText("\xC3\xA9t\xC3\xA9s!");  // "étés!" is five characters, seven bytes
  // The comparison with the old text comes after the cut, so this is no change and isn't reported.
  field.SetText("\xC3\xA9t\xC3\xA9s");   // the same four characters once cut
  field.EndEdit();
  // A limit of 0 means no limit, not an empty field.
  field.characterLimit = 0;
  field.SetText("anything at all");

  EXPECT_EQ(changes, (std::vector<std::string>{"\xC3\xA9t\xC3\xA9s", "anything at all"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"\xC3\xA9t\xC3\xA9s"}));
  EXPECT_EQ(field.text(), "anything at all");
}

TEST_F(Ui, DropdownKeepsItsValueInsideTheOptionsAndReportsChanges) {
  auto& dropdown = Make("Age").AddComponent<engine::Dropdown>();
  dropdown.options = {"3", "4", "5"};
  std::vector<int> heard;
  dropdown.AddListener([&](int v) { heard.push_back(v); });
  dropdown.SetValue(2);
  dropdown.SetValue(2);
  // 9 is brought down to the last index, 2, which is already chosen, so nothing is reported. The
  // -1 below becomes 0, which is a change.
  dropdown.SetValue(9);
  dropdown.SetValue(-1);
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));
  EXPECT_EQ(dropdown.selectedText(), "3");
}

// ---- templates ----

TEST_F(Ui, InstantiateBuildsAFreshTreeUnderTheParentAndWakesItWhenWhole) {
  t->RegisterTemplate("Row", BuildRow);
  auto& list = Make("List");
  auto& first = t->Instantiate("Row", &list.transform());
  // Marks the first row, so that a copy of its present state could be told from a new build.
  first.transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text = "changed";
  // Given an object, Instantiate looks up the template it came from and runs the builder again.
  // That is why the second row says "fresh" and bears the template's name.
  auto& second = t->Instantiate(first, &list.transform());

  EXPECT_EQ(journal(), (std::vector<std::string>{"row.Awake with label", "row.OnEnable", "row.Awake with label",
                                                 "row.OnEnable"}));
  EXPECT_NE(&first, &second);
  EXPECT_EQ(list.transform().childCount(), 2);
  EXPECT_EQ(second.transform().parent(), &list.transform());
  EXPECT_EQ(second.name, "Row");
  EXPECT_EQ(second.transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text, "fresh");
  // Both rows match this path; the first one made is found.
  EXPECT_EQ(t->Find("List/Row/Label"), &first.transform().Find("Label")->gameObject());
}

TEST_F(Ui, InstantiateUnderAnInactiveParentWakesOnlyOnActivation) {
  t->RegisterTemplate("Row", BuildRow);
  auto& hidden = Make("Hidden");
  hidden.SetActive(false);
  // The tree is built at once, but under an inactive parent neither Awake nor OnEnable runs until
  // the parent is activated.
  t->Instantiate("Row", &hidden.transform());
  EXPECT_TRUE(journal().empty());
  hidden.SetActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"row.Awake with label", "row.OnEnable"}));
}

TEST_F(Ui, InstantiateRefusesUnknownTemplatesAndObjectsNotMadeFromOne) {
  try {
    t->Instantiate("Nowhere", nullptr);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    // The message has to name the template asked for, so that a misspelt name can be found from
    // the error.
    EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
  }
  // An object made by CreateObject has no template behind it, so there is no builder to run again.
  EXPECT_THROW(t->Instantiate(Make("Handmade"), nullptr), std::invalid_argument);
}

TEST_F(Ui, ABuilderThatThrowsLeavesNothingBehind) {
  // Fails after a component has been added, so there is a half-built root to clear away. The
  // builder's own exception reaches the caller.
  t->RegisterTemplate("Broken", [](engine::GameObject& root) {
    root.AddComponent<RowView>();
    throw std::runtime_error("half built");
  });
  const auto before = t->AllObjects().size();
  EXPECT_THROW(t->Instantiate("Broken", nullptr), std::runtime_error);
  EXPECT_EQ(t->AllObjects().size(), before);
  // A wake-up still queued for the discarded root would run in this frame and show in the journal.
  t.Frames(1);
  EXPECT_TRUE(journal().empty());
}

TEST(Templates, InstantiatedWhileASceneBuildsWakesWithTheScene) {
  // Cleared before the run is made, because the scene is built and woken inside the TestRun
  // constructor. For the same reason the builder below uses engine::run(): t isn't ready yet when
  // it runs.
  journal().clear();
  auto list = std::make_shared<engine::BuildList>();
  list->Add(0, "Main", [](engine::Scene& s) {
    engine::run().RegisterTemplate("Row", BuildRow);
    auto& root = s.CreateObject("List");
    engine::run().Instantiate("Row", &root.transform());
    s.CreateObject("After").AddComponent<probe::Plain>().label = "after";
  });
  TestRun t(list);
  // The row wakes complete and ahead of "After", following the order in which the scene made them.
  EXPECT_EQ(journal(), (std::vector<std::string>{"row.Awake with label", "row.OnEnable", "after.Awake",
                                                 "after.OnEnable"}));
}

}  // namespace
