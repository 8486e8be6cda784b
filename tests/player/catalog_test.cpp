/*
 * Tests the player's command catalogue against tables written by hand. CheckCommand takes a line
 * already split into words and returns an empty string for a good line or the reason it is wrong,
 * so both big tables feed the same function: kValid expects empty strings, kMistakes the exact
 * reasons. The usage text ties kValid to the rows of Commands(), which makes a new row fail until
 * an example is added for it. The remaining tests hold the catalogue to its order, to usages that
 * begin with the command name, and to a help text with one line per row.
 */
#include "catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace player {
namespace {

using Words = std::vector<std::string>;

// Puts the words back on one line for failure messages. Quotes are not restored, so {"device",
// "model", "Pixel 7"} prints as device model Pixel 7 and the split has to be read from the table.
// No words give an empty string, as in the first row of kMistakes.
std::string Joined(const Words& words) {
  std::string joined;
  // The separator is picked before the append, while joined still shows whether something came
  // earlier: "tap" goes in with nothing before it, then its path with a space. An empty last word
  // leaves a trailing space.
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// One accepted line together with the catalogue row it illustrates. CheckCommand sees just the
// words; the usage serves the coverage test, so pairing the two correctly is up to whoever adds
// the row.
struct ValidCase {
  std::string_view usage;  // the form the line is an example of
  // The line after splitting, without its quotes: a text with spaces such as "Your code is 123456"
  // is a single entry, and "" is an argument that is present but empty.
  Words words;
};

// A usage must copy the catalogue's text character for character, because
// EveryFormHasAValidExample compares whole strings. A form with optional parts can appear several
// times, without the tail and with it. Some rows are there for their limits: frames 0, a negative
// touch coordinate, an empty TEXT for type, a key letter in either case, note= with nothing after
// the sign. In the row that ends in "=", "=", "0" the first = is an argument of GetAnimal and the
// second separates it from the expected 0.
const ValidCase kValid[] = {
    {"boot", {"boot"}},
    {"quit", {"quit"}},
    {"kill", {"kill"}},
    {"wipe", {"wipe"}},
    {"pause", {"pause"}},
    {"resume", {"resume"}},
    {"device ar ready|unsupported|needs-install|installing|session|unknown", {"device", "ar", "needs-install"}},
    {"device ar ready|unsupported|needs-install|installing|session|unknown", {"device", "ar", "session"}},
    {"device model VALUE", {"device", "model", "Pixel 7"}},
    {"device id VALUE", {"device", "id", "a1b2-c3"}},
    {"device os VALUE", {"device", "os", "Android 14"}},
    {"device version VALUE", {"device", "version", "1.4.2"}},
    {"device rating not-due|due", {"device", "rating", "not-due"}},
    {"device gallery ok|fail|denied", {"device", "gallery", "denied"}},
    {"permission NAME granted|denied", {"permission", "android.permission.CAMERA", "granted"}},
    {"permission NAME granted|denied", {"permission", "android.permission.CAMERA", "denied"}},
    {"network on|off", {"network", "off"}},
    {"clock \"yyyy-MM-dd HH:mm:ss\" [UTC+HH:MM]", {"clock", "2026-12-27 11:00:00"}},
    {"clock \"yyyy-MM-dd HH:mm:ss\" [UTC+HH:MM]", {"clock", "2026-12-31 23:59:59", "UTC+05:30"}},
    {"clock \"yyyy-MM-dd HH:mm:ss\" [UTC+HH:MM]", {"clock", "2026-01-01 00:00:00", "UTC-03:00"}},
    {"seed N", {"seed", "42"}},
    {"pref KEY int|float|string VALUE", {"pref", "coins", "int", "120"}},
    {"pref KEY int|float|string VALUE", {"pref", "Username", "string", "Asha Rao"}},
    {"frames N", {"frames", "0"}},
    {"frames N", {"frames", "$otp"}},
    {"wait DURATION", {"wait", "250ms"}},
    {"wait until scene NAME [within DURATION]", {"wait", "until", "scene", "Menu"}},
    {"wait until scene NAME [within DURATION]", {"wait", "until", "scene", "Menu", "within", "5s"}},
    {"wait until log TEXT [within DURATION]", {"wait", "until", "log", "Supported Ready", "within", "1.5min"}},
    {"wait until active PATH [within DURATION]", {"wait", "until", "active", "*/UniverseLoadingScreen", "within", "2s"}},
    {"setting KEY VALUE", {"setting", "quizContentOnHost", "false"}},
    {"tap PATH", {"tap", "Canvas/LoginPanel/SendButton"}},
    {"type PATH TEXT", {"type", "*/MobileField", "9876543210"}},
    {"type PATH TEXT", {"type", "*/OtpField", "$otp"}},
    {"type PATH TEXT", {"type", "*/NoteField", ""}},
    {"select PATH INDEX", {"select", "*/CityDropdown", "3"}},
    {"touch X Y", {"touch", "540", "960"}},
    {"touch X Y", {"touch", "10.5", "-2"}},
    {"drag X1 Y1 X2 Y2 DURATION", {"drag", "100", "200", "300", "400", "500ms"}},
    {"pinch X Y FROM_DIST TO_DIST DURATION", {"pinch", "540", "960", "100", "300.5", "1s"}},
    {"key back|space|left|right|up|down|LETTER [down|up]", {"key", "back"}},
    {"key back|space|left|right|up|down|LETTER [down|up]", {"key", "a", "down"}},
    {"key back|space|left|right|up|down|LETTER [down|up]", {"key", "Z", "up"}},
    {"invoke Class.Method [ARG...]", {"invoke", "SceneController.GetAnimal", "Bull"}},
    {"invoke Class.Method [ARG...]", {"invoke", "UserManager.FetchType"}},
    {"invoke Class.Method [ARG...]", {"invoke", "AirHockey.AI.EnableAI", "2", "0.5", "true", "two words"}},
    {"invoke Class.Method [ARG...]", {"invoke", "AI.DisaleAI"}},
    {"open NAME|INDEX", {"open", "Menu"}},
    {"open NAME|INDEX", {"open", "3"}},
    {"sms SENDER TEXT", {"sms", "BRANDX", "Your code is 123456"}},
    {"device signin first|second ok NAME EMAIL", {"device", "signin", "first", "ok", "Asha Rao", "asha@example.com"}},
    {"device signin first|second cancel", {"device", "signin", "second", "cancel"}},
    {"device signin first|second fail STATUS MESSAGE", {"device", "signin", "first", "fail", "12501", "cancelled"}},
    {"touch2 X1 Y1 X2 Y2 DURATION [X3 Y3 X4 Y4]", {"touch2", "100", "100", "200", "200", "1s"}},
    {"touch2 X1 Y1 X2 Y2 DURATION [X3 Y3 X4 Y4]", {"touch2", "1", "2", "3", "4", "1s", "5", "6", "7", "8"}},
    {"press PATH", {"press", "*/JumpButton"}},
    {"release PATH", {"release", "*/JumpButton"}},
    {"swipe PATH DX DY DURATION", {"swipe", "*/LetterField0", "-250", "0", "300ms"}},
    {"expect scene NAME", {"expect", "scene", "Menu"}},
    {"expect log TEXT", {"expect", "log", "Supported Ready"}},
    {"expect log^ TEXT", {"expect", "log^", "Supported"}},
    {"expect log~ TEXT", {"expect", "log~", "Ready"}},
    {"expect no-log TEXT", {"expect", "no-log", "Failed to load AssetBundle!"}},
    {"expect no-log~ TEXT", {"expect", "no-log~", "Failed"}},
    {"expect pref KEY VALUE|missing|present", {"expect", "pref", "coins", "120"}},
    {"expect pref KEY VALUE|missing|present", {"expect", "pref", "token", "missing"}},
    {"expect pref KEY VALUE|missing|present", {"expect", "pref", "otp", "$otp"}},
    {"expect file PATH [SIZE]", {"expect", "file", "saves/slot1.json"}},
    {"expect file PATH [SIZE]", {"expect", "file", "saves/slot1.json", "1024"}},
    {"expect no-file PATH", {"expect", "no-file", "cache/item.bundle"}},
    {"expect request METHOD PATH [FIELD=VALUE...]", {"expect", "request", "POST", "login.php"}},
    {"expect request METHOD PATH [FIELD=VALUE...]",
     {"expect", "request", "POST", "login.php", "mobile_no=9876543210", "otp=$otp", "note="}},
    {"expect no-request PATH", {"expect", "no-request", "logout.php"}},
    {"expect event NAME [KEY=VALUE...]", {"expect", "event", "first_open"}},
    {"expect event NAME [KEY=VALUE...]", {"expect", "event", "cohort2", "value=True"}},
    {"expect no-event NAME", {"expect", "no-event", "Login"}},
    {"expect share sheet|send|gallery [FIELD=VALUE...]", {"expect", "share", "gallery"}},
    {"expect share sheet|send|gallery [FIELD=VALUE...]",
     {"expect", "share", "sheet", "subject=Check out cool AR charcters in the Jubble app", "link=https://x"}},
    {"expect no-share sheet|send|gallery", {"expect", "no-share", "send"}},
    {"expect anim PATH STATE", {"expect", "anim", "*/MenuPanel", "RideIn"}},
    {"expect text PATH TEXT", {"expect", "text", "*/Title", "Welcome, Asha"}},
    {"expect sprite PATH NAME", {"expect", "sprite", "*/Sound", "soundOn"}},
    {"expect active PATH", {"expect", "active", "*/MenuPanel"}},
    {"expect inactive PATH", {"expect", "inactive", "*/QuitPop"}},
    {"expect absent PATH", {"expect", "absent", "GameController"}},
    {"expect interactable PATH", {"expect", "interactable", "*/getOTP"}},
    {"expect not-interactable PATH", {"expect", "not-interactable", "*/getOTP"}},
    {"expect timescale V", {"expect", "timescale", "0.5"}},
    {"expect value Class.Method [ARG...] = VALUE", {"expect", "value", "SceneController.GetAnimal", "Bull", "=", "19"}},
    {"expect value Class.Method [ARG...] = VALUE", {"expect", "value", "SceneController.GetAnimal", "=", "=", "0"}},
    {"expect orientation portrait|landscape-left|auto", {"expect", "orientation", "landscape-left"}},
    {"screen WIDTH HEIGHT", {"screen", "720", "1280"}},
    {"expect position PATH X Y Z [TOL]", {"expect", "position", "*/Hand", "-2", "4.5", "0"}},
    {"expect position PATH X Y Z [TOL]", {"expect", "position", "*/Hand", "-2", "4.5", "0", "0.01"}},
    {"expect rotation PATH X Y Z [TOL]", {"expect", "rotation", "Arm", "270", "90", "0", "0.5"}},
    {"expect scale PATH X Y Z [TOL]", {"expect", "scale", "*/Model", "1.5", "1.5", "1.5", "0.01"}},
    {"device cameras CAMERAS", {"device", "cameras", "back front"}},
    {"expect quit", {"expect", "quit"}},
    {"expect audio PATH playing|stopped [CLIP] [volume=V]", {"expect", "audio", "*/Music", "playing"}},
    {"expect audio PATH playing|stopped [CLIP] [volume=V]",
     {"expect", "audio", "*/Music", "stopped", "BGMusic", "volume=0.5"}},
    {"expect sound CLIP", {"expect", "sound", "click"}},
    {"show scene|ui|prefs|files|requests|events", {"show", "prefs"}},
    {"show audio", {"show", "audio"}},
    {"show ar", {"show", "ar"}},
    {"ar camera X Y Z [YAW]", {"ar", "camera", "0", "1.5", "0"}},
    {"ar camera X Y Z [YAW]", {"ar", "camera", "0", "1.5", "0", "-30"}},
    {"ar camera X Y Z YAW PITCH [ROLL]", {"ar", "camera", "0", "1.5", "0", "30", "20"}},
    {"ar camera X Y Z YAW PITCH [ROLL]", {"ar", "camera", "0", "1.5", "0", "30", "20", "5"}},
    {"ar plane NAME X Y Z [OPTION...]", {"ar", "plane", "floor", "0", "0", "2"}},
    {"ar plane NAME X Y Z [OPTION...]", {"ar", "plane", "table", "0", "0.7", "1", "size", "1", "0.5", "tilt", "10", "estimated"}},
    {"ar plane NAME remove", {"ar", "plane", "floor", "remove"}},
    {"backend otp", {"backend", "otp"}},
    {"backend status TYPE [MESSAGE]", {"backend", "status", "Maintenance"}},
    {"backend status TYPE [MESSAGE]", {"backend", "status", "Update", "A new version is out"}},
    {"backend fail PATH CODE", {"backend", "fail", "login.php", "500"}},
    {"backend ludo seed N", {"backend", "ludo", "seed", "7"}},
    {"backend ludo dice V...", {"backend", "ludo", "dice", "6", "1", "6"}},
    {"backend ludo first SEAT", {"backend", "ludo", "first", "-1"}},
    {"backend ludo coins WHO N", {"backend", "ludo", "coins", "me", "20000"}},
    {"backend ludo show", {"backend", "ludo", "show"}},
    {"peer NAME signin", {"peer", "bob", "signin"}},
    {"peer NAME join random MODE TYPE STAKE", {"peer", "bob", "join", "random", "Classic", "TwoPlayer", "500"}},
    {"peer NAME join code ROOM", {"peer", "bob", "join", "code", "$code"}},
    {"peer NAME create private STAKE MODE", {"peer", "bob", "create", "private", "10000", "0"}},
    {"peer NAME ready", {"peer", "bob", "ready"}},
    {"peer NAME leave", {"peer", "bob", "leave"}},
    {"peer NAME raise CODE [PAYLOAD]", {"peer", "bob", "raise", "175", "\";D;0123456789ABCDEF\""}},
    {"peer NAME roll", {"peer", "bob", "roll"}},
    {"peer NAME move PAWN", {"peer", "bob", "move", "2"}},
    {"peer NAME pass", {"peer", "bob", "pass"}},
    {"peer NAME auto on|off", {"peer", "bob", "auto", "on"}},
    {"expect peer NAME got|refused CODE [PAYLOAD]", {"expect", "peer", "bob", "got", "179", "0"}},
    {"expect peer NAME got|refused CODE [PAYLOAD]", {"expect", "peer", "bob", "refused", "178"}},
    {"expect ludo coins WHO N", {"expect", "ludo", "coins", "bob", "5000"}},
    {"expect peer NAME got CODE TEXT from WHO", {"expect", "peer", "bob", "got", "175", "\";D\"", "from", "me"}},
    {"expect peer NAME message TEXT", {"expect", "peer", "bob", "message", "\"INVITE_TO_PLAY_PRIVATE;Asha;500;$code\""}},
    {"backend ludo friends A B", {"backend", "ludo", "friends", "me", "bob"}},
    {"backend ludo wheel R...", {"backend", "ludo", "wheel", "31", "1"}},
    {"peer NAME befriend WHO", {"peer", "bob", "befriend", "me"}},
    {"peer NAME request WHO", {"peer", "bob", "request", "me"}},
    {"peer NAME invite WHO [STAKE]", {"peer", "bob", "invite", "me", "500"}},
    {"peer NAME say TEXT", {"peer", "bob", "say", "\";D\""}},
    {"peer NAME emoji N", {"peer", "bob", "emoji", "5"}},
    {"peer NAME chat on|off", {"peer", "bob", "chat", "on"}},
    {"help", {"help"}},
};

// An empty reason means the line was accepted. No scene is booted here, yet the invoke and expect
// value rows depend on real classes: kMistakes shows that an unknown class or an unbound method is
// refused, so SceneController.GetAnimal, UserManager.FetchType and the AI methods, with and
// without the AirHockey prefix, must stay registered and bound. Renaming one of them breaks this
// test.
TEST(CheckCommand, AcceptsEveryFormOfEveryCommand) {
  for (const ValidCase& c : kValid) EXPECT_EQ(CheckCommand(c.words), "") << Joined(c.words);
}

// Walks from the catalogue to the table: a command row whose usage has no entry in kValid fails
// and is printed. Changing a usage in the catalogue, even by one space, therefore needs the same
// change in its examples.
TEST(CheckCommand, EveryFormHasAValidExample) {
  // Views are enough as keys, since the usages point at string literals that live for the whole
  // program. Repeated usages collapse into one entry, because a single example is enough to cover
  // a form.
  std::set<std::string_view> covered;
  for (const ValidCase& c : kValid) covered.insert(c.usage);
  for (const CommandInfo& command : Commands()) EXPECT_TRUE(covered.count(command.usage)) << command.usage;
}

// $otp is accepted where a value is free, even if that value has to be a number or a duration:
// here as an index, a coordinate, a duration, a path, a status code and on both sides of
// FIELD=VALUE. It does not replace words from a fixed list, as kMistakes shows with network $otp,
// nor the command itself.
TEST(CheckCommand, OtpStandsForAnyValue) {
  // Each list is spelled Words{...} because the loop deduces one element type from the outer
  // braces; bare inner braces have no type and would not compile.
  for (const Words& words : {Words{"select", "*/List", "$otp"}, Words{"touch", "$otp", "3"},
                             Words{"wait", "$otp"}, Words{"backend", "fail", "$otp", "$otp"},
                             Words{"expect", "request", "GET", "$otp", "$otp=$otp"}}) {
    EXPECT_EQ(CheckCommand(words), "") << Joined(words);
  }
}

// One refused line and the whole reason expected for it. The comparison is for equality, so the
// command prefix, the quotes and the order of the listed choices are all part of what is tested.
struct MistakeCase {
  Words words;
  std::string_view reason;
};

// Apart from a missing or unknown command, a reason starts with the command name and a colon, then
// names the offending word or the first missing argument. Command names are case-sensitive, so
// Boot is unknown. 99999999999 is all digits but beyond a 32-bit int, and is refused as a whole
// number. In the touch2 row the extra 5 is taken as X3, which makes the other three required and
// Y3 the first one missing. Reasons that list choices spell out the full set, so adding a form to
// expect, device, show or backend can mean extending them here.
const MistakeCase kMistakes[] = {
    {{}, "missing command"},
    {{"fly"}, "unknown command 'fly'"},
    {{"Boot"}, "unknown command 'Boot'"},
    {{"$otp"}, "unknown command '$otp'"},
    {{"boot", "now"}, "boot: unexpected argument 'now'"},
    {{"tap"}, "tap: missing PATH"},
    {{"type", "*/Field"}, "type: missing TEXT"},
    {{"wait"}, "wait: missing DURATION"},
    {{"wait", "3"}, "wait: '3' is not a duration (use ms, s or min)"},
    {{"wait", "3s", "more"}, "wait: unexpected argument 'more'"},
    {{"wait", "until", "sceen", "Menu"}, "wait: 'sceen' is not one of scene, active, log"},
    {{"wait", "until", "scene", "Menu", "within"}, "wait: missing DURATION"},
    {{"wait", "until", "log", "Ready", "within", "5"}, "wait: '5' is not a duration (use ms, s or min)"},
    {{"wait", "until", "scene", "Menu", "after", "5s"}, "wait: expected 'within', not 'after'"},
    {{"frames", "-1"}, "frames: '-1' is not a whole number"},
    {{"frames", "1.5"}, "frames: '1.5' is not a whole number"},
    {{"frames", "99999999999"}, "frames: '99999999999' is not a whole number"},
    {{"seed", "random"}, "seed: 'random' is not a whole number"},
    {{"select", "*/List", "first"}, "select: 'first' is not a whole number"},
    {{"touch", "1"}, "touch: missing Y"},
    {{"touch", "left", "2"}, "touch: 'left' is not a number"},
    {{"touch", "1", "2", "3"}, "touch: unexpected argument '3'"},
    {{"drag", "0", "0", "1", "1", "2"}, "drag: '2' is not a duration (use ms, s or min)"},
    {{"pinch", "1", "2", "far", "4", "1s"}, "pinch: 'far' is not a number"},
    {{"touch2", "1", "2", "3", "4", "1s", "5"}, "touch2: missing Y3"},
    {{"device"}, "device: missing one of ar, model, id, os, version, cameras, rating, gallery, signin"},
    {{"device", "colour", "red"}, "device: 'colour' is not one of ar, model, id, os, version, cameras, rating, gallery, signin"},
    {{"device", "model"}, "device: missing VALUE"},
    {{"device", "ar", "broken"},
     "device: 'broken' is not one of ready, unsupported, needs-install, installing, session, unknown"},
    {{"device", "signin", "third", "cancel"}, "device: 'third' is not one of first, second"},
    {{"device", "signin", "first", "maybe"}, "device: 'maybe' is not one of ok, cancel, fail"},
    {{"device", "signin", "first", "ok", "Asha"}, "device: missing EMAIL"},
    {{"permission", "CAMERA", "yes"}, "permission: 'yes' is not one of granted, denied"},
    {{"network", "maybe"}, "network: 'maybe' is not one of on, off"},
    {{"network", "$otp"}, "network: '$otp' is not one of on, off"},
    {{"clock", "2026-12-27"}, "clock: '2026-12-27' is not a date and time (yyyy-MM-dd HH:mm:ss)"},
    {{"clock", "2026-13-01 00:00:00"}, "clock: '2026-13-01 00:00:00' is not a date and time (yyyy-MM-dd HH:mm:ss)"},
    {{"clock", "2026-12-27 24:00:00"}, "clock: '2026-12-27 24:00:00' is not a date and time (yyyy-MM-dd HH:mm:ss)"},
    {{"clock", "2026-12-27 11:00:00", "+05:30"}, "clock: '+05:30' is not a time zone (UTC+HH:MM)"},
    {{"key"}, "key: missing one of back, space, left, right, up, down, LETTER"},
    {{"key", "enter"}, "key: 'enter' is not one of back, space, left, right, up, down, a letter"},
    {{"key", "a", "press"}, "key: 'press' is not one of down, up"},
    {{"invoke"}, "invoke: missing Class.Method"},
    {{"invoke", "GetAnimal"}, "invoke: 'GetAnimal' is not Class.Method or Namespace.Class.Method"},
    {{"invoke", ".Run"}, "invoke: '.Run' is not Class.Method or Namespace.Class.Method"},
    {{"invoke", "Scene."}, "invoke: 'Scene.' is not Class.Method or Namespace.Class.Method"},
    {{"invoke", "A..B"}, "invoke: 'A..B' is not Class.Method or Namespace.Class.Method"},
    // The class registry knows every class a scene can hold, before anything runs.
    {{"invoke", "Nobody.Nothing"}, "invoke: unknown class 'Nobody'"},
    {{"invoke", "A.B.C"}, "invoke: unknown class 'A.B'"},
    {{"invoke", "Quiz.AirHockey.AI.EnableAI"}, "invoke: unknown class 'Quiz.AirHockey.AI'"},
    {{"invoke", "SceneController.Fly", "now"}, "invoke: SceneController has no bound method 'Fly'"},
    {{"expect", "value", "Nobody.Count", "=", "1"}, "expect: unknown class 'Nobody'"},
    {{"expect", "value", "SceneController.GetAnimal", "Bull"}, "expect: expected '=', not 'Bull'"},
    {{"expect", "value", "SceneController.GetAnimal", "Bull", "="}, "expect: missing VALUE"},
    {{"expect", "timescale", "fast"}, "expect: 'fast' is not a number"},
    {{"expect", "event", "cohort2", "value"}, "expect: 'value' is not FIELD=VALUE"},
    {{"pref", "coins", "int"}, "pref: missing VALUE"},
    {{"pref", "coins", "double", "1"}, "pref: 'double' is not one of int, float, string"},
    {{"help", "me"}, "help: unexpected argument 'me'"},
    {{"open"}, "open: missing one of NAME, INDEX"},
    {{"expect", "sceen", "Menu"},
     "expect: 'sceen' is not one of scene, log, log^, log~, no-log, no-log~, pref, file, no-file, request, "
     "no-request, event, no-event, share, no-share, anim, text, sprite, active, inactive, absent, interactable, not-interactable, timescale, value, "
     "orientation, position, rotation, scale, quit, peer, ludo, audio, sound"},
    {{"expect", "scene"}, "expect: missing NAME"},
    {{"expect", "pref", "coins"}, "expect: missing one of VALUE, missing, present"},
    {{"expect", "file", "saves/slot1.json", "big"}, "expect: 'big' is not a whole number"},
    {{"expect", "request", "POST"}, "expect: missing PATH"},
    {{"expect", "request", "POST", "login.php", "mobile_no"}, "expect: 'mobile_no' is not FIELD=VALUE"},
    {{"expect", "request", "POST", "login.php", "a=1", "=2"}, "expect: '=2' is not FIELD=VALUE"},
    {{"expect", "text", "*/Title"}, "expect: missing TEXT"},
    {{"expect", "anim", "*/MenuPanel"}, "expect: missing STATE"},
    {{"expect", "sprite", "*/Sound"}, "expect: missing NAME"},
    {{"expect", "orientation", "upside-down"}, "expect: 'upside-down' is not one of portrait, landscape-left, auto"},
    {{"expect", "quit", "now"}, "expect: unexpected argument 'now'"},
    {{"show"}, "show: missing one of scene, ui, prefs, files, requests, events, audio, ar"},
    {{"show", "everything"}, "show: 'everything' is not one of scene, ui, prefs, files, requests, events, audio, ar"},
    {{"backend"}, "backend: missing one of otp, status, fail, ludo"},
    {{"backend", "otp", "now"}, "backend: unexpected argument 'now'"},
    {{"backend", "status"}, "backend: missing TYPE"},
    {{"backend", "fail", "login.php", "oops"}, "backend: 'oops' is not a whole number"},
};

// A reason that grew a line break, a second problem or a trailing space would fail here, because
// the full string is compared. A line gets one reason, for the word where checking stopped: device
// colour red reports colour and says nothing about red.
TEST(CheckCommand, ExplainsTypicalMistakesOnOneLine) {
  for (const MistakeCase& c : kMistakes) EXPECT_EQ(CheckCommand(c.words), c.reason) << Joined(c.words);
}

// HelpText follows the order of these rows, so the order is something users see. Landmarks are
// sampled instead of the full list: a new row can go between two of them without touching the
// test, but boot has to stay first and help last.
TEST(Commands, FollowTheOrderOfTheScriptLanguage) {
  const std::vector<std::string_view> landmarks = {
      "boot", "device ar ready|unsupported|needs-install|installing|session|unknown", "seed N", "frames N",
      "wait until log TEXT [within DURATION]", "tap PATH", "touch2 X1 Y1 X2 Y2 DURATION [X3 Y3 X4 Y4]",
      "expect scene NAME", "expect quit", "show scene|ui|prefs|files|requests|events", "backend otp",
      "backend fail PATH CODE", "help"};
  std::vector<std::size_t> positions;
  for (std::string_view usage : landmarks) {
    // Searches for the whole usage, not the name, because several rows begin with the same word,
    // such as expect, wait or backend.
    auto row = std::find_if(Commands().begin(), Commands().end(),
                            [&](const CommandInfo& command) { return command.usage == usage; });
    // ASSERT rather than EXPECT: with no row found, the subtraction below would give the position
    // past the end and the later checks would report a misleading order.
    ASSERT_NE(row, Commands().end()) << usage;
    positions.push_back(static_cast<std::size_t>(row - Commands().begin()));
  }
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // The first and last landmarks are pinned to the ends: with N rows, boot must be at 0 and help
  // at N - 1.
  EXPECT_EQ(positions.front(), 0u);
  EXPECT_EQ(positions.back(), Commands().size() - 1);
}

TEST(Commands, UsageStartsWithTheNameAndEveryRowIsDescribed) {
  for (const CommandInfo& command : Commands()) {
    // Either the bare name, as in quit, or the name followed by a space. The space keeps touch
    // from matching a usage that begins with touch2. The name is copied into a std::string first
    // because a string_view cannot be joined to a literal with +.
    EXPECT_TRUE(command.usage == command.name || command.usage.starts_with(std::string(command.name) + " "))
        << command.usage;
    // An empty summary would slip through the help test, since every line ends with an empty
    // string.
    EXPECT_FALSE(command.summary.empty()) << command.usage;
  }
}

// Ties the help text to the catalogue row by row: line i must describe Commands()[i], so nothing
// may be added, such as a heading or a blank line, and no summary may contain a line break.
TEST(HelpText, GivesOneLinePerCommandWithUsageThenSummary) {
  std::istringstream help(HelpText());
  std::vector<std::string> lines;
  // getline drops the line breaks and adds no empty line after a final one, so the count is the
  // same whether or not the text ends with a newline.
  for (std::string line; std::getline(help, line);) lines.push_back(line);
  // Must stop the test on a mismatch, because the loop uses i to index Commands() as well as
  // lines.
  ASSERT_EQ(lines.size(), Commands().size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const CommandInfo& command = Commands()[i];
    // At least two spaces follow the usage. Usages have single spaces inside, so the gap marks
    // where the summary begins; more padding is allowed.
    EXPECT_TRUE(lines[i].starts_with(std::string(command.usage) + "  ")) << lines[i];
    EXPECT_TRUE(lines[i].ends_with(command.summary)) << lines[i];
  }
}

}  // namespace
}  // namespace player
