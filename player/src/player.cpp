#include "player.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/build.hpp"
#include "catalog.hpp"
#include "engine/core/folders.hpp"
#include "event_line.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"
#include "platform/social_sign_in.hpp"
#include "shell/settings.hpp"

namespace player {

namespace {

std::filesystem::path MakeTempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jubble-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

std::optional<long> ParseLong(const std::string& text) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Join(const std::vector<std::string>& words, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (i > from) text += ' ';
    const bool quote = words[i].empty() || words[i].find_first_of(" \t") != std::string::npos;
    text += quote ? "\"" + words[i] + "\"" : words[i];
  }
  return text;
}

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
      {"tap", &Player::Tap},       {"type", &Player::Type},       {"select", &Player::Select},
      {"touch", &Player::Touch},   {"drag", &Player::Drag},       {"pinch", &Player::Pinch},
      {"touch2", &Player::Touch2},
      {"press", &Player::Press},   {"release", &Player::Release},
  };
  if (options_.settings)
    if (auto error = AppSettings::LoadFile(*options_.settings)) throw std::runtime_error(*error);
  if (!options_.backend.empty()) AppSettings::UseServer(options_.backend);
  else backend_ = std::make_unique<backend::Backend>(":memory:", AppSettings::Current().smsAuthKey);
  ConnectSignIn();
  ownRoot_ = MakeTempRoot();
  folders_.data = options_.data ? *options_.data : ownRoot_ / "data";
  folders_.temporary = ownRoot_ / "tmp";
}

Player::~Player() {
  if (run_) EndRun(true);
  platform::SetServiceListener(nullptr);
  platform::SocialSignIn::OnTokenIssued(nullptr);
  std::error_code ignored;
  if (options_.keep && !options_.data) {
    std::filesystem::remove_all(folders_.temporary, ignored);
    std::cerr << "data kept in " << folders_.data.string() << "\n";
  } else {
    std::filesystem::remove_all(ownRoot_, ignored);
  }
}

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

Outcome Player::Passed(const Words& words) {
  Print("expect", "ok " + Join(words, 1));
  return {};
}

int Player::RunScript(const Script& script) {
  if (!script.error.empty()) {
    Print("error", "line " + std::to_string(script.errorLine) + ": " + script.error);
    return static_cast<int>(Status::Error);
  }
  for (const auto& line : script.lines) {
    if (line.words.front() == "help") continue;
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
    ++number;
    auto split = SplitWords(text);
    if (!split.error.empty()) {
      Print("error", "line " + std::to_string(number) + ": " + split.error);
      worst = std::max(worst, 2);
      continue;
    }
    if (split.words.empty()) continue;
    std::string problem = split.words.front() == "help" ? "" : CheckCommand(split.words);
    Outcome outcome = problem.empty() ? Execute(split.words) : Outcome{Status::Error, problem};
    if (outcome.status != Status::Ok) {
      Print(outcome.status == Status::ExpectFailed ? "fail" : "error",
            "line " + std::to_string(number) + ": " + outcome.message);
      worst = std::max(worst, static_cast<int>(outcome.status));
    }
  }
  return worst;
}

Outcome Player::Execute(const Words& given) {
  auto it = handlers_.find(given.front());
  if (it == handlers_.end()) return {Status::Error, "'" + given.front() + "' is not available in this build yet"};
  try {
    return (this->*(it->second))(ExpandOtp(given));
  } catch (const std::exception& e) {
    return {Status::Error, e.what()};
  }
}

void Player::RunFrame() {
  run_->Frame();
  if (options_.trace) Print("frame", std::to_string(run_->clock().frameCount));
}

// ---- app and device ----

Outcome Player::Boot(const Words&) {
  if (run_) return {Status::Error, "the app is already running (quit or kill it first)"};
  engine::RunConfig config;
  config.folders = folders_;
  config.build = options_.build ? options_.build : app::Build();
  config.frameStep = options_.frameMs / 1000.0;
  config.seed = seed_;
  run_ = std::make_unique<engine::Run>(config);
  run_->wallClock() = wallClock_;
  logCursor_ = waitLogCursor_ = requestCursor_ = soundCursor_ = 0;
  held_.clear();
  ConnectWeb();
  ConnectSound();
  platform::SetServiceListener([this](const platform::ServiceEvent& e) {
    std::string text = e.service + " " + e.name;
    for (auto& [key, value] : e.values) text += (e.kind == "property" ? " = " + value : " " + key + "=" + value);
    Print("event", text);
  });
  run_->log().SetListener(
      [this](const engine::LogEntry& e) { Print(engine::LevelName(e.level), e.text, e.time); });
  run_->ObserveSceneLoaded([this](engine::Scene& s, engine::LoadSceneMode mode) {
    Print("scene", s.name() + " (" + std::to_string(s.buildIndex()) + ") loaded " +
                       (mode == engine::LoadSceneMode::Single ? "single" : "additive"));
  });
  run_->Boot();
  return {};
}

void Player::EndRun(bool cleanly) {
  if (cleanly) run_->Quit();
  else run_->Kill();
  lastTime_ = run_->clock().realtimeSinceStartup;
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

Outcome Player::Device(const Words& w) {
  auto& device = platform::device();
  if (w[1] == "ar") {
    device.arAnswer = ArStates().at(w[2]);
  } else if (w[1] == "model") {
    device.model = w[2];
  } else if (w[1] == "id") {
    device.id = w[2];
  } else if (w[1] == "os") {
    device.os = w[2];
  } else if (w[1] == "version") {
    device.version = w[2];
  } else {
    return {Status::Error, "device " + w[1] + " is not available in this build yet"};
  }
  return {};
}

// The answer the user will give to requests of that permission (and whether it counts as granted).
Outcome Player::Permission(const Words& w) {
  platform::device().permissions[w[1]] = w[2] == "granted";
  return {};
}

Outcome Player::Clock(const Words& w) {
  auto& clock = run_ ? run_->wallClock() : wallClock_;
  if (auto error = clock.Set(w[1], w.size() > 2 ? w[2] : "")) return {Status::Error, *error};
  return {};
}

Outcome Player::Seed(const Words& w) {
  seed_ = static_cast<std::uint32_t>(*ParseLong(w[1]));
  if (run_) run_->random().Seed(seed_);
  return {};
}

// ---- time ----

Outcome Player::Frames(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const long count = *ParseLong(w[1]);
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
  const double until = run_->clock().realtimeSinceStartup + seconds - 1e-9;
  while (run_->clock().realtimeSinceStartup < until) RunFrame();
  return {};
}

Outcome Player::WaitUntil(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const bool scene = w[2] == "scene";
  const std::string& target = w[3];
  const double within = w.size() > 5 ? *ParseDuration(w[5]) : 30.0;
  const double deadline = run_->clock().realtimeSinceStartup + within + 1e-9;
  auto reached = [&] {
    if (scene) return run_->activeScene() && run_->activeScene()->name() == target;
    const auto& entries = run_->log().Entries();
    for (std::size_t i = waitLogCursor_; i < entries.size(); ++i)
      if (entries[i].text == target) {
        waitLogCursor_ = i + 1;
        return true;
      }
    return false;
  };
  while (!reached()) {
    if (run_->paused()) return Failed("the app is paused");
    if (run_->clock().realtimeSinceStartup >= deadline) {
      std::string found = scene ? "active scene is " + (run_->activeScene() ? run_->activeScene()->name() : "none")
                                : "no such log line";
      return Failed("no " + w[2] + " '" + target + "' within " + FormatSeconds(within) + "; " + found);
    }
    RunFrame();
  }
  return {};
}

// ---- input ----

Outcome Player::Key(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const std::string key = w[1] == "back" ? engine::KeyCode::Escape : w[1];
  auto& input = run_->input();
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

Outcome Player::Invoke(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const auto dot = w[1].find('.');
  const std::string cls = w[1].substr(0, dot), method = w[1].substr(dot + 1);
  for (auto* b : run_->Behaviours()) {
    if (b->Class().name != cls) continue;
    const auto* binding = b->Class().FindMethod(method);
    if (!binding) return {Status::Error, cls + " has no bound method " + method};
    engine::CallResult result;
    try {
      result = binding->Call(*b, Words(w.begin() + 2, w.end()));
    } catch (const std::exception& e) {
      // As a button press would: the error reaches the log and the app goes on.
      run_->LogError(cls + "." + method + " failed: " + e.what());
      return {};
    }
    if (!result.ok) return {Status::Error, result.error};
    if (result.value) Print("show", *result.value);
    return {};
  }
  return {Status::Error, "no live " + cls + " in the loaded scenes"};
}

Outcome Player::Open(const Words& w) {
  if (auto r = NeedRun(); r.status != Status::Ok) return r;
  const auto index = ParseLong(w[1]);
  const bool accepted = index ? run_->LoadScene(static_cast<int>(*index)) : run_->LoadScene(w[1]);
  if (!accepted) return {Status::Error, "there is no scene " + w[1] + " in the build"};
  RunFrame();
  return {};
}

Outcome Player::Help(const Words&) {
  out_ << HelpText() << "help  this list\n";
  return {};
}

}  // namespace player
