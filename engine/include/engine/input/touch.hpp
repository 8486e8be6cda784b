#pragma once
// Fingers on the screen as the app reads them each frame. Fingers are fed from outside (the
// player, tests) and the changes take effect at the start of the next frame, as a phone's touch
// events arrive between frames.
#include <vector>

#include "engine/core/vector.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame
};

class TouchScreen {
 public:
  // In the order the fingers went down. Ended touches are listed for one frame, then vanish.
  const std::vector<Touch>& touches() const { return touches_; }

  // A finger that is already down cannot begin again, and one that is not down cannot move or
  // end: such calls are ignored, so a stray event never invents or duplicates a finger.
  void Begin(int fingerId, Vector2 position);
  void Move(int fingerId, Vector2 position);
  void End(int fingerId);

  void BeginFrame();

 private:
  enum class Kind { Begin, Move, End };
  struct Event {
    Kind kind;
    int fingerId;
    Vector2 position;
  };
  Touch* Find(int fingerId);
  void Apply(const Event& event, std::vector<Event>& later);

  std::vector<Touch> touches_;
  std::vector<Event> queued_;
};

}  // namespace engine
