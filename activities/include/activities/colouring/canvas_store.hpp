#pragma once
// Where a painted page is kept between visits. A page's preference holds only a reference,
// "file:Canvases/<ID>.png", to a PNG in the data folder: the whole canvas as Base64 in the
// preferences (3.1 MB a page) was rewritten by every preferences flush. A preference that still
// holds the older Base64 canvas loads as before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/colouring/page_pixels.hpp"

namespace colouring {

class CanvasStore {
 public:
  // The canvas stored under `key` when it is exactly w × h, else nothing; a reference to a file
  // that is missing or unreadable, or a stored value that is no canvas, also warns.
  static std::optional<std::vector<std::uint8_t>> Load(const std::string& key, int w, int h);
  // Writes the PNG atomically, then the reference, and flushes the preferences. A key that is not
  // a plain name (letters, digits, '_', '-') is refused with a warning and nothing is written.
  static bool Save(const std::string& key, const PagePixels& canvas);
  static std::string FileOf(const std::string& key) { return "Canvases/" + key + ".png"; }
  static bool IsPlainName(const std::string& key);
};

}  // namespace colouring
