/*
 * Keeps painted pages between sessions, one per key. Save writes the canvas as a PNG below the
 * data folder and puts a "file:" reference to it in the preferences. Load follows such a
 * reference, and also accepts a value that holds the canvas bytes themselves in Base64. Both ways
 * check the size against the canvas asked for and return nothing on a mismatch, so the caller can
 * open a white page.
 */
#include "activities/colouring/canvas_store.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/core/base64.hpp"
#include "engine/core/folders.hpp"
#include "engine/core/run.hpp"
#include "engine/media/image_conversion.hpp"

namespace colouring {

namespace {

constexpr std::string_view kFileReference = "file:";

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::vector<std::uint8_t>> LoadFile(const std::string& key, std::string_view relative, int w, int h) {
  // The reference comes from stored text, so it is resolved against the data folder and refused
  // when no path results.
  const auto path = engine::ResolveInside(engine::Run::Current().folders().data, relative);
  const auto png = path ? ReadFile(*path) : std::nullopt;
  // The 1 x 1 size is a placeholder that decoding replaces. Format and size are checked afterwards
  // because the raw bytes are handed on as four per pixel.
  engine::Texture2D picture(1, 1);
  if (!png || !engine::LoadImage(picture, *png) || picture.format() != engine::TextureFormat::RGBA32 ||
      picture.width() != w || picture.height() != h) {
    engine::LogWarning("The painting of " + key + " cannot be read from " + std::string(relative) + "; the page opens white");
    return std::nullopt;
  }
  const auto raw = picture.GetRawTextureData();
  return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

}  // namespace

bool CanvasStore::IsPlainName(const std::string& key) {
  // The cast matters: isalnum is undefined for negative values, which bytes beyond ASCII have
  // where char is signed.
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

std::optional<std::vector<std::uint8_t>> CanvasStore::Load(const std::string& key, int w, int h) {
  auto& prefs = engine::prefs();
  // A page never painted is the normal case and gives no warning.
  if (!prefs.HasKey(key)) return std::nullopt;
  const std::string stored = prefs.GetString(key);
  if (stored.starts_with(kFileReference)) return LoadFile(key, std::string_view(stored).substr(kFileReference.size()), w, h);
  auto bytes = engine::Base64Decode(stored);
  // Four bytes per pixel: a 100 x 50 canvas needs 20000. Widening before the multiplication keeps
  // the product out of int range limits.
  if (!bytes || bytes->size() != 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    engine::LogWarning("The stored painting of " + key + " is no canvas of " + std::to_string(w) + " x " +
                       std::to_string(h) + "; the page opens white");
    return std::nullopt;
  }
  return bytes;
}

bool CanvasStore::Save(const std::string& key, const PagePixels& canvas) {
  // The key names a file: "../x" would write outside the canvases' folder.
  if (!IsPlainName(key)) {
    engine::LogWarning("The painting is not stored: '" + key + "' is not a plain page name");
    return false;
  }
  auto& run = engine::Run::Current();
  const std::string relative = FileOf(key);
  const auto path = engine::ResolveInside(run.folders().data, relative);
  engine::Texture2D picture(canvas.width, canvas.height, engine::TextureFormat::RGBA32, false);
  std::error_code error;
  // The error code overload does not throw on file system errors; a folder that could not be made
  // shows up as a failed write below.
  if (path) std::filesystem::create_directories(path->parent_path(), error);
  if (!path || !picture.LoadRawTextureData(canvas.bytes) ||
      !engine::ReplaceFileAtomically(*path, engine::EncodeToPNG(picture))) {
    engine::LogWarning("The painting of " + key + " cannot be written to " + relative);
    return false;
  }
  // The reference is stored after the file is written, so a failed save leaves the previous
  // preference value in place.
  run.prefs().SetString(key, std::string(kFileReference) + relative);
  run.prefs().Save();
  return true;
}

}  // namespace colouring
