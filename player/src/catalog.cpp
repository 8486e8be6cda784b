/*
 * Checks a command, already split into words, against a table of usage strings that doubles as the
 * grammar. The usages are parsed once into forms made of tokens and alternatives. CheckCommand
 * tries each form that has the command's name until one matches; if none does, it weighs the
 * failures and turns the most telling one into a message. An empty string means the command is
 * good. A method to be called is also looked up among the engine's known classes, and the help
 * text is printed from the same table.
 */
#include "catalog.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/bindings.hpp"
#include "script.hpp"

namespace player {
namespace {

// Each row's usage is its grammar, so adding a form (a new `device` key, say) is adding a row.
constexpr CommandInfo kCommands[] = {
    // App and device
    {"boot", "boot", "start the app: a new run that loads build index 0"},
    {"quit", "quit", "end the run as the system would (quit callbacks, preferences flushed)"},
    {"kill", "kill", "end the run abruptly: nothing more is flushed"},
    {"wipe", "wipe", "remove the data folder's contents, as a fresh install (between runs only)"},
    {"pause", "pause", "send the app to the background: no frames run until resume"},
    {"resume", "resume", "bring the app back from the background"},
    {"device", "device ar ready|unsupported|needs-install|installing|session|unknown",
     "what the AR framework will report"},
    {"device", "device model VALUE", "the device model"},
    {"device", "device id VALUE", "the device id"},
    {"device", "device os VALUE", "the device's operating system"},
    {"device", "device version VALUE", "the app's version"},
    {"device", "device cameras CAMERAS",
     "the device's cameras: none, back, front or \"back front\" (a back camera is 1920 x 1080, turned 90 degrees)"},
    {"device", "device rating not-due|due",
     "whether the rating prompt's display conditions are met (due by default; a never choice still holds)"},
    {"device", "device gallery ok|fail|denied",
     "how the phone's gallery answers the next photo saves (ok by default)"},
    {"ar", "ar camera X Y Z [YAW]",
     "the device camera's position in metres (and its turn about the vertical, in degrees)"},
    {"ar", "ar camera X Y Z YAW PITCH [ROLL]",
     "the device camera's position and turn in the engine's Euler degrees: positive PITCH looks down"},
    {"ar", "ar plane NAME X Y Z [OPTION...]",
     "a detected plane centred at (X, Y, Z), seen by the app from the next frame; OPTIONs: size W D "
     "(metres, default 1 1), tilt DEG (about the X axis), estimated"},
    {"ar", "ar plane NAME remove", "the plane is lost: the app stops seeing it from the next frame"},
    {"permission", "permission NAME granted|denied",
     "the answer to a runtime permission (unanswered requests are denied)"},
    {"network", "network on|off", "with off every request fails as a lost connection would"},
    {"clock", "clock \"yyyy-MM-dd HH:mm:ss\" [UTC+HH:MM]",
     "the local wall-clock time now and the time zone; it then moves with the simulated clock"},
    {"seed", "seed N", "the seed of the engine's random numbers"},
    {"pref", "pref KEY int|float|string VALUE", "set a stored preference (between runs, like wipe)"},
    {"setting", "setting KEY VALUE", "set one of the app's settings (as in --settings) from the next boot on"},
    // Time
    {"frames", "frames N", "run N frames"},
    {"wait", "wait DURATION", "run frames until that much simulated time has passed"},
    {"wait", "wait until scene NAME [within DURATION]",
     "run frames until NAME is the active scene, started, with no new load of it pending; fails after "
     "DURATION (default 30s)"},
    {"wait", "wait until active PATH [within DURATION]",
     "run frames until the object at PATH is active in the loaded scenes; fails after DURATION (default 30s)"},
    {"wait", "wait until log TEXT [within DURATION]",
     "run frames until the app logs TEXT from now on (expect log goes on after it); fails after "
     "DURATION (default 30s)"},
    // Input
    {"tap", "tap PATH",
     "press the button, toggle or other touchable element at PATH, or touch its collider through the main camera"},
    {"type", "type PATH TEXT", "put TEXT into the input field at PATH and end editing"},
    {"select", "select PATH INDEX", "choose option INDEX of the dropdown at PATH"},
    {"touch", "touch X Y", "a one-frame tap at screen point (X, Y) in pixels"},
    {"drag", "drag X1 Y1 X2 Y2 DURATION", "a finger moves from (X1, Y1) to (X2, Y2)"},
    {"pinch", "pinch X Y FROM_DIST TO_DIST DURATION",
     "two fingers around (X, Y) move from one distance apart to another"},
    {"key", "key back|space|left|right|up|down|LETTER [down|up]",
     "a key; without down or up it is pressed for one frame"},
    {"invoke", "invoke Class.Method [ARG...]",
     "call a bound method on the first live behaviour of that class (Namespace.Class.Method where "
     "several have the name) and print what it returns; an enumeration is passed by its value's name or number"},
    {"open", "open NAME|INDEX",
     "load that scene in single mode, as a deep link would, and run it to its first frame"},
    {"sms", "sms SENDER TEXT", "an SMS arrives on the device"},
    {"device", "device signin first|second ok NAME EMAIL",
     "the next sign-in with that provider succeeds as NAME, EMAIL"},
    {"device", "device signin first|second cancel", "the next sign-in with that provider is cancelled"},
    {"device", "device signin first|second fail STATUS MESSAGE",
     "the next sign-in with that provider fails with STATUS and MESSAGE"},
    {"touch2", "touch2 X1 Y1 X2 Y2 DURATION [X3 Y3 X4 Y4]",
     "two fingers: the first moves, the second moves from (X3, Y3) to (X4, Y4) or holds still"},
    {"swipe", "swipe PATH DX DY DURATION",
     "a finger goes down on the middle of the element at PATH, moves by (DX, DY) pixels over DURATION and lifts"},
    {"press", "press PATH", "a finger goes down on the element or collider at PATH and stays (pointer down, enter)"},
    {"release", "release PATH",
     "the finger lifts over PATH (pointer up, exit, and a click when it lifts where it went down)"},
    // Checks
    {"expect", "expect scene NAME", "the active scene is NAME"},
    {"expect", "expect log TEXT", "a log line equal to TEXT came after the last one matched"},
    {"expect", "expect log^ TEXT", "a log line starting with TEXT came after the last one matched"},
    {"expect", "expect log~ TEXT", "a log line containing TEXT came after the last one matched"},
    {"expect", "expect no-log TEXT", "no log line equal to TEXT since boot"},
    {"expect", "expect no-log~ TEXT", "no log line containing TEXT since boot"},
    {"expect", "expect pref KEY VALUE|missing|present", "the preference is VALUE, missing or present"},
    {"expect", "expect file PATH [SIZE]", "the file is in the data folder (and has SIZE bytes)"},
    {"expect", "expect no-file PATH", "the file is not in the data folder"},
    {"expect", "expect request METHOD PATH [FIELD=VALUE...]",
     "a request to a URL ending with PATH came after the last one matched, with these fields"},
    {"expect", "expect no-request PATH", "no request to a URL ending with PATH since boot"},
    {"expect", "expect event NAME [KEY=VALUE...]",
     "an analytics, attribution or crash-report stand-in recorded NAME (with at least these parameters; "
     "a property's is value=)"},
    {"expect", "expect no-event NAME", "no stand-in recorded NAME since boot"},
    {"expect", "expect share sheet|send|gallery [FIELD=VALUE...]",
     "the app handed a photo to the share sheet, the send action or the gallery since boot (with these fields)"},
    {"expect", "expect no-share sheet|send|gallery", "nothing of that kind was shared since boot"},
    // Animation
    {"expect", "expect anim PATH STATE", "the animator at PATH is in STATE"},
    {"expect", "expect text PATH TEXT", "the element at PATH shows TEXT"},
    {"expect", "expect sprite PATH NAME", "the UI image or sprite renderer at PATH shows the sprite NAME"},
    {"expect", "expect active PATH", "the object at PATH is active"},
    {"expect", "expect inactive PATH", "the object at PATH is inactive"},
    {"expect", "expect absent PATH", "no object at PATH in the loaded scenes, active or not"},
    {"expect", "expect interactable PATH", "the button, toggle, input field or dropdown at PATH takes input"},
    {"expect", "expect not-interactable PATH", "the button, toggle, input field or dropdown at PATH takes none"},
    {"expect", "expect timescale V", "the engine's time scale is V"},
    {"expect", "expect value Class.Method [ARG...] = VALUE", "what invoke would print equals VALUE"},
    {"expect", "expect orientation portrait|landscape-left|auto", "the screen orientation the app set"},
    // Space: the screen's size, where objects stand and how they are turned
    {"screen", "screen WIDTH HEIGHT",
     "the screen's size in pixels in portrait (a landscape orientation swaps them); default 1080 1920"},
    {"expect", "expect position PATH X Y Z [TOL]",
     "the object's world position, each coordinate within TOL (default 0.001)"},
    {"expect", "expect rotation PATH X Y Z [TOL]",
     "the object's world rotation as Euler degrees, within TOL degrees (default 0.001)"},
    {"expect", "expect scale PATH X Y Z [TOL]", "the object's local scale, each component within TOL (default 0.001)"},
    {"expect", "expect quit", "the app asked to quit"},
    {"expect", "expect peer NAME got|refused CODE [PAYLOAD]",
     "the Ludo peer received room event CODE (with PAYLOAD), or had it refused, since its last such check"},
    {"expect", "expect peer NAME got CODE TEXT from WHO",
     "the Ludo peer received room event CODE with TEXT before its last \";\" and WHO's id (me, or a peer's name) after "
     "it, WHO being the sender the service named"},
    {"expect", "expect peer NAME message TEXT",
     "the Ludo peer received the private chat message TEXT, after the one the last such check matched"},
    {"expect", "expect ludo coins WHO N", "the Ludo service holds N coins for WHO (me: the app's player, or a peer)"},
    {"expect", "expect audio PATH playing|stopped [CLIP] [volume=V]",
     "the audio source at PATH plays or not (and has that clip, at that volume)"},
    {"expect", "expect sound CLIP", "a one-shot of CLIP was played after the one the last expect sound matched"},
    // Showing
    {"show", "show scene|ui|prefs|files|requests|events", "print the current state"},
    {"show", "show audio", "print the listener and the audio sources, with what each plays"},
    {"show", "show ar", "print the device camera's pose and the planes, seen or arriving"},
    // The stand-in backend
    {"backend", "backend otp", "print the last one-time password sent; later arguments can use $otp"},
    {"backend", "backend status TYPE [MESSAGE]", "what the app-status endpoint answers from now on"},
    {"backend", "backend fail PATH CODE", "the next request whose path ends with PATH gets status CODE"},
    {"backend", "backend ludo seed N", "the Ludo room service's generator of bot scripts and first seats"},
    {"backend", "backend ludo dice V...", "the bot dice of the Ludo rooms made from now on, and every throw's, in turn"},
    {"backend", "backend ludo first SEAT", "the first seat of the Ludo rooms made from now on (-1: drawn)"},
    {"backend", "backend ludo coins WHO N", "WHO's Ludo coins (me: the app's player, or a peer's name)"},
    {"backend", "backend ludo show", "the Ludo room service's members, rooms, kept deliveries and tables (seats, turn, pawns)"},
    {"backend", "backend ludo friends A B", "the Ludo players A and B become each other's friends (me, or a peer's name)"},
    {"backend", "backend ludo wheel R...", "the fortune wheel's next draws, each 1 to 100 (the first sector whose weights reach R wins)"},
    {"peer", "peer NAME signin", "a Ludo player in another seat signs in as a new guest and connects"},
    {"peer", "peer NAME join random MODE TYPE STAKE", "the peer joins a random match (or makes one), as the lobby does"},
    {"peer", "peer NAME join code ROOM", "the peer joins the private room ROOM ($code: the last one a peer made)"},
    {"peer", "peer NAME create private STAKE MODE", "the peer makes a private room; $code is its code"},
    {"peer", "peer NAME ready", "the peer raises event 179 (ready to play)"},
    {"peer", "peer NAME leave", "the peer leaves its room"},
    {"peer", "peer NAME raise CODE [PAYLOAD]", "the peer raises room event CODE (a whole-number PAYLOAD is sent as one)"},
    {"peer", "peer NAME roll", "the peer's seat asks the service to throw its die (its turn only)"},
    {"peer", "peer NAME move PAWN", "the peer moves its pawn PAWN (0-3) by the die it threw"},
    {"peer", "peer NAME pass", "the peer ends its turn (event 172)"},
    {"peer", "peer NAME auto on|off", "the peer plays its seat itself: ready at the start, throws after 1 s, moves its best pawn"},
    {"peer", "peer NAME befriend WHO", "the peer adds WHO (me, or a peer's name) to its friends"},
    {"peer", "peer NAME request WHO",
     "at the table, the peer adds WHO to its friends and raises event 177 with its id, its name and WHO's id"},
    {"peer", "peer NAME invite WHO [STAKE]",
     "the peer's chat invites WHO to the peer's private room (STAKE: the stake the message claims instead)"},
    {"peer", "peer NAME say TEXT", "the peer raises event 175 with TEXT and its id after a \";\""},
    {"peer", "peer NAME emoji N", "the peer raises event 176 with emoji N and its id"},
    {"peer", "peer NAME chat on|off", "the peer connects to the chat service (online, status 2) or leaves it (offline)"},
    {"help", "help", "this list"},
};

// Accepted in place of an argument of whatever syntax, because its value is not known while the
// command is being checked. A literal word cannot be replaced by it.
constexpr std::string_view kOtp = "$otp";

// The shapes an argument can be held to. Text is the fallback and accepts every word, even an
// empty one.
enum class Syntax { Text, Count, Number, Duration, Field, Method, DateTime, Zone, Letter };

// One of the choices a token offers. "NAME|INDEX" gives two: a Text argument and a Count argument,
// and a word needs to satisfy just one of them.
struct Alternative {
  // The literal to compare with, or the argument's name, which is also shown when the word is
  // missing.
  std::string word;
  bool isArgument = false;  // else a literal word
  Syntax syntax = Syntax::Text;
};

// One usage word with its marks stripped. "[within DURATION]" becomes two tokens, the first with
// startsOptional and the second with endsOptional, while "[YAW]" is one token with both. Each
// opening bracket needs a closing one at the same or a later token, or the skipping loop in Match
// would run past the last token.
struct Token {
  std::vector<Alternative> alternatives;
  bool startsOptional = false;
  bool endsOptional = false;  // the last token of an optional group
  // Applies to the whole token, so each repeated word may satisfy a different alternative.
  bool repeats = false;
};

struct Form {
  std::vector<Token> tokens;  // after the command name
};

// Why one form did not match. wordList decides which of the other members is filled: expected when
// true, so that several forms' choices can be merged, and reason when false.
struct Failure {
  std::size_t position = 0;  // index of the word that failed, or words.size() when one is missing
  bool wordList = false;     // the word had to be one of `expected`
  std::vector<std::string> expected;
  std::string reason;  // for the other failures
};

// Argument names not listed here (PATH, TEXT, NAME, VALUE...) are free text.
Syntax SyntaxOf(std::string_view argument) {
  // Names are compared whole and with case, after brackets, dots and bars are gone: "V" is a
  // number, while "VALUE" is not listed and stays text. A new argument name that needs checking
  // must be added here, or any word will pass for it.
  static const std::vector<std::pair<std::string_view, Syntax>> known = {
      {"N", Syntax::Count},          {"INDEX", Syntax::Count},       {"CODE", Syntax::Count},
      {"SIZE", Syntax::Count},       {"X", Syntax::Number},          {"Y", Syntax::Number},
      {"X1", Syntax::Number},        {"Y1", Syntax::Number},         {"X2", Syntax::Number},
      {"Y2", Syntax::Number},        {"X3", Syntax::Number},         {"Y3", Syntax::Number},
      {"X4", Syntax::Number},        {"Y4", Syntax::Number},         {"FROM_DIST", Syntax::Number},
      {"TO_DIST", Syntax::Number},   {"DURATION", Syntax::Duration}, {"FIELD=VALUE", Syntax::Field},
      {"KEY=VALUE", Syntax::Field},  {"V", Syntax::Number},
      {"Class.Method", Syntax::Method}, {"yyyy-MM-dd HH:mm:ss", Syntax::DateTime},
      {"UTC+HH:MM", Syntax::Zone},   {"LETTER", Syntax::Letter},
      {"Z", Syntax::Number},         {"TOL", Syntax::Number},        {"WIDTH", Syntax::Count},
      {"HEIGHT", Syntax::Count},
      {"YAW", Syntax::Number},       {"PITCH", Syntax::Number},      {"ROLL", Syntax::Number},
  };
  for (const auto& [name, syntax] : known) {
    if (name == argument) return syntax;
  }
  return Syntax::Text;
}

// The phrases are worded to follow "is not", as in "'ten' is not a whole number", and also serve
// as entries in a list of choices.
std::string_view Describe(Syntax syntax) {
  switch (syntax) {
    case Syntax::Count: return "a whole number";
    case Syntax::Number: return "a number";
    case Syntax::Duration: return "a duration (use ms, s or min)";
    case Syntax::Field: return "FIELD=VALUE";
    case Syntax::Method: return "Class.Method or Namespace.Class.Method";
    case Syntax::DateTime: return "a date and time (yyyy-MM-dd HH:mm:ss)";
    case Syntax::Zone: return "a time zone (UTC+HH:MM)";
    case Syntax::Letter: return "a letter";
    case Syntax::Text: break;
  }
  return "text";
}

// Empty text is refused, which is what makes IsNumber reject "5." and ".5". The cast is needed
// because std::isdigit is undefined for a negative char.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// Within int, so that whoever runs the command can convert it without overflow.
std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars alone would take "-5", and the 12 of "12a"; the digit test refuses both. The
  // status catches values too large for int. Leading zeros are fine, so "08" is 8.
  if (!IsDigits(text) || status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes an optional minus, digits, and optionally a dot with digits after it. "-1.5" and "3" pass;
// "+1", "1e3" and "1.2.3" do not, the last because "2.3" is left after the first dot. Without a
// dot, substr up to npos yields the whole text.
bool IsNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  std::size_t dot = text.find('.');
  return IsDigits(text.substr(0, dot)) && (dot == std::string_view::npos || IsDigits(text.substr(dot + 1)));
}

// The name before the first equals sign must not be empty, but the value may be: "a=" passes and
// "=a" fails. Further equals signs belong to the value.
bool IsField(std::string_view text) {
  std::size_t equals = text.find('=');
  return equals != std::string_view::npos && equals > 0;
}

// Class.Method or Namespace.Class.Method (a namespace may have parts of its own): no part empty.
bool IsMethod(std::string_view text) {
  // Only the placing of the dots is tested here. Whether such a class and method exist is asked
  // later, by BindingFailure.
  return text.find('.') != std::string_view::npos && !text.starts_with('.') && !text.ends_with('.') &&
         text.find("..") == std::string_view::npos;
}

// Both bounds are included. Signs, other characters and overflow are already refused by
// ParseCount, and a padded field such as "08" is read as 8.
bool InRange(std::string_view digits, int low, int high) {
  std::optional<int> value = ParseCount(digits);
  return value && *value >= low && *value <= high;
}

// The shape is checked field by field so that "2026-13-01 ..." is caught before anything runs.
bool IsDateTime(std::string_view text) {
  // The length is tested first, so the fixed indexes and substrings after it stay within the text.
  // In "2026-13-01 10:00:00" the month field is 13, outside 1 to 12, so the whole word fails.
  return text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
         text[16] == ':' && IsDigits(text.substr(0, 4)) && InRange(text.substr(5, 2), 1, 12) &&
         InRange(text.substr(8, 2), 1, 31) && InRange(text.substr(11, 2), 0, 23) &&
         InRange(text.substr(14, 2), 0, 59) && InRange(text.substr(17, 2), 0, 59);
}

// Either sign is accepted although the usage shows a plus: "UTC-05:30" has nine characters, its
// colon at index 6, and passes. As with the date, the length test guards the indexes.
bool IsZone(std::string_view text) {
  return text.size() == 9 && text.starts_with("UTC") && (text[3] == '+' || text[3] == '-') &&
         text[6] == ':' && InRange(text.substr(4, 2), 0, 23) && InRange(text.substr(7, 2), 0, 59);
}

bool IsValid(Syntax syntax, std::string_view word) {
  switch (syntax) {
    case Syntax::Count: return ParseCount(word).has_value();
    case Syntax::Number: return IsNumber(word);
    case Syntax::Duration: return ParseDuration(word).has_value();
    case Syntax::Field: return IsField(word);
    case Syntax::Method: return IsMethod(word);
    case Syntax::DateTime: return IsDateTime(word);
    case Syntax::Zone: return IsZone(word);
    // Upper and lower case both pass. The size test must come first so that word[0] exists.
    case Syntax::Letter: return word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]));
    case Syntax::Text: break;
  }
  return true;
}

// A single capital anywhere makes the word an argument, which is how "yyyy-MM-dd HH:mm:ss" and
// "Class.Method" qualify. Literals in the table must therefore be written entirely without
// capitals.
Alternative ParseAlternative(std::string word) {
  bool isArgument = std::any_of(word.begin(), word.end(), [](char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
  });
  Syntax syntax = isArgument ? SyntaxOf(word) : Syntax::Text;
  // The flag and the syntax are worked out before the word is moved from, since both are read from
  // it.
  return {std::move(word), isArgument, syntax};
}

// Strips the marks from the outside in, then splits at the bars. "[ARG...]" first loses its
// brackets, then its dots, leaving "ARG" with all three flags set.
Token ParseToken(std::string word) {
  Token token;
  if (word.starts_with('[')) {
    token.startsOptional = true;
    word.erase(0, 1);
  }
  if (word.ends_with(']')) {
    token.endsOptional = true;
    word.pop_back();
  }
  // The closing bracket must be gone by now, since "ARG...]" does not end in dots.
  if (word.ends_with("...")) {
    token.repeats = true;
    word.resize(word.size() - 3);
  }
  std::size_t start = 0;
  for (std::size_t bar = word.find('|'); bar != std::string::npos; bar = word.find('|', start)) {
    token.alternatives.push_back(ParseAlternative(word.substr(start, bar - start)));
    start = bar + 1;
  }
  // The piece after the last bar, or the whole word when there is no bar. A token thus has at
  // least one alternative, which lets other functions call front() without a check.
  token.alternatives.push_back(ParseAlternative(word.substr(start)));
  return token;
}

// Parallel to kCommands.
const std::vector<Form>& Forms() {
  // Built on the first call and kept. CheckCommand uses a row's index in the table to find its
  // form, so each row must add exactly one form, in table order, even when it has no arguments.
  static const std::vector<Form> forms = [] {
    std::vector<Form> result;
    for (const CommandInfo& command : kCommands) {
      // The date usage is quoted inside its string because it has to come out of the split as one
      // word, space included, to be found by SyntaxOf.
      std::vector<std::string> words = SplitWords(command.usage).words;
      Form form;
      // Starts at 1 to leave out the command's name, which CheckCommand compares itself.
      for (std::size_t i = 1; i < words.size(); ++i) form.tokens.push_back(ParseToken(std::move(words[i])));
      result.push_back(std::move(form));
    }
    return result;
  }();
  return forms;
}

// Literals must match exactly, case included. An argument takes the one-time password's
// placeholder before its syntax is looked at, so "frames $otp" passes the check.
bool Accepts(const Alternative& alternative, const std::string& word) {
  if (!alternative.isArgument) return word == alternative.word;
  return word == kOtp || IsValid(alternative.syntax, word);
}

// True when the token offers no choice. Such a failure can be told as a sentence about one
// argument; with a choice, or with a literal, a list of words is needed.
bool IsPlainArgument(const Token& token) {
  return token.alternatives.size() == 1 && token.alternatives.front().isArgument;
}

// A wrong word is told what would do ("a letter"); a missing one is shown by its argument name.
std::vector<std::string> ExpectedWords(const Token& token, bool missing) {
  std::vector<std::string> expected;
  for (const Alternative& alternative : token.alternatives) {
    // A free-text argument keeps its own name even for a wrong word, since "text" would tell the
    // reader nothing. For a wrong key the list thus ends in "a letter", and for a missing one in
    // "LETTER".
    bool described = alternative.isArgument && alternative.syntax != Syntax::Text && !missing;
    expected.push_back(described ? std::string(Describe(alternative.syntax)) : alternative.word);
  }
  return expected;
}

// "frames ten" gives "'ten' is not a whole number". A token with literals gives its choices
// instead, which Explain may join with those of other forms.
Failure WordFailure(const Token& token, const std::string& word, std::size_t position) {
  if (!IsPlainArgument(token)) return {position, true, ExpectedWords(token, false), {}};
  const Alternative& argument = token.alternatives.front();
  return {position, false, {}, "'" + word + "' is not " + std::string(Describe(argument.syntax))};
}

// "tap" alone gives "missing PATH". The position passed in equals the number of words, and that is
// how WordListReason later knows that nothing was there.
Failure MissingFailure(const Token& token, std::size_t position) {
  if (!IsPlainArgument(token)) return {position, true, ExpectedWords(token, true), {}};
  return {position, false, {}, "missing " + token.alternatives.front().word};
}

}  // namespace

// Splits at the last dot, so that a namespace stays with its class: "A.B.c" gives class "A.B" and
// method "c". Without a dot the whole text is the class and the method is empty.
MethodName SplitMethod(std::string_view qualified) {
  const auto dot = qualified.rfind('.');
  if (dot == std::string_view::npos) return {std::string(qualified), {}};
  return {std::string(qualified.substr(0, dot)), std::string(qualified.substr(dot + 1))};
}

// Returns an empty string when a class answering to the name has the method, else the text of the
// problem.
std::string BindingProblem(std::string_view qualified) {
  const MethodName name = SplitMethod(qualified);
  bool known = false;
  for (const engine::ClassInfo* info : engine::KnownClasses()) {
    if (!info->IsNamed(name.className)) continue;
    if (info->FindMethod(name.method)) return {};
    // The search goes on, because another class may answer to the same name and have the method.
    // The flag only chooses between the two messages below.
    known = true;
  }
  if (!known) return "unknown class '" + name.className + "'";
  return name.className + " has no bound method '" + name.method + "'";
}

namespace {

// Why `word`, accepted as Class.Method by its shape, names nothing any scene could hold.
std::optional<Failure> BindingFailure(const Token& token, const std::string& word, std::size_t position) {
  // Tokens that cannot hold a method are let through untouched, so Match can call this for every
  // accepted word.
  const bool method = std::any_of(token.alternatives.begin(), token.alternatives.end(),
                                  [](const Alternative& a) { return a.isArgument && a.syntax == Syntax::Method; });
  // The placeholder names no class, so looking it up would wrongly refuse it.
  if (!method || word == kOtp) return std::nullopt;
  std::string problem = BindingProblem(word);
  if (problem.empty()) return std::nullopt;
  return Failure{position, false, {}, std::move(problem)};
}

// A repeated token leaves the words that the tokens after it need; when the word there is not the
// literal that must follow, the last such literal ends it, so that a missing word is told as missing.
std::size_t RepeatEnd(const std::vector<Token>& tokens, std::size_t t, const std::vector<std::string>& words,
                      std::size_t position) {
  // In "expect value A.b 1 2 = 3" the repeated argument has two tokens after it. Of seven words
  // the last two are kept back, so the end is index 5, where the equals sign stands, and the
  // argument takes "1" and "2".
  const std::size_t after = tokens.size() - t - 1;
  // The inner min stops the unsigned subtraction from wrapping when there are fewer words than
  // tokens left. The outer max keeps the end from falling before the current word. An end equal to
  // the position means that the repeated token takes no words.
  std::size_t end = std::max(position, words.size() - std::min(words.size(), after));
  if (after == 0) return end;
  const Alternative& next = tokens[t + 1].alternatives.front();
  // With an argument next there is no fixed word to look for, so the count alone decides.
  if (next.isArgument || (end < words.size() && words[end] == next.word)) return end;
  // "expect value A.b 1 =" lacks its last word, so the count gives index 3, where "1" stands.
  // Searching backwards finds the equals sign at 4; the argument takes "1", and Match then reports
  // VALUE as missing. The condition compares before it decrements, so the index cannot wrap below
  // zero.
  for (std::size_t i = words.size(); i-- > end;)
    if (words[i] == next.word) return i;
  return end;
}

// Walks tokens and words together from left to right and never goes back to try another split. An
// empty result means that every word was used and every required token was met.
std::optional<Failure> Match(const Form& form, const std::vector<std::string>& words) {
  // Word 0 is the command's name, already compared by the caller.
  std::size_t position = 1;
  const auto& tokens = form.tokens;
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    const Token& token = tokens[t];
    // A group is left out only when the words have run out. While words remain its first token
    // must match, so "wait until scene Menu 5s" fails with "expected 'within', not '5s'".
    if (position == words.size() && token.startsOptional) {
      // An optional group left out: go on after it, with what follows still required.
      while (!tokens[t].endsOptional) ++t;
      // The loop's own increment then steps over the group's last token.
      continue;
    }
    // A group that has been started must be finished: after "within", DURATION does not carry
    // startsOptional, so a line ending there is told "missing DURATION".
    if (position == words.size()) return MissingFailure(token, position);
    const std::size_t end = token.repeats ? RepeatEnd(tokens, t, words, position) : position + 1;
    for (; position < end; ++position) {
      if (!std::any_of(token.alternatives.begin(), token.alternatives.end(),
                       [&](const Alternative& a) { return Accepts(a, words[position]); })) {
        return WordFailure(token, words[position], position);
      }
      // Asked only once the shape is accepted, so a malformed name is reported by its shape and
      // not as an unknown class.
      if (auto failure = BindingFailure(token, words[position], position)) return failure;
    }
  }
  // The tokens are used up but words remain, as in "pause now".
  if (position < words.size()) return Failure{position, false, {}, "unexpected argument '" + words[position] + "'"};
  return std::nullopt;
}

// The form that got furthest explains the mistake best; at the same word, a bad argument says more
// than "not one of" the words that would have chosen another form.
bool Explains(const Failure& a, const Failure& b) {
  // Works as the less-than of std::min_element, so the better explanation counts as the smaller
  // one. For a "wait" followed by a word that is neither "until" nor a duration, all forms fail at
  // word 1, and the duration's own message wins over the list holding "until".
  if (a.position != b.position) return a.position > b.position;
  return !a.wordList && b.wordList;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : ", ") + word;
  return joined;
}

std::string WordListReason(const std::vector<std::string>& expected, const std::vector<std::string>& words,
                           std::size_t position) {
  bool single = expected.size() == 1;
  // Must come before the lines below, which read words[position]; for a missing word that index is
  // one past the end.
  if (position == words.size()) return "missing " + (single ? "'" + expected.front() + "'" : "one of " + JoinWords(expected));
  if (single) return "expected '" + expected.front() + "', not '" + words[position] + "'";
  return "'" + words[position] + "' is not one of " + JoinWords(expected);
}

// Needs at least one failure, because the result of std::min_element is dereferenced at once.
// Among equally good failures the first in table order is taken.
std::string Explain(const std::vector<Failure>& failures, const std::vector<std::string>& words) {
  const Failure& best = *std::min_element(failures.begin(), failures.end(), Explains);
  if (!best.wordList) return words.front() + ": " + best.reason;
  std::vector<std::string> expected;
  // Gathers the choices of all forms that stopped at the same word, in table order. "show x" fails
  // in three rows and yields one list: scene, ui, prefs, files, requests, events, audio, ar.
  for (const Failure& failure : failures) {
    if (!failure.wordList || failure.position != best.position) continue;
    for (const std::string& word : failure.expected) {
      // Many rows begin with the same literal after the name, and each should be listed once.
      if (std::find(expected.begin(), expected.end(), word) == expected.end()) expected.push_back(word);
    }
  }
  return words.front() + ": " + WordListReason(expected, words, best.position);
}

}  // namespace

// The table is copied into a vector on the first call, and the reference stays valid for callers
// from then on.
const std::vector<CommandInfo>& Commands() {
  static const std::vector<CommandInfo> commands(std::begin(kCommands), std::end(kCommands));
  return commands;
}

// Returns an empty string for a good command, else a message for the user. The first form that
// matches settles it, and failures of earlier rows are then dropped.
std::string CheckCommand(const std::vector<std::string>& words) {
  if (words.empty()) return "missing command";
  std::vector<Failure> failures;
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    if (kCommands[i].name != words.front()) continue;
    std::optional<Failure> failure = Match(Forms()[i], words);
    if (!failure) return {};
    failures.push_back(std::move(*failure));
  }
  // A row with this name either returned above or left a failure, so having none means that the
  // name is not in the table.
  if (failures.empty()) return "unknown command '" + words.front() + "'";
  return Explain(failures, words);
}

std::string HelpText() {
  constexpr std::size_t kUsageColumn = 48;  // longer usages push their summary along
  std::string help;
  for (const CommandInfo& command : kCommands) {
    help += command.usage;
    // Pads the usage to column 48 but leaves at least two spaces. "quit" gets 44 spaces; a usage
    // of 60 characters gets max(48, 62) - 60 = 2. Taking the max first also keeps the unsigned
    // subtraction from wrapping.
    help.append(std::max(kUsageColumn, command.usage.size() + 2) - command.usage.size(), ' ');
    help += command.summary;
    help += '\n';
  }
  return help;
}

}  // namespace player
