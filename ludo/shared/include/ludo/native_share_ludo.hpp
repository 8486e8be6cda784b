#pragma once
// The Ludo game's shares: each goes to the system's share sheet behind the app's parental gate.
#include <string>

namespace ludomultiplayer {

class NativeShareLudo {
 public:
  static void Share(const std::string& text, const std::string& subject);
};

}  // namespace ludomultiplayer
