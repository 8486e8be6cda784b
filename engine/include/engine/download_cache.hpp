#pragma once
// The engine's download cache of scene bundles: a folder of the data folder that downloads are kept
// in. Clearing it is refused while a bundle from it is in use.
#include <filesystem>

namespace engine {

class DownloadCache {
 public:
  explicit DownloadCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // Removes every cached file. False when a cached bundle is in use (nothing is removed then) or
  // the folder cannot be removed.
  bool Clear();
  void Retain() { ++inUse_; }
  void Release() {
    if (inUse_ > 0) --inUse_;
  }
  bool InUse() const { return inUse_ > 0; }

 private:
  std::filesystem::path folder_;
  int inUse_ = 0;
};

}  // namespace engine
