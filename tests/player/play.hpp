#pragma once
// Plays script text in a player of its own, as `jubble` runs a script file, on a device profile
// at its defaults.
#include <sstream>
#include <string>

#include "platform/device.hpp"
#include "player.hpp"
#include "script.hpp"

namespace playtest {

struct Result {
  int status;
  std::string output;
};

inline Result Play(const std::string& text, const player::Options& options = {}) {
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

}  // namespace playtest
