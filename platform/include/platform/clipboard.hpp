#pragma once
// The system clipboard as a headless stand-in: it outlives app runs, as the phone's does.
#include <string>

namespace platform {

class Clipboard {
 public:
  static std::string Get();
  static void Set(std::string text);
};

}  // namespace platform
