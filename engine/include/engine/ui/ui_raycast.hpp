#pragma once
// The UI's hit test: which graphics a finger at a screen point is over. A graphic counts when it
// is active, enabled and takes hits, sits under a canvas (an object with a Canvas or a
// CanvasScaler) and its rectangle, placed through its parents, holds the point. Fingers that go
// down on such a graphic press it before anything in the world behind it.
#include <optional>

#include "engine/core/rect.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

// Marks the root of a UI: its elements' rectangles are laid out on the screen from it. A nested
// canvas that overrides sorting is drawn in its own order (higher over lower) rather than its
// parent's, as prompts and popups that must stand over everything do.
class Canvas : public Component {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;
};

// The element's rectangle in screen pixels; none without a RectShape or outside any canvas.
std::optional<Rect> ScreenRect(const GameObject& element);
// The topmost graphic under `screen` (the one drawn last); nullptr over none. Valid during the call.
GameObject* RaycastUI(Vector2 screen);
// Whether a finger at `screen` is over a UI graphic that takes hits.
inline bool IsPointerOverUI(Vector2 screen) { return RaycastUI(screen) != nullptr; }

}  // namespace engine
