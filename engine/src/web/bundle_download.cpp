/*
 * Runs bundle downloads as operations stepped by the run. The starting functions fill in a
 * BundleDownload, send its request unless the cache has an entry, and register it with the
 * per-frame operations. From then on Step drives it: request_ being set means a reply is awaited,
 * and its absence means the cache entry is still to be read. A bad cache entry moves the download
 * over to the request path, and both paths end in Finish.
 */
#include "engine/web/bundle_download.hpp"

#include <algorithm>
#include <fstream>

#include "engine/web/bundle_format.hpp"
#include "engine/core/run.hpp"
#include "per_frame_operations.hpp"

namespace engine {

namespace {

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::shared_ptr<BundleDownload> Begin(std::shared_ptr<BundleDownload> download, Run& run) {
  PerFrameOperations<BundleDownload>::Add(run, download);
  return download;
}

}  // namespace

float BundleDownload::progress() const {
  if (done_) return 1;
  // Storing and loading still follow the reply.
  return request_ ? std::min(request_->progress(), 0.99f) : 0.f;
}

// A cache hit found in frame 10 is left alone by any Step of frame 10 and loaded by the first one
// after it.
void BundleDownload::Step(Run& run) {
  if (request_) {
    if (request_->isDone()) FinishRequest(run);
  } else if (run.clock().frameCount > startFrame_) {
    LoadFromCache(run);
  }
}

void BundleDownload::StartRequest(Run& run) { request_ = WebRequest::Get(url_).Send(run.web()); }

void BundleDownload::LoadFromCache(Run& run) {
  auto& cache = run.downloadCache();
  // The entry is looked up again because it may have gone since the download was started; then the
  // request is sent from here.
  if (auto path = cache.Lookup(url_, hash_)) {
    if (auto bytes = ReadFile(*path); bytes && DecodeBundle(*bytes)) {
      fromCache_ = true;
      bundle_ = AssetBundle::LoadFromFile(*path);
      return Finish();
    }
    // A damaged entry would fail every later try as well: drop it and fetch a fresh copy.
    run.LogWarning("The cached bundle of " + url_ + " is damaged; downloading it again");
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
  }
  StartRequest(run);
}

void BundleDownload::FinishRequest(Run& run) {
  WebRequest request = request_->webRequest();
  if (request.result() != WebResult::Success) {
    // A failure that brings no text of its own is reported by the name of its result.
    error_ = request.error().empty() ? std::string(WebResultName(request.result())) : request.error();
  } else if (plain_) {
    // Copied into the download itself, so the bytes outlast the Dispose below.
    bytes_.assign(request.data().begin(), request.data().end());
    bundle_ = AssetBundle::LoadFromMemory(bytes_);
  } else if (hash_.empty() || !DecodeBundle(request.data())) {
    // What is not a bundle is never cached, so the next try downloads again.
    bundle_ = AssetBundle::LoadFromMemory(request.data());
  } else if (auto path = run.downloadCache().Store(url_, hash_, request.data())) {
    bundle_ = AssetBundle::LoadFromFile(*path);
  } else {
    run.LogWarning("Could not write the download cache entry of " + url_);
    bundle_ = AssetBundle::LoadFromMemory(request.data());
  }
  // Only after the branches above have finished reading the reply's data and error.
  request.Dispose();
  Finish();
}

void BundleDownload::Finish() {
  done_ = true;
  // With request_ cleared, another Step would take the cache branch again, so stepping has to end
  // once done_ is set.
  request_.reset();
}

std::shared_ptr<BundleDownload> DownloadBundle(std::string url, std::string hash) {
  Run& run = Run::Current();
  auto download = std::make_shared<BundleDownload>();
  download->url_ = std::move(url);
  download->hash_ = std::move(hash);
  download->run_ = &run;
  download->startFrame_ = run.clock().frameCount;
  // A cache hit is read on the next frame, as a request's reply would arrive.
  if (!run.downloadCache().Lookup(download->url_, download->hash_)) download->StartRequest(run);
  return Begin(std::move(download), run);
}

std::shared_ptr<BundleDownload> DownloadBundlePlain(std::string url) {
  Run& run = Run::Current();
  auto download = std::make_shared<BundleDownload>();
  download->url_ = std::move(url);
  download->plain_ = true;
  download->run_ = &run;
  download->startFrame_ = run.clock().frameCount;
  // This path never consults the cache, so the request goes out at once; url_ must already be set.
  download->StartRequest(run);
  return Begin(std::move(download), run);
}

}  // namespace engine
