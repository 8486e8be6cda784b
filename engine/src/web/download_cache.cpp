#include "engine/web/download_cache.hpp"

#include "engine/web/bundle_format.hpp"
#include "engine/core/folders.hpp"

namespace engine {


std::filesystem::path DownloadCache::EntryPath(const std::string& url, const std::string& hash) const {
  // Only a hash of the key reaches the file system, so no address or hash text can name a path.
  // The length prefix keeps ("ab", "c") and ("a", "bc") apart.
  const std::string key = std::to_string(url.size()) + ":" + url + hash;
  const auto* data = reinterpret_cast<const std::uint8_t*>(key.data());
  return folder_ / (BundleHash({data, key.size()}) + ".bundle");
}

std::optional<std::filesystem::path> DownloadCache::Lookup(const std::string& url, const std::string& hash) const {
  if (hash.empty()) return std::nullopt;
  auto path = EntryPath(url, hash);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> DownloadCache::Store(const std::string& url, const std::string& hash,
                                                          std::span<const std::uint8_t> bytes) {
  if (hash.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return std::nullopt;
  auto path = EntryPath(url, hash);
  if (!ReplaceFileAtomically(path, bytes)) return std::nullopt;
  return path;
}

bool DownloadCache::Clear() {
  if (InUse()) return false;
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
  return !error;
}

}  // namespace engine
