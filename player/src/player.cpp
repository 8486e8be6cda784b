/*
 * Carries out script commands on at most one engine run at a time: Execute finds the handler for a
 * line's first word, and the handler answers with an Outcome. RunScript checks the whole script
 * and stops at the first failure, while RunStream goes on and returns the worst status. Boot makes
 * the run and EndRun destroys it; the seed, wall clock, folders and total simulated time stay in
 * the Player between runs. Commands that let frames pass do so through RunFrame, often by way of
 * RunFramesUntil, which bounds the wait in simulated seconds.
 */
#include "player.hpp"

#include <charconv>
#include <chrono>
#include <thread>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/build.hpp"
#include "catalog.hpp"
#include "engine/core/folders.hpp"
#include "engine/core/prefs.hpp"
#include "event_line.hpp"
#include "platform/ar_planes.hpp"
#include "locate.hpp"
#include "platform/device.hpp"
#include "platform/device_camera.hpp"
#include "platform/services.hpp"
#include "platform/sharing.hpp"
#include "platform/social_sign_in.hpp"
#include "settings/app_settings.hpp"

namespace player {

namespace {

// mkdtemp writes the chosen name over the X's in `pattern`, so the string must be writable and
// holds the real path afterwards.
std::filesystem::path MakeTempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jubble-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// The whole text must be the number: "12x", an empty text and a value too large for long all give
// nullopt.
std::optional<long> ParseLong(const std::string& text) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Puts words back into one line for messages, from index `from` on. Empty words and words with
// blanks get quotes, so the words tap and "My Button" read as tap "My Button" and not as three
// words.
std::string Join(const std::vector<std::string>& words, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (i > from) text += ' ';
    const bool quote = words[i].empty() || words[i].find_first_of(" \t") != std::string::npos;
    text += quote ? "\"" + words[i] + "\"" : words[i];
  }
  return text;
}

constexpr double kDefaultWithin = 30;  // seconds a wait or an open may take

// %g drops trailing zeros: 30 becomes "30s" and 0.5 becomes "0.5s".
std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%gs", seconds);
  return text;
}

const std::map<std::string, platform::ARSessionState>& ArStates() {
  using S = platform::ARSessionState;
  static const std::map<std::string, S> states = {
      {"ready", S::Ready},         {"unsupported", S::Unsupported}, {"needs-install", S::NeedsInstall},
      {"installing", S::Installing}, {"session", S::SessionTracking}, {"unknown", S::None},
  };
  return states;
}

}  // namespace

Player::Player(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
  handlers_ = {
      {"boot", &Player::Boot},     {"quit", &Player::Quit},       {"kill", &Player::Kill},
      {"wipe", &Player::Wipe},     {"pause", &Player::Pause},     {"resume", &Player::Resume},
      {"device", &Player::DeviceOrSignIn}, {"clock", &Player::Clock}, {"seed", &Player::Seed},
      {"frames", &Player::Frames}, {"wait", &Player::Wait},       {"key", &Player::Key},
      {"invoke", &Player::Invoke}, {"open", &Player::Open},       {"expect", &Player::ExpectOrUi},
      {"show", &Player::ShowOrUi}, {"help", &Player::Help},       {"network", &Player::Network},
      {"backend", &Player::BackendOrOtp}, {"sms", &Player::Sms},
      {"permission", &Player::Permission},
      {"pref", &Player::Pref},
      {"setting", &Player::Setting},
      {"tap", &Player::Tap},       {"type", &Player::Type},       {"select", &Player::Select},
      {"touch", &Player::Touch},   {"drag", &Player::Drag},       {"pinch", &Player::Pinch},
      {"touch2", &Player::Touch2}, {"screen", &Player::ScreenSize},
      {"press", &Player::Press},   {"release", &Player::Release},
      {"swipe", &Player::Swipe},
      {"ar", &Player::Ar},
      {"peer", &Player::Peer},
  };
  // Settings are read before the backend is made, because the embedded one takes its smsAuthKey
  // from the current settings. A bad file ends construction with an exception.
  if (options_.settings)
    if (auto error = AppSettings::LoadFile(*options_.settings)) throw std::runtime_error(*error);
  if (!options_.backend.empty()) AppSettings::UseServer(options_.backend);
  else backend_ = std::make_unique<backend::Backend>(":memory:", AppSettings::Current().smsAuthKey);
  // The embedded backend's limits (pauses between SMS, code lifetimes) count simulated time, so a
  // script's `wait 45s` is 45 seconds to the backend too; it never runs backwards across runs.
  if (backend_) {
    const auto started = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    // simulatedBefore_ holds the finished runs and the live run adds its own time: after a run of
    // 20 s and 5 s into the next, the backend is told started + 25. Fractions of a second are cut
    // off.
    backend_->SetClock([this, started] {
      const double now = simulatedBefore_ + (run_ ? run_->clock().realtimeSinceStartup : 0);
      return started + static_cast<std::int64_t>(now);
    });
    // The Ludo services' time-outs count simulated milliseconds, so a paused app drops out.
    backend_->SetLudoClock([this] {
      // The same sum in milliseconds and without the start time: 25.5 simulated seconds give
      // 25500.
      return static_cast<std::int64_t>((simulatedBefore_ + (run_ ? run_->clock().realtimeSinceStartup : 0)) * 1000);
    });
  }
  ConnectSignIn();
  platform::ARWorld::Reset();  // a new player holds a new phone, in a room of its own
  // A constructor that throws runs no destructor, and the destructor is what removes this folder.
  // Made after the settings are loaded, it is not left behind by a bad settings file.
  ownRoot_ = MakeTempRoot();
  folders_.data = options_.data ? *options_.data : ownRoot_ / "data";
  folders_.temporary = ownRoot_ / "tmp";
}

// The run is ended before the listeners are cleared, so events raised while the app quits are
// still printed, and before its folders are removed.
Player::~Player() {
  if (run_) EndRun(true);
  // The service listener set in Boot captures `this` and would point to a dead player if it
  // stayed.
  platform::SetServiceListener(nullptr);
  platform::SetShareListener(nullptr);
  platform::SocialSignIn::OnTokenIssued(nullptr);
  // The error_code overloads report failures here instead of throwing, as an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  // With a given data folder ownRoot_ holds only our tmp folder, so removing it spares the user's
  // data. Without one the data lies inside ownRoot_, and --keep then limits the removal to tmp.
  if (options_.keep && !options_.data) {
    std::filesystem::remove_all(folders_.temporary, ignored);
    std::cerr << "data kept in " << folders_.data.string() << "\n";
  } else {
    std::filesystem::remove_all(ownRoot_, ignored);
  }
}

// Between runs this is the time at which the last run ended, so lines printed then still carry a
// sensible time.
double Player::Now() const { return run_ ? run_->clock().realtimeSinceStartup : lastTime_; }

void Player::Print(std::string_view kind, std::string_view text, double time) {
  const bool always = kind == "show" || kind == "fail" || kind == "error";
  if (options_.quiet && !always) return;
  out_ << FormatEvent(time, kind, text) << '\n';
}

Outcome Player::NeedRun() const {
  if (!run_) return {Status::Error, "the app is not running (use boot)"};
  return {};
}

// The first word is left out because the line's kind already says "expect".
Outcome Player::Passed(const Words& words) {
  Print("expect", "ok " + Join(words, 1));
  return {};
}

// Returns 0 when every line passed, else the status of the line that stopped the script as a
// number.
int Player::RunScript(const Script& script) {
  if (!script.error.empty()) {
    Print("error", "line " + std::to_string(script.errorLine) + ": " + script.error);
    return static_cast<int>(Status::Error);
  }
  // Checked whole first: a script that cannot run to its end runs nothing.
  for (const auto& line : script.lines) {
    if (auto problem = CheckCommand(line.words); !problem.empty()) {
      Print("error", "line " + std::to_string(line.number) + ": " + problem);
      return static_cast<int>(Status::Error);
    }
  }
  for (const auto& line : script.lines) {
    line_ = line.number;
    auto outcome = Execute(line.words);
    if (outcome.status != Status::Ok) {
      Print(outcome.status == Status::ExpectFailed ? "fail" : "error",
            "line " + std::to_string(line.number) + ": " + Join(line.words) + ": " + outcome.message);
      return static_cast<int>(outcome.status);
    }
  }
  return 0;
}

int Player::RunStream(std::istream& in) {
  int worst = 0;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Blank and faulty lines count too, so the number in a message is the line's place in the
    // input.
    ++number;
    auto split = SplitWords(text);
    if (!split.error.empty()) {
      Print("error", "line " + std::to_string(number) + ": " + split.error);
      worst = std::max(worst, 2);
      continue;
    }
    if (split.words.empty()) continue;
    std::string problem = CheckCommand(split.words);
    // A line that fails the check is reported and not executed; the loop then goes on with the
    // next one.
    Outcome outcome = problem.empty() ? Execute(split.words) : Outcome{Status::Error, problem};
    if (outcome.status != Status::Ok) {
      Print(outcome.status == Status::ExpectFailed ? "fail" : "error",
            "line " + std::to_string(number) + ": " + outcome.message);
      worst = std::max(worst, static_cast<int>(outcome.status));
    }
  }
  return worst;
}

// Words must have passed CheckCommand before they get here: handlers index them and dereference
// the results of ParseLong and ParseDuration without a test of their own. One-time codes are
// expanded first by ExpandOtp, then ExpandCode works on its result. An exception from either or
// from the handler becomes an Error outcome, so one bad command does not end a stream.
Outcome Player::Execute(const Words& given) {
  auto it = handlers_.find(given.front());
  if (it == handlers_.end()) return {Status::Error, "'" + given.front() + "' is not available in this build yet"};
  try {
    return (this->*(it->second))(ExpandCode(ExpandOtp(given)));
  } catch (const std::exception& e) {
    return {Status::Error, e.what()};
  }
}

// Loops here call this and not Run::Frame, so that peers, pace and trace keep step with the app.
// Peers tick after the app's frame, and the pause for the pace comes after both.
void Player::RunFrame() {
  run_->Frame();
  TickPeers();
  if (options_.pace > 0) KeepPace();
  if (options_.trace) Print("frame", std::to_string(run_->clock().frameCount));
}

// Each frame is timed against one fixed start, not against the frame before, so small delays do
// not add up. At pace 2, the frame that is 10 simulated seconds past the start is due 5 wall
// seconds past it. A late frame does not sleep at all, which lets the player catch up.
void Player::KeepPace() {
  using Clock = std::chrono::steady_clock;
  // The start is set once, on the first paced frame, and counts time over all runs, so a quit and
  // a new boot keep the same schedule.
  if (!paceStart_) paceStart_ = {Clock::now(), simulatedBefore_ + run_->clock().realtimeSinceStartup};
  const double simulated = simulatedBefore_ + run_->clock().realtimeSinceStartup - paceStart_->second;
  const auto due = paceStart_->first + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(simulated / options_.pace));
  std::this_thread::sleep_until(due);
}

// ---- app and device ----

Outcome Player::Boot(const Words&) {
  if (run_) return {Status::Error, "the app is already running (quit or kill it first)"};
  ApplyPendingSettings();
  engine::RunConfig config;
  config.folders = folders_;
  config.build = options_.build ? options_.build : app::Build();
  // Options hold milliseconds, the engine takes seconds: 16.667 becomes 0.016667.
  config.frameStep = options_.frameMs / 1000.0;
  config.seed = seed_;
  run_ = std::make_unique<engine::Run>(config);
  // Hands on the clock that `clock` set between runs or that the last run left behind.
  run_->wallClock() = wallClock_;
  ApplyScreenSize();
  // These positions belong to the previous run. A stale logCursor_ would pass over the first
  // entries of the new log.
  logCursor_ = requestCursor_ = soundCursor_ = 0;
  held_.clear();
  ConnectWeb();
  ConnectSound();
  ConnectShare();
  platform::SetServiceListener([this](const platform::ServiceEvent& e) {
    std::string text = e.service + " " + e.name;
    // A property event reads "service name = value", without its key; other kinds list their
    // values as " key=value".
    for (auto& [key, value] : e.values) text += (e.kind == "property" ? " = " + value : " " + key + "=" + value);
    Print("event", text);
  });
  // The entry's own time is printed rather than the time of the call.
  run_->log().SetListener(
      [this](const engine::LogEntry& e) { Print(engine::LevelName(e.level), e.text, e.time); });
  run_->ObserveSceneLoaded([this](engine::Scene& s, engine::LoadSceneMode mode) {
    Print("scene", s.name() + " (" + std::to_string(s.buildIndex()) + ") loaded " +
                       (mode == engine::LoadSceneMode::Single ? "single" : "additive"));
  });
  // Comes after the listeners are attached, so the log lines and scene loads of the start itself
  // are printed too.
  run_->Boot();
  return {};
}

// Needs a live run. The times and the wall clock are taken over before reset destroys their owner.
// After runs of 20 s and 5 s, lastTime_ is 5 and simulatedBefore_ is 25, which the backend clocks
// and KeepPace build on.
void Player::EndRun(bool cleanly) {
  if (cleanly) run_->Quit();
  else run_->Kill();
  lastTime_ = run_->clock().realtimeSinceStartup;
  simulatedBefore_ += lastTime_;
  wallClock_ = run_->wallClock();
  run_.reset();
}

Outcome Player::Quit(const Words&) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  EndRun(true);
  return {};
}

Outcome Player::Kill(const Words&) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  EndRun(false);
  return {};
}

// Empties the data folder but leaves the folder itself; a folder that does not exist yet has
// nothing to wipe and passes.
Outcome Player::Wipe(const Words&) {
  if (run_) return {Status::Error, "wipe only works between runs (quit or kill first)"};
  std::error_code error;
  if (std::filesystem::exists(folders_.data))
    for (auto& entry : std::filesystem::directory_iterator(folders_.data)) std::filesystem::remove_all(entry, error);
  if (error) return {Status::Error, "cannot wipe " + folders_.data.string() + ": " + error.message()};
  return {};
}

Outcome Player::Pause(const Words&) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  run_->Pause();
  return {};
}

Outcome Player::Resume(const Words&) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  run_->Resume();
  return {};
}

// Needs no run, so a script can describe the phone before the app boots.
Outcome Player::Device(const Words& w) {
  auto& device = platform::device();
  if (w[1] == "ar") {
    // at() throws for a word that is not in the table, and Execute turns that into an error
    // outcome.
    device.arAnswer = ArStates().at(w[2]);
  } else if (w[1] == "model") {
    device.model = w[2];
  } else if (w[1] == "id") {
    device.id = w[2];
  } else if (w[1] == "os") {
    device.os = w[2];
  } else if (w[1] == "version") {
    device.version = w[2];
  } else if (w[1] == "cameras") {
    if (!platform::SetCameras(w[2]))
      return {Status::Error, "device cameras: '" + w[2] + "' is not none, back, front or \"back front\""};
  } else if (w[1] == "rating") {
    device.ratingDue = w[2] == "due";
  } else if (w[1] == "gallery") {
    return DeviceGallery(w);
  } else {
    return {Status::Error, "device " + w[1] + " is not available in this build yet"};
  }
  return {};
}

// The answer the user will give to requests of that permission (and whether it counts as granted).
Outcome Player::Permission(const Words& w) {
  // Any answer other than "granted" is stored as a refusal.
  platform::device().permissions[w[1]] = w[2] == "granted";
  return {};
}

Outcome Player::Clock(const Words& w) {
  // During a run its own clock is set, and EndRun copies it back; between runs the stored one is
  // set and the next Boot hands it on.
  auto& clock = run_ ? run_->wallClock() : wallClock_;
  if (auto error = clock.Set(w[1], w.size() > 2 ? w[2] : "")) return {Status::Error, *error};
  return {};
}

Outcome Player::Seed(const Words& w) {
  // The cast wraps modulo 2^32, so -1 gives the seed 4294967295. The seed is kept for later boots
  // as well as given to a live run at once.
  seed_ = static_cast<std::uint32_t>(*ParseLong(w[1]));
  if (run_) run_->random().Seed(seed_);
  return {};
}

// ---- time ----

Outcome Player::Frames(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const long count = *ParseLong(w[1]);
  // A paused app draws no frames, so their time is passed in one step: 100 frames of 0.02 s are 2
  // s.
  if (run_->paused()) {
    run_->AdvanceWithoutFrames(static_cast<double>(count) * run_->clock().frameStep);
    return {};
  }
  for (long i = 0; i < count && !run_->ended(); ++i) RunFrame();
  return {};
}

Outcome Player::Wait(const Words& w) {
  if (w[1] == "until") return WaitUntil(w);
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const double seconds = *ParseDuration(w[1]);
  if (run_->paused()) {
    run_->AdvanceWithoutFrames(seconds);
    return {};
  }
  // The small slack absorbs rounding: ten steps of 0.1 from 0 add up to 0.9999999999999999, and
  // without it a wait of 1 s would run an eleventh frame.
  const double until = run_->clock().realtimeSinceStartup + seconds - 1e-9;
  while (run_->clock().realtimeSinceStartup < until) RunFrame();
  return {};
}

// In `wait until scene Menu within 10s` the target is w[3] and the duration w[5]; without the last
// two words the default limit holds.
Outcome Player::WaitUntil(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string& target = w[3];
  const double within = w.size() > 5 ? *ParseDuration(w[5]) : kDefaultWithin;
  if (w[2] == "scene") return RunUntilStarted(target, within);
  if (w[2] == "active") return RunUntilActive(target, within);
  // Only lines logged from now on count; the one found is where `expect log` goes on from.
  const std::size_t from = run_->log().Entries().size();
  auto logged = [&] {
    const auto& entries = run_->log().Entries();
    for (std::size_t i = from; i < entries.size(); ++i)
      if (entries[i].text == target) {
        logCursor_ = i + 1;
        return true;
      }
    return false;
  };
  return RunFramesUntil(logged, within, [&] { return "no log '" + target + "' within " + FormatSeconds(within); });
}

// The pending test matters when the active scene is loaded again: until the new load takes over,
// the old instance has the right name and has long done its first frame.
bool Player::SceneStarted(const std::string& name) const {
  const engine::Scene* active = run_->activeScene();
  return active && active->name() == name && active->firstFrameDone() && !run_->IsLoadPending(name);
}

// The failure text is built only when time runs out, so it names the scene active at that moment
// and tells a pending reload from a scene that has not finished its first frame.
Outcome Player::RunUntilStarted(const std::string& name, double within) {
  return RunFramesUntil([&] { return SceneStarted(name); }, within, [&] {
    const engine::Scene* active = run_->activeScene();
    std::string found = "active scene is " + (active ? active->name() : std::string("none"));
    if (active && active->name() == name) found += run_->IsLoadPending(name) ? ", a new load of it pending" : ", not started";
    return "no scene '" + name + "' within " + FormatSeconds(within) + "; " + found;
  });
}

Outcome Player::RunUntilActive(const std::string& path, double within) {
  // Locate gives no object for a hidden match, so an object that exists but is hidden keeps the
  // wait going.
  return RunFramesUntil([&] { return Locate(*run_, path).object != nullptr; }, within,
                        [&] { return "no active '" + path + "' within " + FormatSeconds(within); });
}

// The condition is tested before any frame runs, so one that already holds costs no time, and
// before the other tests, so success in the app's last frame still counts. A paused or ended app
// fails at once instead of being run up to the deadline.
Outcome Player::RunFramesUntil(const std::function<bool()>& reached, double within,
                               const std::function<std::string()>& failure) {
  // Here the slack lengthens the wait, so rounding cannot cut it short: with steps of 0.1 and a
  // limit of 1 s, the clock at 0.9999999999999999 still gets one more frame.
  const double deadline = run_->clock().realtimeSinceStartup + within + 1e-9;
  while (!reached()) {
    if (run_->paused()) return Failed("the app is paused");
    if (run_->ended()) return Failed("the app has ended");
    if (run_->clock().realtimeSinceStartup >= deadline) return Failed(failure());
    RunFrame();
  }
  return {};
}

// ---- input ----

Outcome Player::Key(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string key = w[1] == "back" ? engine::KeyCode::Escape : w[1];
  auto& input = run_->input();
  // A plain key is a whole tap and runs one frame for the app to see it. Down and up run none, so
  // the script decides how long the key is held.
  if (w.size() == 2) {
    input.Tap(key);
    RunFrame();
  } else if (w[2] == "down") {
    input.Press(key);
  } else {
    input.Release(key);
  }
  return {};
}

// Returns the first live behaviour whose class has both the name and the method. `binding` is an
// output that may be overwritten with null on the way, so it is to be used only when the result is
// not null.
engine::Behaviour* Player::BoundTarget(const std::string& qualified, const engine::MethodBinding*& binding) const {
  const MethodName name = SplitMethod(qualified);
  for (auto* b : run_->Behaviours()) {
    if (!b->Class().IsNamed(name.className)) continue;
    if ((binding = b->Class().FindMethod(name.method))) return b;
  }
  return nullptr;
}

// `value` stays empty when the method returns nothing. A missing target or a refused call comes
// back as an error outcome, but an exception from the method passes through, because Invoke and
// ExpectValue treat it differently.
Outcome Player::CallBound(const std::string& qualified, const Words& args, std::optional<std::string>& value) {
  const engine::MethodBinding* binding = nullptr;
  engine::Behaviour* target = BoundTarget(qualified, binding);
  if (!target) return {Status::Error, "no live " + SplitMethod(qualified).className + " with " + qualified + " in the loaded scenes"};
  const engine::CallResult result = binding->Call(*target, args);
  if (!result.ok) return {Status::Error, result.error};
  value = result.value;
  return {};
}

Outcome Player::Invoke(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  std::optional<std::string> value;
  try {
    if (auto r = CallBound(w[1], Words(w.begin() + 2, w.end()), value); r.status != Status::Ok) return r;
  } catch (const std::exception& e) {
    // As a button press would: the error reaches the log and the app goes on.
    run_->LogError(w[1] + " failed: " + e.what());
    return {};
  }
  // Printed as "show", so the result appears even with --quiet.
  if (value) Print("show", *value);
  return {};
}

Outcome Player::ExpectValue(const Words& w) {
  // expect value Class.Method [ARG...] = VALUE
  const std::string& want = w.back();
  std::optional<std::string> value;
  try {
    // In `expect value A.B 3 = 7` the arguments run from w[3] up to the equals sign, here just 3.
    // With no arguments both ends meet and the list is empty.
    if (auto r = CallBound(w[2], Words(w.begin() + 3, w.end() - 2), value); r.status != Status::Ok) return r;
  } catch (const std::exception& e) {
    // Unlike in Invoke, where it is only logged, an exception here fails the expectation.
    return Failed(w[2] + " failed: " + e.what());
  }
  if (!value) return Failed(w[2] + " returns nothing");
  if (*value != want) return Failed("expected " + w[2] + " = '" + want + "', found '" + *value + "'");
  return {};
}

Outcome Player::Open(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  // A word that is wholly a number is taken as a build index, anything else as a scene name.
  const auto index = ParseLong(w[1]);
  const bool accepted = index ? run_->LoadScene(static_cast<int>(*index)) : run_->LoadScene(w[1]);
  if (!accepted) return {Status::Error, "there is no scene " + w[1] + " in the build"};
  // The next command meets the scene started, as after `wait until scene`.
  return RunUntilStarted(index ? run_->build().At(static_cast<int>(*index))->name : w[1], kDefaultWithin);
}

Outcome Player::Pref(const Words& w) {
  if (run_) return {Status::Error, "pref only works between runs (quit or kill first)"};
  const std::string &key = w[1], &type = w[2], &text = w[3];
  engine::Prefs prefs;
  // The existing file is loaded first, so that saving keeps its other keys. A warning is printed
  // but does not stop the command.
  if (auto warning = prefs.Load(folders_.data / engine::kPrefsFileName)) Print("warn", *warning);
  if (type == "int") {
    const auto value = ParseLong(text);
    // long may be wider than int, so 2147483648 can parse and must be refused here before the cast
    // would change it.
    if (!value || *value < INT_MIN || *value > INT_MAX) return {Status::Error, "pref: '" + text + "' is not an integer"};
    prefs.SetInt(key, static_cast<int>(*value));
  } else if (type == "float") {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      return {Status::Error, "pref: '" + text + "' is not a number"};
    prefs.SetFloat(key, value);
  } else {
    prefs.SetString(key, text);
  }
  std::error_code error;
  // The folder may not exist before the first boot. Its error is not looked at, as a save that
  // fails because of it is reported next.
  std::filesystem::create_directories(folders_.data, error);
  if (!prefs.Save()) return {Status::Error, "cannot write the preferences in " + folders_.data.string()};
  return {};
}

Outcome Player::Help(const Words&) {
  // Written straight to the output, so it has no time or kind in front and --quiet does not hold
  // it back.
  out_ << HelpText();
  return {};
}

}  // namespace player
