#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BuildList;
}

namespace player {

struct Options {
  std::optional<std::filesystem::path> script;  // none: the default tour
  bool fromStdin = false;
  std::optional<std::filesystem::path> data;
  bool keep = false;
  double frameMs = 16.667;
  // Simulated seconds per wall second; 0 runs frames as fast as they go. Two players on one
  // jubble-backend keep step with each other at a shared pace.
  double pace = 0;
  bool quiet = false;
  bool trace = false;
  std::string backend;                            // empty: the embedded stand-in
  std::string backendToken;                       // sent as X-Control-Token on control calls
  std::optional<std::filesystem::path> settings;
  std::shared_ptr<const engine::BuildList> build;  // empty: the app's own build
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is fine
  bool help = false;
};

// The command line; a token not given on it comes from JUBBLE_BACKEND_TOKEN.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
// The options, then every settings key with its default (secrets as ***).
std::string UsageText();
// "http://host[:port][/...]" or https: the only addresses --backend takes.
bool IsHttpAddress(const std::string& text);

}  // namespace player
