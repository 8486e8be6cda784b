#pragma once
// Keys as the app reads them: held, pressed this frame, released this frame. Presses sent from
// outside (the player, tests) take effect at the start of the next frame.
#include <set>
#include <string>
#include <vector>

#include "engine/input/touch.hpp"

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
  bool anyKeyDown() const { return !down_.empty(); }  // some key went down this frame

  // From outside: a press for one frame, or a key going down / up.
  void Tap(const std::string& key);
  void Press(const std::string& key);
  void Release(const std::string& key);

  // Fingers this frame. GetTouch throws std::out_of_range outside 0..touchCount()-1.
  int touchCount() const { return static_cast<int>(touches_.touches().size()); }
  const Touch& GetTouch(int index) const { return touches_.touches().at(static_cast<std::size_t>(index)); }
  // Fingers from outside, shown from the next frame on.
  void BeginTouch(int fingerId, Vector2 position) { touches_.Begin(fingerId, position); }
  void MoveTouch(int fingerId, Vector2 position) { touches_.Move(fingerId, position); }
  void EndTouch(int fingerId) { touches_.End(fingerId); }

  // The mouse as a phone shows it: button 0 is held while any finger is down, and the pointer is
  // where the first finger is (it stays where the last finger lifted). Other buttons never press.
  bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && mouseHeld_ && !mouseHeldBefore_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && !mouseHeld_ && mouseHeldBefore_; }
  Vector3 mousePosition() const { return mousePosition_; }

  // Called by the run at the start of each frame.
  void BeginFrame();

 private:
  enum class Change { Down, Up, Tap };
  std::vector<std::pair<std::string, Change>> queued_;
  std::set<std::string> held_, down_, up_, releaseNext_;
  void FollowFirstFinger();
  TouchScreen touches_;
  bool mouseHeld_ = false, mouseHeldBefore_ = false;
  Vector3 mousePosition_;
};

}  // namespace engine
