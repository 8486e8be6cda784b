#pragma once
// Stand-in answers arrive as a real SDK's callbacks do: later, on the main thread. Work queued
// here runs at the first frame after the one that queued it; a new run drops what is left.
#include <functional>

namespace platform::detail {

// False when no app is running (then nothing is queued).
bool RunNextFrame(std::function<void()> work);

}  // namespace platform::detail
