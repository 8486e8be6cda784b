#pragma once
// Opening an address with the system's handler (browser or store page), as a headless stand-in:
// each address is recorded as the event "open-url" (url=ADDRESS), and nothing leaves the device.
// The app opens addresses only behind its parental gate.
#include <string>

namespace platform {

class UrlOpener {
 public:
  static void Open(const std::string& address);
};

}  // namespace platform
