#pragma once
// The engine's download cache of scene bundles: a folder of the data folder that downloads are kept
// in, one file per address and hash. Clearing it is refused while a bundle from it is in use.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

class DownloadCache {
 public:
  explicit DownloadCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // The cached file of `url` + `hash`, if there is one. An empty hash is never cached.
  std::optional<std::filesystem::path> Lookup(const std::string& url, const std::string& hash) const;
  // Writes the bytes as the entry of `url` + `hash` (replacing an older one) and returns its path;
  // nullopt (and nothing half-written left) when the hash is empty or the file cannot be written.
  std::optional<std::filesystem::path> Store(const std::string& url, const std::string& hash,
                                             std::span<const std::uint8_t> bytes);
  // Removes every cached file. False when a cached bundle is in use (nothing is removed then) or
  // the folder cannot be removed.
  bool Clear();
  void Retain() { ++inUse_; }
  void Release() {
    if (inUse_ > 0) --inUse_;
  }
  bool InUse() const { return inUse_ > 0; }

 private:
  std::filesystem::path EntryPath(const std::string& url, const std::string& hash) const;

  std::filesystem::path folder_;
  int inUse_ = 0;
};

}  // namespace engine
