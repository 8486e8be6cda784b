#pragma once
// The headless player: boots the app, runs frames on the simulated clock, feeds it input and
// prints what it does, one command at a time.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
  // With --pace: waits until the wall clock has caught up with the simulated one.
  void KeepPace();
  std::optional<std::pair<std::chrono::steady_clock::time_point, double>> paceStart_;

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
  // The scene is active, has run its first frame, and no new load of it is pending.
  bool SceneStarted(const std::string& name) const;
  Outcome RunUntilStarted(const std::string& name, double within);
  Outcome RunFramesUntil(const std::function<bool()>& reached, double within,
                         const std::function<std::string()>& failure);
  Outcome Pref(const Words&);
  // `setting KEY VALUE` and `wait until active PATH` (player_settings.cpp).
  Outcome Setting(const Words&);
  void ApplyPendingSettings();
  Outcome RunUntilActive(const std::string& path, double within);
  Outcome Key(const Words&);
  Outcome Invoke(const Words&);
  // The first live behaviour named so ("Class" or "Namespace.Class") that has the method.
  engine::Behaviour* BoundTarget(const std::string& qualified, const engine::MethodBinding*& binding) const;
  Outcome CallBound(const std::string& qualified, const Words& args, std::optional<std::string>& value);
  Outcome ExpectValue(const Words&);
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
  void FlushSavedPrefs();
  void ShowFiles();
  void ShowRequests();
  void ShowEvents();
  Outcome ExpectRequest(const Words&);
  Outcome ExpectNoRequest(const std::string& path);
  Outcome ExpectEvent(const Words&, bool present);
  Outcome ExpectInteractable(const std::string& path, bool interactable);
  void ConnectWeb();
  void PrintWeb(const engine::WebRecordEntry& entry);
  std::string WebLine(const engine::WebRecordEntry& entry) const;
  // Calls to a remote backend's control endpoints, with the control token: a POST that changes
  // its state, a GET that reads it.
  Outcome ControlRemoteBackend(const std::string& path, const engine::FormFields& fields);
  Outcome ReadRemoteBackend(const std::string& path, std::string& body);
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
  // Space: `screen`, `expect position`, `expect rotation` (player_space.cpp).
  Outcome ScreenSize(const Words&);
  Outcome ExpectPlacement(const Words&);
  void ApplyScreenSize();
  // Pointers: `tap` past buttons and toggles, `press`, `release`: a finger on an element by path,
  // or on a collider through the main camera (player_pointers.cpp).
  struct HeldFinger {
    int id = 0;
    std::string path;       // as the script named it
    bool onScreen = false;  // a touch through the main camera, not a press on an element
  };
  Outcome TapPointer(const std::string& path, engine::GameObject& object);
  Outcome Press(const Words&);
  Outcome Release(const Words&);
  Outcome ReleaseOnScreen(const HeldFinger& finger, const std::string& path);
  Outcome ReleaseElement(const HeldFinger& finger, const std::string& path);
  Outcome ScreenPointOf(const std::string& path, engine::GameObject& object, engine::Vector2& point);
  Outcome CanPress(const std::string& path, engine::GameObject& object, const char* verb) const;
  // `swipe PATH DX DY DURATION`: a finger drags the element at PATH (player_swipe.cpp).
  Outcome Swipe(const Words&);
  int FreeFinger() const;
  // Sound: `expect audio`, `expect sound`, `show audio`, and each one-shot printed as a `sound`
  // line (player_sound.cpp).
  Outcome ExpectAudio(const Words&);
  Outcome ExpectSound(const std::string& clip);
  void ShowAudio();
  void ConnectSound();
  // The room as the AR framework sees it: `ar camera`, `ar plane`, `show ar` (player_ar.cpp).
  Outcome Ar(const Words&);
  Outcome ArPlane(const Words&);
  void ShowAr();
  // Animation: `expect anim` (player_anim.cpp).
  Outcome ExpectAnim(const std::string& path, const std::string& state);
  // player_share.cpp
  void ConnectShare();
  Outcome DeviceGallery(const Words&);
  Outcome ExpectShare(const Words&, bool present);
  // Ludo: `peer ...`, `expect peer`, `expect ludo coins`, `backend ludo ...`, `$code`
  // (player_ludo.cpp). Peers are in-process clients in the other seats of the app's rooms.
  Outcome Peer(const Words&);
  Outcome ExpectPeer(const Words&);
  struct LudoPeer;
  Outcome PeerSocial(LudoPeer& peer, const Words&);
  Outcome ExpectLudoCoins(const Words&);
  Outcome BackendLudo(const Words&);
  Words ExpandCode(const Words& words);
  Outcome PeerPlays(const Words& w);  // roll, move, pass, auto
  void TickPeers();                   // the automatic peers, once a frame
  std::string LudoPlayerId(const std::string& who) const;
  struct LudoPeers;
  std::shared_ptr<LudoPeers> peers_;  // shared: its type is complete in player_ludo.cpp only
  std::string roomCode_;     // what `$code` stands for: the last private room made, by a peer or the app
  std::string appRoomCode_;  // the app's private room when `$code` last looked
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
  double simulatedBefore_ = 0;  // simulated seconds of the runs that ended
  std::size_t logCursor_ = 0;      // `expect log` matches after this entry
  int line_ = 0;
  std::unique_ptr<backend::Backend> backend_;  // the embedded stand-in, when no --backend is given
  bool networkOn_ = true;
  std::size_t requestCursor_ = 0;  // `expect request` matches after this record entry
  std::string otp_;                // what `$otp` stands for, once `backend otp` ran
  std::optional<std::pair<int, int>> portraitSize_;  // set by `screen`; the engine's default else
  std::vector<HeldFinger> held_;   // fingers that `press` put down, until `release`
  std::size_t soundCursor_ = 0;    // `expect sound` matches after this one-shot
  std::vector<std::pair<std::string, std::string>> pendingSettings_;  // `setting`, applied at the next boot
};

}  // namespace player
