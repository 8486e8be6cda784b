#pragma once
// Other players' pictures, fetched from the addresses in their records. The headless stand-in
// answers from the pictures that tests and the player placed under addresses (its control
// surface), later and on the main thread as a download would; any other address fails as an
// unreachable one, and nothing leaves the device. Each fetch is recorded as the event
// "picture-download" (url=ADDRESS).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct PictureResult {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  std::string error;
};

class PictureDownloads {
 public:
  // A download stops past `maxBytes` and fails, so a huge picture never fills the memory.
  static void Fetch(const std::string& address, std::size_t maxBytes, std::function<void(const PictureResult&)> answer);

  // The stand-in's control surface: what an address serves from now on (kept across runs).
  static void Serve(const std::string& address, std::vector<std::uint8_t> bytes);
  static void ForgetAll();
};

}  // namespace platform
