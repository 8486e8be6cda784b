// The player's fingers on elements and colliders (`tap`, `press`, `release`) and its ears
// (`expect audio`, `expect sound`, `show audio`, the `sound` lines), on a playground of the test's own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/physics2d/physics2d.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/ui.hpp"
#include "play.hpp"
#include "platform/device.hpp"
#include "pointer_probes.hpp"
#include "player.hpp"
#include "script.hpp"

namespace {

using engine::GameObject;
using probe::PointerLog;
using probe::TapLog;

// A jump control as a platformer binds it: held, the hero glides, frame by frame.
class Jumper : public engine::Script<Jumper> {
 public:
  // The event triggers in the playground bind to these methods by string, so the names registered
  // here must match the ones passed to Bind.
  static void Describe(engine::ClassBuilder<Jumper>& c) {
    c.Name("Jumper").Method("Jump", &Jumper::Jump).Method("JumpOff", &Jumper::JumpOff);
  }
  void Jump() {
    holding = true;
    engine::Log("jump");
  }
  void JumpOff() {
    holding = false;
    // The total is logged but not reset, so a second hold on the same Jumper would go on counting
    // from the first.
    engine::Log("jump off after gliding " + std::to_string(glided) + " frames");
  }
  // Counts a frame when the button is down as Update runs. In the jump case the press runs one
  // frame and "frames 4" runs four more, and the release reaches JumpOff before its own frame's
  // Update, which makes 5.
  void Update() override { glided += holding ? 1 : 0; }
  bool holding = false;
  int glided = 0;
};

// The collider makes the object reachable by a finger and TapLog writes the mouse messages it
// receives to the log, where the scripts look for them.
GameObject& Box(engine::Scene& s, const std::string& name, engine::Vector3 at) {
  auto& object = s.CreateObject(name);
  object.transform().SetLocalPosition(at);
  object.AddComponent<engine::BoxCollider2D>();
  object.AddComponent<TapLog>();
  return object;
}

// The camera sees (0, 0) at the screen's centre (540, 960), 192 pixels to a unit.
void BuildPlayground(engine::Scene& s) {
  auto& camera = s.CreateObject("Main Camera");
  // Taps on colliders need a main camera to turn a world position into a screen point. The Dark
  // scene has none, which is how that failure is provoked.
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().orthographic = true;
  Box(s, "Back", {0, 0, 0});
  // With the camera at z -10, Front is 9 units away and Back is 10. Both cover the same screen
  // point, so a finger aimed at Back lands on Front.
  Box(s, "Front", {0, 0, -1});
  // Side appears at x = 540 + 2 * 192 = 924, inside a screen 1080 pixels wide. Far would be at 540
  // + 50 * 192 = 10140, which is the off-screen position its failure message quotes.
  Box(s, "Side", {2, 0, 0});
  Box(s, "Far", {50, 0, 0});
  // A 3-D box whose shape sits a unit above the object's origin: a finger aimed at the origin misses it.
  auto& crate = s.CreateObject("Crate");
  crate.transform().SetLocalPosition({-2, 0, 0});
  // A tap that hits must aim at the shape's centre, at world (-2, 1, 0), and not at the
  // transform's position.
  crate.AddComponent<engine::BoxCollider>().SetCenter({0, 1, 0});
  crate.AddComponent<TapLog>();

  auto& canvas = s.CreateObject("Canvas");
  auto& jumper = canvas.AddComponent<Jumper>();
  auto& jump = s.CreateObject("JumpButton", canvas).AddComponent<engine::EventTrigger>();
  // The trigger holds a handle to the behaviour and a method name, so JumpButton itself needs no
  // script; Jumper lives on the canvas.
  jump.On(engine::EventTriggerType::PointerDown).Bind(engine::Ref<engine::Behaviour>(jumper), "Jump");
  jump.On(engine::EventTriggerType::PointerUp).Bind(engine::Ref<engine::Behaviour>(jumper), "JumpOff");
  // Panel, Item and Other log pointer events and Label does not. That nesting lets the tests tell
  // a click, which stops at the nearest handler, from enter and exit, which reach the parents as
  // well.
  auto& panel = s.CreateObject("Panel", canvas);
  panel.AddComponent<PointerLog>();
  auto& item = s.CreateObject("Item", panel);
  item.AddComponent<PointerLog>();
  s.CreateObject("Label", item);
  s.CreateObject("Other", panel).AddComponent<PointerLog>();
  auto& locked = s.CreateObject("Locked", canvas);
  // The button below is left interactable, so the refusal has to come from the group, and the
  // message says so.
  locked.AddComponent<engine::CanvasGroup>().interactable = false;
  s.CreateObject("Button", locked).AddComponent<engine::Button>();
  s.CreateObject("Plain", canvas);

  auto& music = s.CreateObject("Music").AddComponent<engine::AudioSource>();
  music.clip = engine::MakeClip("BGMusic", 120);
  music.loop = true;
  music.Play();
  auto& sfx = s.CreateObject("Sfx").AddComponent<engine::AudioSource>();
  // The click listener outlives this function, so it holds a handle and tests it before use in
  // case the source has been destroyed by then.
  engine::Ref<engine::AudioSource> sfxRef(sfx);
  s.CreateObject("Shoot", canvas).AddComponent<engine::Button>().AddListener([sfxRef] {
    // The clip is handed over for one shot at volume 0.4 and does not become the source's own.
    // Afterwards Sfx is still listed as stopped, with no clip, at volume 1.
    if (sfxRef) sfxRef->PlayOneShot(engine::MakeClip("shoot", 0.3), 0.4f);
  });
}

player::Options PlaygroundOptions() {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Playground", BuildPlayground);
  // A second scene with a collider but no camera, opened by name in the failure cases.
  build->Add(1, "Dark", [](engine::Scene& s) { Box(s, "Lonely", {0, 0, 0}); });
  options.build = build;
  return options;
}

playtest::Result Play(const std::string& text) { return playtest::Play(text, PlaygroundOptions()); }
using playtest::Has;

// Press and release are separate commands so that a script can hold a finger over several frames
// or lift it somewhere else; tap does both at one target.
TEST(PointerCommands, FingersReachElementsByPathAndCollidersThroughTheCamera) {
  struct Case {
    const char* name;
    std::string script;
  };
  // Sliding from Item to Other stays inside Panel, so Panel gets its exit when the finger lifts
  // and not during the slide. Item still gets the up event, since the press began there, but no
  // click. Colliders follow the same idea: OnMouseUp goes to the pressed object, and
  // OnMouseUpAsButton needs the finger to lift over it.
  const Case cases[] = {
      {"tap reaches the collider nearest the camera",
       "tap Front\n"
       "expect log \"Front OnMouseDown\"\nexpect log \"Front OnMouseUpAsButton\"\nexpect log \"Front OnMouseUp\"\n"
       "expect no-log \"Back OnMouseDown\"\n"},
      {"tap reaches a 3-D collider where its shape is",
       "tap Crate\nexpect log \"Crate OnMouseDown\"\nexpect log \"Crate OnMouseUpAsButton\"\n"},
      {"tap on an element without handlers clicks the nearest parent that has them",
       "tap Canvas/Panel/Item/Label\nexpect log \"Item click\"\nexpect no-log \"Panel click\"\n"},
      {"a held jump button glides until it is released",
       "press Canvas/JumpButton\nexpect log jump\nframes 4\nrelease Canvas/JumpButton\n"
       "expect log \"jump off after gliding 5 frames\"\n"},
      {"a finger that slides to another element leaves the first and clicks nothing",
       "press Canvas/Panel/Item/Label\n"
       "expect log \"Item enter\"\nexpect log \"Panel enter\"\nexpect log \"Item down\"\n"
       "release Canvas/Panel/Other\n"
       "expect log \"Item exit\"\nexpect log \"Other enter\"\nexpect log \"Item up\"\n"
       "expect log \"Other exit\"\nexpect log \"Panel exit\"\nexpect no-log \"Item click\"\n"},
      {"a finger held on a collider drags it and lifted elsewhere is no button",
       "press Front\nframes 2\nrelease Side\n"
       "expect log \"Front OnMouseDown\"\nexpect log \"Front OnMouseDrag\"\nexpect log \"Front OnMouseDrag\"\n"
       "expect log \"Front OnMouseUp\"\nexpect no-log \"Front OnMouseUpAsButton\"\nexpect no-log \"Side OnMouseDown\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Play("boot\n" + c.script);
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

TEST(PointerCommands, EachFingerCommandRunsItsFramesAndAFailedOneRunsNone) {
  platform::device() = {};
  std::ostringstream out;
  player::Player p(PlaygroundOptions(), out);
  ASSERT_EQ(p.Execute({"boot"}).status, player::Status::Ok);
  // The commands share one player and run in this order, so each press must come before its
  // release. A tap on a collider takes two frames where a tap on an element takes one. Back is
  // covered by Front, so that tap fails and costs none.
  const std::vector<std::pair<std::vector<std::string>, int>> commands = {
      {{"tap", "Front"}, 2}, {{"tap", "*/Label"}, 1}, {{"press", "Front"}, 1}, {{"release", "Front"}, 1},
      {{"press", "*/JumpButton"}, 1}, {{"release", "*/JumpButton"}, 1}, {{"tap", "Back"}, 0}};
  for (const auto& [command, frames] : commands) {
    SCOPED_TRACE(command[0] + " " + command[1]);
    const auto before = p.run()->clock().frameCount;
    // The result is deliberately not checked here because the last command is meant to fail; the
    // frame count is what matters.
    p.Execute(command);
    EXPECT_EQ(p.run()->clock().frameCount, before + static_cast<std::uint64_t>(frames));
  }
}

TEST(PointerCommands, FingersThatCannotReachTheirTargetFailWithTheReason) {
  struct Case {
    std::string script;
    std::string reason;
  };
  // With one finger down, release may name a different target, which means a slide. With two down
  // it must name one that was pressed, because the player could not tell which finger should move
  // to 'Side'. A finger that started on a collider also needs a collider to lift over.
  const std::vector<Case> cases = {
      {"press Canvas/Locked/Button", "'Canvas/Locked/Button' is not interactable (its canvas group)"},
      {"tap Canvas/Locked/Button", "'Canvas/Locked/Button' is not interactable (its canvas group)"},
      {"press Canvas/Plain", "'Canvas/Plain' has nothing to press"},
      {"tap Back", "a finger at (540, 960) reaches 'Front', not 'Back'"},
      {"tap Far", "'Far' is off the screen, at (10140, 960)"},
      {"open Dark\ntap Lonely", "no main camera to see 'Lonely' through"},
      {"release Canvas/JumpButton", "no finger is down (press one first)"},
      {"press Canvas/JumpButton\npress Canvas/JumpButton", "a finger is already down on 'Canvas/JumpButton'"},
      {"press Canvas/JumpButton\npress Front\nrelease Side",
       "no finger is down on 'Side'; fingers are down on 'Canvas/JumpButton', 'Front'"},
      {"press Front\nrelease Canvas/Plain",
       "the finger on 'Front' can only lift over a collider, and 'Canvas/Plain' has none"},
      {"press Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = Play("boot\n" + c.script + "\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(Has(r, c.reason)) << r.output;
  }
}

// Two taps play two one-shots, and each "expect sound" uses one of them up, so the same check can
// pass twice.
TEST(SoundCommands, OneShotsArePrintedAndCheckedInTurnAndSourcesByState) {
  auto r = Play(
      "boot\n"
      "expect audio Music playing BGMusic volume=1\n"
      "expect audio Sfx stopped\n"
      "tap Canvas/Shoot\n"
      "tap Canvas/Shoot\n"
      "expect sound shoot\n"
      "expect sound shoot\n"
      "show audio\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "] sound  shoot volume=0.4 Sfx\n")) << r.output;
  // The Music line is matched in two pieces because the playback position between them depends on
  // how much time has passed.
  for (const std::string line : {"show   listener volume 1\n", "show   Music playing 'BGMusic' at volume 1, at ",
                                 " of 120s, looping\n", "show   Sfx stopped no clip at volume 1\n"})
    EXPECT_TRUE(Has(r, line)) << line << "\n" << r.output;
}

TEST(SoundCommands, ChecksThatDoNotHoldSayWhatWasFound) {
  struct Case {
    std::string script;
    int status;
    std::string reason;
  };
  // A check that is well formed but does not hold gives status 1, while volume=loud cannot be read
  // and gives 2. The second "expect sound shoot" after a single tap fails because the search goes
  // on from the last match, and the message names that match.
  const std::vector<Case> cases = {
      {"expect audio Music stopped", 1, "expected 'Music' stopped, found playing 'BGMusic' at volume 1"},
      {"expect audio Music playing Other", 1, "expected 'Music' playing 'Other', found playing 'BGMusic' at volume 1"},
      {"expect audio Music playing volume=0.5", 1,
       "expected 'Music' playing at volume 0.5, found playing 'BGMusic' at volume 1"},
      {"expect audio Canvas playing", 1, "'Canvas' has no audio source"},
      {"expect audio Nowhere playing", 1, "no object at 'Nowhere'"},
      {"expect audio Music playing volume=loud", 2, "'volume=loud' is not volume=NUMBER"},
      {"expect sound shoot", 1, "no one-shot of 'shoot' since boot; none was played"},
      {"tap Canvas/Shoot\nexpect sound shoot\nexpect sound shoot", 1,
       "no one-shot of 'shoot' after 'shoot'; none was played"},
      {"tap Canvas/Shoot\nexpect sound blast", 1, "no one-shot of 'blast' since boot; played: 'shoot'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = Play("boot\n" + c.script + "\n");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(Has(r, c.reason)) << r.output;
  }
}

// The first check uses the shot from the first run. After quit and boot nothing has been heard
// yet, so the last line must fail; if the record survived, the message would speak of what came
// after 'shoot' rather than since boot.
TEST(SoundCommands, EachBootHearsAfresh) {
  auto r = Play("boot\ntap Canvas/Shoot\nexpect sound shoot\nquit\nboot\nexpect sound shoot\n");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(Has(r, "no one-shot of 'shoot' since boot")) << r.output;
}

}  // namespace
