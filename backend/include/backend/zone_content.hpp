#pragma once
// The content server's zone items and colouring bundles, for every zone of the app's catalog:
//   item       /Corvane5/<Folder>/Android/<bundle>            scene: the zone's item scene
//              /Corvane5/<Folder>/AndroidNonAR/<bundle>nonar  scene: its non-AR item scene
//   colouring  /<Colour folder>/Android/<tag>                 assets <File>Page0 .. <File>Page3
//              /<Colour folder>/AndroidNonAR/<tag>NonAR
// There are hundreds of files of a few MB each, so none is built ahead: each is generated when it
// is asked for and streamed in pieces, its bytes a pure function of its name, scenes and size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/http.hpp"
#include "backend/router.hpp"
#include "engine/web/bundle_format.hpp"

namespace backend {

inline constexpr std::size_t kDefaultItemBundleBytes = std::size_t{3} << 20;
inline constexpr std::size_t kColouringPageBytes = std::size_t{64} << 10;

// What a generated bundle holds; every asset is filled with a fixed pattern of its size.
struct GeneratedBundle {
  std::string name;
  std::vector<std::string> scenes;
  std::vector<std::pair<std::string, std::size_t>> assets;  // name, size in bytes
};

// A bundle named `name` opening `scene` (none when empty), with one asset "content" that makes the
// whole file `fileBytes` long, or as near as the layout allows (no smaller than an empty asset
// needs, no larger than the decoder accepts).
GeneratedBundle ItemBundle(std::string name, std::vector<std::string> scenes, std::size_t fileBytes);
// `shape` with its last asset grown (or shrunk) so that the whole file is `fileBytes` long, within
// the same bounds. `shape` needs at least one asset.
GeneratedBundle SizedBundle(GeneratedBundle shape, std::size_t fileBytes);
// A bundle named `name` with no scene and one page asset per colouring page of `colouringFile`.
GeneratedBundle ColouringBundle(std::string name, std::string_view colouringFile);

// The file of a generated bundle, read in pieces by one reader at a time. Reading on from where the last read ended is
// what a download does and costs only the bytes read; any other offset regenerates from the start.
class BundleStream {
 public:
  // Throws std::invalid_argument for contents the bundle format refuses (an empty name, ...).
  explicit BundleStream(GeneratedBundle bundle);

  std::size_t size() const { return size_; }
  // Appends to `out` up to `max` bytes of the file from `offset` on; false when offset >= size().
  bool Read(std::size_t offset, std::size_t max, std::string& out);

 private:
  void Produce(std::size_t count, std::string* out);

  std::string head_;  // everything before the assets' bytes
  std::size_t payloadBytes_ = 0;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  engine::BundleChecksum checksum_;
};

// A 200 reply streaming `bundle`; the stream is shared by the reply's copies, so one reads it.
Response StreamedBundle(GeneratedBundle bundle);

// Read by the handlers on every request, under the Backend's lock.
struct ZoneContentSettings {
  std::size_t itemBundleBytes = kDefaultItemBundleBytes;
};

// Throws std::logic_error when a path is already answered by another module.
void AddZoneContentEndpoints(Router& router, const ZoneContentSettings& settings);

}  // namespace backend
