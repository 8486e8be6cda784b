// When the player's waits return and what its checks see, on a small screen of the test's own
// whose start undoes earlier input, as the app's sign-in screen does.
#include <gtest/gtest.h>

#include "engine/core/static.hpp"
#include "engine/ui/ui.hpp"
#include "play.hpp"
#include "platform/services.hpp"

namespace {

// The screen the timing checks depend on. Its Start counts itself, logs the count and switches the
// toggle off, so a tap made too early leaves a visible trace. The bound methods give scripts
// something to invoke: a reload, a readable count, analytics calls, a slower clock and text with
// control characters.
class Form : public engine::Script<Form> {
 public:
  // Held outside the instance because a reload builds a new Form; a plain member would read 1
  // after every start.
  inline static engine::Static<int> starts;
  // Filled in by BuildForm after this component has been created, so neither reference can be used
  // before the scene is built.
  engine::Ref<engine::Toggle> tc;
  engine::Ref<engine::Text> note;

  void Start() override {
    *starts += 1;
    engine::Log("started " + std::to_string(*starts));
    // Turning off a toggle that is already off logs nothing, so a "tc off" line means that a start
    // ran after the tap.
    if (tc) tc->SetIsOn(false);
  }
  // The load is asynchronous: the call returns with the old Form still active and the new one
  // pending, which is the state the reload tests need.
  void Reload() { engine::run().LoadSceneAsync("Form"); }
  int Starts() { return *starts; }
  // Records one event with two parameters and one user property, so the checks can match on the
  // name alone, on parameters, or on the property's value.
  void Track() {
    platform::Analytics::LogEvent("opened", {{"screen", "form"}, {"step", "1"}});
    platform::Analytics::SetUserProperty("cohort2", "True");
  }
  void SlowDown() { engine::time().timeScale = 0.5; }
  // The log line has an escape and a bell character, the note a line break: bytes that must not
  // reach the terminal as they are.
  void Shout() {
    engine::Log("\x1b[31mred\x1b[0m\x07");
    if (note) note->text = "two\nlines";
  }
  // Scripts reach methods by the names bound here, so one left out is reported as having no bound
  // method even if the class has it.
  static void Describe(engine::ClassBuilder<Form>& c) {
    c.Name("Form")
        .Method("Reload", &Form::Reload)
        .Method("Starts", &Form::Starts)
        .Method("Track", &Form::Track)
        .Method("SlowDown", &Form::SlowDown)
        .Method("Shout", &Form::Shout);
  }
};

// Two classes of one name in two namespaces, as two games may have.
namespace hockey {
// Shares the registered name "Counter" with the class in race, but has no Reset. A script must add
// the namespace to be sure which Bump it calls.
class Counter : public engine::Script<Counter> {
 public:
  void Bump() { engine::Log("hockey bump"); }
  static void Describe(engine::ClassBuilder<Counter>& c) { c.Name("Counter").Method("Bump", &Counter::Bump); }
};
}  // namespace hockey
namespace race {
class Counter : public engine::Script<Counter> {
 public:
  void Bump() { engine::Log("race bump"); }
  // Bound in this class alone, so the short form `Counter.Reset` can mean just one method.
  void Reset() { engine::Log("race reset"); }
  static void Describe(engine::ClassBuilder<Counter>& c) {
    c.Name("Counter").Method("Bump", &Counter::Bump).Method("Reset", &Counter::Reset);
  }
};
}  // namespace race

// The form is added before the toggle and the note it refers to, so its references are set
// afterwards. The toggle's listener writes each change to the log, which is how the tests see
// whether a tap lasted.
void BuildForm(engine::Scene& s) {
  auto& canvas = s.CreateObject("Canvas");
  auto& form = s.CreateObject("form", canvas).AddComponent<Form>();
  auto& tc = s.CreateObject("tc", canvas).AddComponent<engine::Toggle>();
  tc.AddListener([](bool on) { engine::Log(std::string("tc ") + (on ? "on" : "off")); });
  form.tc = &tc;
  form.note = &s.CreateObject("note", canvas).AddComponent<engine::Text>();
  s.CreateObject("counters").AddComponent<hockey::Counter>();
  s.CreateObject("counters2").AddComponent<race::Counter>();
}

// Form has index 0 and is the scene that boots. Other contains no Form, so opening it and coming
// back forces a second start.
player::Options FormOptions() {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Form", BuildForm);
  build->Add(1, "Other", [](engine::Scene& s) { s.CreateObject("other"); });
  options.build = build;
  return options;
}

using playtest::Has;

// Runs every script here on the small build above; a fresh build list and player are made per
// call, so each script counts its starts from 1.
playtest::Result Play(const std::string& text) { return playtest::Play(text, FormOptions()); }

TEST(PlayerTiming, WaitUntilSceneMeetsAStartedScreen) {
  // The tap comes after the screen's start: the toggle stays on, no start runs after it.
  auto r = Play("boot\nwait until scene Form\nexpect log \"started 1\"\ntap */tc\nframes 3\nexpect no-log \"tc off\"\n"
                "expect log \"tc on\"\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PlayerTiming, OpenRunsTheSceneToItsFirstFrame) {
  // There is no wait between `open 0` and the tap. The "started 2" line must already be there and
  // the tap must last, so `open` returns only after the new scene's start.
  auto r = Play("boot\nopen Other\nopen 0\nexpect log \"started 2\"\ntap */tc\nframes 2\nexpect no-log \"tc off\"\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PlayerTiming, AReloadOfTheActiveSceneIsWaitedFor) {
  // After `invoke Form.Reload` a scene named Form is still active, but the wait must not accept
  // it: Starts has to read 2 afterwards. The final wait allows no time at all and passes because
  // no load is pending.
  auto r = Play(
      "boot\nwait until scene Form\nexpect value Form.Starts = 1\n"
      "invoke Form.Reload\nwait until scene Form within 1s\nexpect value Form.Starts = 2\n"
      // Nothing pending: the started scene is there already, and no frame runs.
      "wait until scene Form within 0ms\nexpect value Form.Starts = 2\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PlayerTiming, AWaitForASceneThatDoesNotStartInTimeFails) {
  // A pending load needs frames to finish and 0ms allows none, so the wait fails. The message
  // tells the old active scene from the new load of the same name.
  auto r = Play("boot\nwait until scene Form\ninvoke Form.Reload\nwait until scene Form within 0ms\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(Has(r, "no scene 'Form' within 0s; active scene is Form, a new load of it pending")) << r.output;
}

TEST(PlayerTiming, WaitUntilLogSeesOnlyLaterLinesAndMovesTheExpectCursor) {
  // "started 1" was logged before this wait began, so it does not count, and no further start
  // comes within the second.
  auto early = Play("boot\nwait until scene Form\nwait until log \"started 1\" within 1s\n");
  EXPECT_EQ(early.status, 1) << early.output;
  EXPECT_TRUE(Has(early, "no log 'started 1' within 1s")) << early.output;

  // The wait matches "started 2" and moves the cursor past it, so the older "started 1" can no
  // longer be found.
  auto r = Play(
      "boot\nwait until scene Form\ninvoke Form.Reload\nwait until log \"started 2\"\n"
      "expect log \"started 1\"\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(Has(r, "no log line 'started 1' after 'started 2'")) << r.output;
}

TEST(PlayerChecks, NewChecksPassAndFailOnWhatTheAppDid) {
  const std::string setup = "boot\nwait until scene Form\ninvoke Form.Track\ninvoke Form.SlowDown\ninvoke Form.Shout\n";
  struct Case {
    std::string check;
    std::string failure;  // empty: the check holds
  };
  // Asking for Form.Track's value is a failed check and not a refused script, because the method
  // is bound and merely returns nothing. In the note cases the script itself receives a backslash
  // and an n, which it turns into the line break the note has.
  const std::vector<Case> cases = {
      {"expect event opened", ""},
      {"expect event opened screen=form step=1", ""},
      {"expect event opened screen=menu", "no opened with those parameters was recorded"},
      {"expect event closed", "no service recorded closed"},
      {"expect event cohort2 value=True", ""},
      {"expect event cohort2 value=False", "no cohort2 with those parameters"},
      {"expect no-event closed", ""},
      {"expect no-event opened", "the analytics stand-in recorded opened"},
      {"expect no-log~ blue", ""},
      {"expect no-log~ red", "was logged"},
      {"expect timescale 0.5", ""},
      {"expect timescale 1", "expected time scale 1, found 0.5"},
      {"expect value Form.Starts = 1", ""},
      {"expect value Form.Starts = 3", "expected Form.Starts = '3', found '1'"},
      {"expect value Form.Track = 1", "Form.Track returns nothing"},
      {"expect text */note \"two\\nlines\"", ""},
      {"expect text */note \"two lines\"", "found 'two\\u000alines'"},
      // Checks compare the app's raw text; only the printing escapes it.
      {"expect log~ \"[31mred\"", ""},
      {"expect no-log~ u001b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.check);
    auto r = Play(setup + c.check + "\n");
    EXPECT_EQ(r.status, c.failure.empty() ? 0 : 1) << r.output;
    if (!c.failure.empty()) {
      EXPECT_TRUE(Has(r, c.failure)) << r.output;
    }
  }
}

TEST(PlayerChecks, AppTextReachesTheTerminalWithItsControlCharactersEscaped) {
  auto r = Play("boot\nwait until scene Form\ninvoke Form.Shout\nshow ui\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "log    \\u001b[31mred\\u001b[0m\\u0007")) << r.output;
  EXPECT_TRUE(Has(r, "Canvas/note text 'two\\u000alines'")) << r.output;
  // Searches the whole output, so a raw byte printed by another line would be found too.
  EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.output.find('\x07'), std::string::npos);
}

TEST(PlayerChecks, InvokeReachesAClassByItsNamespaceWhereTwoShareAName) {
  // Each expectation uses up one log line in order. The second "hockey bump" must therefore come
  // after "race reset", which shows that the bare Counter.Bump reached the hockey class.
  auto r = Play(
      "boot\nwait until scene Form\ninvoke race.Counter.Bump\ninvoke hockey.Counter.Bump\ninvoke Counter.Reset\n"
      "invoke Counter.Bump\n"
      "expect log \"race bump\"\nexpect log \"hockey bump\"\nexpect log \"race reset\"\nexpect log \"hockey bump\"\n");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(PlayerChecks, AScriptNamingAnUnknownClassOrMethodRunsNothing) {
  struct Case {
    std::string line;
    std::string reason;
  };
  // The third case asks for a method that the other Counter has; with the namespace given, that
  // does not help. The last one shows that `expect value` names are checked the same way as
  // `invoke`.
  const std::vector<Case> cases = {
      {"invoke Form.Fly", "line 3: invoke: Form has no bound method 'Fly'"},
      {"invoke Nobody.Reload", "line 3: invoke: unknown class 'Nobody'"},
      {"invoke hockey.Counter.Reset", "line 3: invoke: hockey.Counter has no bound method 'Reset'"},
      {"expect value Form.Count = 1", "line 3: expect: Form has no bound method 'Count'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto r = Play("boot\nwait 1s\n" + c.line + "\n");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(Has(r, c.reason)) << r.output;
    EXPECT_FALSE(Has(r, "scene  Form")) << "nothing ran\n" << r.output;
  }
}

TEST(PlayerChecks, PrefSetsAStoredPreferenceBetweenRuns) {
  // Covers the three types, with a quoted string keeping its space. The second round changes only
  // coins, so ratio must still be there from the first.
  auto r = Play(
      "pref coins int 120\npref ratio float 0.5\npref Username string \"Asha Rao\"\nboot\n"
      "expect pref coins 120\nexpect pref ratio 0.5\nexpect pref Username \"Asha Rao\"\nquit\n"
      "pref coins int 7\nboot\nexpect pref coins 7\nexpect pref ratio 0.5\n");
  EXPECT_EQ(r.status, 0) << r.output;
  // Values are refused, not rounded or cut: 1.5 has a fraction, 99999999999 does not fit in 32
  // bits, and inf is not accepted as a float.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"boot\npref coins int 1\n", "pref only works between runs"},
      {"pref coins int 1.5\n", "'1.5' is not an integer"},
      {"pref coins int 99999999999\n", "'99999999999' is not an integer"},
      {"pref ratio float inf\n", "'inf' is not a number"},
  };
  for (const auto& [script, reason] : refused) {
    SCOPED_TRACE(script);
    auto bad = Play(script);
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_TRUE(Has(bad, reason)) << bad.output;
  }
}

}  // namespace
