#pragma once
// The headless player: boots the app, runs frames on the simulated clock, feeds it input and
// prints what it does, one command at a time.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "engine/core/run.hpp"
#include "engine/core/wall_clock.hpp"
#include "options.hpp"
#include "script.hpp"

namespace player {

enum class Status { Ok = 0, ExpectFailed = 1, Error = 2 };

struct Outcome {
  Status status = Status::Ok;
  std::string message;
};

class Player {
 public:
  Player(Options options, std::ostream& out);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Checks the whole script first, then runs it; returns the exit status.
  int RunScript(const Script& script);
  // Reads and runs commands one at a time; errors are reported and the next command is read.
  int RunStream(std::istream& in);
  Outcome Execute(const std::vector<std::string>& words);

  engine::Run* run() { return run_.get(); }

 private:
  using Words = std::vector<std::string>;
  using Handler = Outcome (Player::*)(const Words&);

  void Print(std::string_view kind, std::string_view text, double time);
  void Print(std::string_view kind, std::string_view text) { Print(kind, text, Now()); }
  double Now() const;
  Outcome NeedRun() const;
  Outcome Failed(std::string message) const { return {Status::ExpectFailed, std::move(message)}; }
  Outcome Passed(const Words& words);
  void EndRun(bool cleanly);
  void RunFrame();

  Outcome Boot(const Words&);
  Outcome Quit(const Words&);
  Outcome Kill(const Words&);
  Outcome Wipe(const Words&);
  Outcome Pause(const Words&);
  Outcome Resume(const Words&);
  Outcome Device(const Words&);
  Outcome Permission(const Words&);
  Outcome Clock(const Words&);
  Outcome Seed(const Words&);
  Outcome Frames(const Words&);
  Outcome Wait(const Words&);
  Outcome WaitUntil(const Words&);
  Outcome Key(const Words&);
  Outcome Invoke(const Words&);
  Outcome Open(const Words&);
  Outcome Expect(const Words&);
  Outcome Show(const Words&);
  Outcome Help(const Words&);
  Outcome Network(const Words&);
  Outcome Backend(const Words&);

  Outcome ExpectLog(const std::string& form, const std::string& text);
  Outcome ExpectPref(const Words&);
  Outcome ExpectFile(const Words&, bool present);
  Outcome ExpectActive(const std::string& path, bool active);
  void ShowScene();
  void ShowPrefs();
  void ShowFiles();
  void ShowRequests();
  void ShowEvents();
  Outcome ExpectRequest(const Words&);
  Outcome ExpectNoRequest(const std::string& path);
  Outcome ExpectEvent(const std::string& name);
  void ConnectWeb();
  void PrintWeb(const engine::WebRecordEntry& entry);
  std::string WebLine(const engine::WebRecordEntry& entry) const;
  Outcome ControlRemoteBackend(const std::string& path, const engine::FormFields& fields);
  // UI: `tap`, `type`, `select`, and `expect text` / `show ui` ahead of the other expect/show forms.
  Outcome Tap(const Words&);
  Outcome Type(const Words&);
  Outcome Select(const Words&);
  Outcome ExpectOrUi(const Words&);
  Outcome ShowOrUi(const Words&);
  Outcome ExpectText(const std::string& path, const std::string& text);
  void ShowUi();
  // Sign-in and SMS: `backend otp`, `$otp`, `sms`, `device signin`, and the wiring of the
  // device's sign-in and SMS stand-ins to the backend (player_signin.cpp).
  Outcome BackendOrOtp(const Words&);
  Outcome DeviceOrSignIn(const Words&);
  Outcome Sms(const Words&);
  Outcome ShowOtp();
  std::string CurrentOtp();
  Words ExpandOtp(const Words& words);
  void ConnectSignIn();
  // Fingers on the screen: `touch`, `drag`, `pinch`, `touch2` (player_touch.cpp).
  struct Stroke {
    engine::Vector2 from, to;
  };
  Outcome Touch(const Words&);
  Outcome Drag(const Words&);
  Outcome Pinch(const Words&);
  Outcome Touch2(const Words&);
  Outcome Gesture(const std::vector<Stroke>& strokes, int steps);
  int GestureSteps(double seconds) const;
  // Looks: `expect sprite` (player_looks.cpp).
  Outcome ExpectSprite(const std::string& path, const std::string& name);

  Options options_;
  std::ostream& out_;
  std::map<std::string, Handler> handlers_;
  engine::Folders folders_;
  std::filesystem::path ownRoot_;  // temporary folders this player made
  std::unique_ptr<engine::Run> run_;
  engine::WallClock wallClock_;   // lives across runs, as the phone's clock does
  std::uint32_t seed_ = 0;
  double lastTime_ = 0;
  std::size_t logCursor_ = 0;      // `expect log` matches after this entry
  std::size_t waitLogCursor_ = 0;  // `wait until log` matches after this entry
  int line_ = 0;
  std::unique_ptr<backend::Backend> backend_;  // the embedded stand-in, when no --backend is given
  bool networkOn_ = true;
  std::size_t requestCursor_ = 0;  // `expect request` matches after this record entry
  std::string otp_;                // what `$otp` stands for, once `backend otp` ran
};

}  // namespace player
