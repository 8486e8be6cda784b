#pragma once
// Keys as the app reads them: held, pressed this frame, released this frame. Presses sent from
// outside (the player, tests) take effect at the start of the next frame.
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace KeyCode {
inline const std::string Escape = "escape";  // the phone's back key
inline const std::string Space = "space";
}  // namespace KeyCode

class Input {
 public:
  bool GetKey(const std::string& key) const { return held_.contains(key); }
  bool GetKeyDown(const std::string& key) const { return down_.contains(key); }
  bool GetKeyUp(const std::string& key) const { return up_.contains(key); }

  // From outside: a press for one frame, or a key going down / up.
  void Tap(const std::string& key);
  void Press(const std::string& key);
  void Release(const std::string& key);

  // Called by the run at the start of each frame.
  void BeginFrame();

 private:
  enum class Change { Down, Up, Tap };
  std::vector<std::pair<std::string, Change>> queued_;
  std::set<std::string> held_, down_, up_, releaseNext_;
};

}  // namespace engine
