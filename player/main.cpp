/*
 * Plays commands from standard input or from one script file, as the options say, and returns the
 * player's result, 0 after help, or 2 for bad options or an exception.
 */
#include <iostream>

#include "options.hpp"
#include "player.hpp"

int main(int argc, char** argv) {
  const auto parsed = player::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::cout << player::UsageText();
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "jubble: " << parsed.error << " (jubble --help lists the options)\n";
    return 2;
  }
  try {
    player::Player p(parsed.options, std::cout);
    if (parsed.options.fromStdin) return p.RunStream(std::cin);
    // A default script stands in when the options name none.
    const auto script = player::LoadScript(parsed.options.script.value_or(JUBBLE_DEFAULT_SCRIPT));
    return p.RunScript(script);
  } catch (const std::exception& e) {
    std::cerr << "jubble: " << e.what() << "\n";
    return 2;
  }
}
