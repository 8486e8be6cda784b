// `bundle`: a scene bundle file put into the data folder between runs, so that a script can start
// from content a download would have left.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/folders.hpp"
#include "engine/web/bundle_format.hpp"
#include "locate.hpp"
#include "player.hpp"

namespace player {

Outcome Player::Bundle(const Words& w) {
  if (run_) return {Status::Error, "bundle only works between runs (quit or kill first)"};
  const auto path = engine::ResolveInside(folders_.data, w[1]);
  if (!path) return {Status::Error, Quoted(w[1]) + " is not a path inside the data folder"};
  engine::BundleContents contents{path->stem().string(), {}, {}, std::nullopt};
  for (std::size_t i = 2; i < w.size(); ++i) contents.assets.push_back({w[i], {}});
  std::vector<std::uint8_t> bytes;
  try {
    bytes = engine::EncodeBundle(contents);
  } catch (const std::invalid_argument& e) {
    return {Status::Error, std::string("bundle: ") + e.what()};
  }
  std::error_code error;
  std::filesystem::create_directories(path->parent_path(), error);
  std::ofstream file(*path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) return {Status::Error, "cannot write " + Quoted(w[1]) + " in the data folder"};
  return {};
}

}  // namespace player
