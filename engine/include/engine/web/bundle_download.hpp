#pragma once
// Downloading a scene bundle as one operation: through the download cache (keyed by address and
// hash) or plain. A routine awaits it and then reads the loaded bundle or the error text.
//
//   auto download = co_await engine::DownloadBundle(url, hash);
//   if (!download->error().empty()) LogWarning(download->error());
//   else if (auto bundle = download->bundle()) ...
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/web/asset_bundle.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/web/web_request.hpp"

namespace engine {

class Run;

template <class Op>
class PerFrameOperations;

class BundleDownload : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override;
  // Empty on an error, and when the bytes were not a bundle (or one of that name is already loaded).
  Ref<AssetBundle> bundle() const { return bundle_; }
  // The request's error text ("404 Not Found", "Cannot connect to destination host"); empty otherwise.
  const std::string& error() const { return error_; }
  // True when the bundle came from the cache, without a request.
  bool fromCache() const { return fromCache_; }
  // The downloaded bytes of a plain download; empty for cached downloads.
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  friend std::shared_ptr<BundleDownload> DownloadBundle(std::string url, std::string hash);
  friend std::shared_ptr<BundleDownload> DownloadBundlePlain(std::string url);
  template <class>
  friend class PerFrameOperations;

  void Step(Run& run);
  void StartRequest(Run& run);
  void FinishRequest(Run& run);
  void LoadFromCache(Run& run);
  void Finish();

  std::string url_;
  std::string hash_;
  bool plain_ = false;
  Run* run_ = nullptr;
  std::uint64_t startFrame_ = 0;
  std::shared_ptr<WebRequestOperation> request_;
  bool done_ = false;
  bool fromCache_ = false;
  Ref<AssetBundle> bundle_;
  std::string error_;
  std::vector<std::uint8_t> bytes_;
};

// Loads the cached copy of `url` + `hash` on the next frame without a request, or sends one GET
// through the run's web service, stores a valid bundle in the cache and loads it from there. An
// empty hash skips the cache.
std::shared_ptr<BundleDownload> DownloadBundle(std::string url, std::string hash);
// One GET, no cache: the bytes are kept and the bundle is loaded from memory.
std::shared_ptr<BundleDownload> DownloadBundlePlain(std::string url);

}  // namespace engine
