#pragma once
// Runs script text through a player over the test's own build, as `jubble` runs a script file,
// and keeps what it printed.
#include <sstream>
#include <string>

#include "platform/device.hpp"
#include "player.hpp"
#include "script.hpp"

namespace player_test {

struct Result {
  int status;
  std::string output;
};

inline Result Play(const std::string& text, player::Options options = {}) {
  platform::device() = {};
  std::ostringstream out;
  int status = 0;
  {
    player::Player p(options, out);
    status = p.RunScript(player::ParseScript(text));
  }
  return {status, out.str()};
}

inline bool Has(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

}  // namespace player_test
