/*
 * Carries web exchanges over libcurl's multi interface without a thread of its own. Start wraps an
 * exchange in a Transfer, configures an easy handle for it and adds that to the multi handle. Poll
 * then moves all transfers forward, during which the callbacks pass body bytes and progress to the
 * exchange, and finally completes or fails those that ended. Transfers leave the list through
 * Remove, which also frees their libcurl resources.
 */
#include "engine/web/curl_transport.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

// libcurl's global set-up is wanted once per process, however many transports are made; call_once
// also holds back other threads until it is done.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string ErrorText(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT: return std::string(kCannotConnect);
    case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return "Unable to complete SSL connection";
    case CURLE_URL_MALFORMAT: return "Malformed URL";
    case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
    default: return curl_easy_strerror(code);
  }
}

// 1.5 becomes 1500. Zero or less becomes 0, which libcurl takes as no limit for the whole transfer
// and as its own default for connecting.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000) : 0L; }

// libcurl holds this object's address as callback data, so it must not move while the transfer
// runs. It has no destructor: whoever drops it frees easy and headers first.
struct Transfer {
  std::shared_ptr<WebExchange> exchange;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
};

// libcurl callbacks: they only feed the exchange, never touch the multi handle.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Any count other than the one received makes libcurl abort the transfer, which is how a
  // refusing exchange stops it.
  return transfer.exchange->Receive({data, bytes}) ? bytes : 0;
}

int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
  auto& exchange = *static_cast<Transfer*>(user)->exchange;
  if (exchange.done()) return 1;  // given up on: stop the transfer
  // The total is 0 while the size is unknown; the last value is then kept, which also avoids
  // dividing by zero. 250 of 1000 bytes gives 0.25.
  const float down = downTotal > 0 ? static_cast<float>(downNow) / static_cast<float>(downTotal) : exchange.downloadProgress();
  const float up = upTotal > 0 ? static_cast<float>(upNow) / static_cast<float>(upTotal) : exchange.uploadProgress();
  exchange.SetProgress(down, up);
  return 0;
}

}  // namespace

struct CurlTransport::Impl {
  CurlOptions options;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  bool Configure(Transfer& t) {
    const auto& request = t.exchange->request();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // The redirect list matters as much as this one, or a server could send the transfer on to
    // another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    // Keeps libcurl from using signals for its timeouts, which do not mix well with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // Progress reporting is off by default; without this OnProgress is never called and an
    // abandoned exchange would not stop its transfer there.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (request.method == "HEAD") curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    if (request.method == "POST") {
      // The size must be set before the copy: otherwise libcurl measures the body as a C string
      // and cuts it at the first zero byte.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      // No "100 Continue" round trip before larger forms.
      t.headers = curl_slist_append(t.headers, "Expect:");
    }
    for (const auto& [name, value] : request.headers) {
      const auto line = name + ": " + value;
      // A failed append returns null and leaves the old list intact, so t.headers is replaced only
      // on success and the caller can still free it.
      auto* grown = curl_slist_append(t.headers, line.c_str());
      if (!grown) return false;
      t.headers = grown;
    }
    // libcurl does not copy this list, so it has to live as long as the transfer does.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return true;
  }

  // The order matters: the handle leaves the multi before its cleanup, and the header list is
  // freed after the handle that uses it. The erase destroys *transfer, so it comes last.
  void Remove(Transfer* transfer) {
    curl_multi_remove_handle(multi, transfer->easy);
    curl_easy_cleanup(transfer->easy);
    curl_slist_free_all(transfer->headers);
    std::erase_if(transfers, [&](const auto& t) { return t.get() == transfer; });
  }

  Transfer* ByHandle(CURL* easy) const {
    for (const auto& t : transfers)
      if (t->easy == easy) return t.get();
    return nullptr;
  }
};

CurlTransport::CurlTransport(CurlOptions options) : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->options = options;
  // May be null on failure; Start then fails each exchange instead.
  impl_->multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  while (!impl_->transfers.empty()) impl_->Remove(impl_->transfers.back().get());
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlTransport::Start(std::shared_ptr<WebExchange> exchange) {
  auto transfer = std::make_unique<Transfer>();
  transfer->exchange = std::move(exchange);
  transfer->easy = impl_->multi ? curl_easy_init() : nullptr;
  if (!transfer->easy) return transfer->exchange->Fail("Cannot start the request");
  // Until the transfer is in the list, Remove cannot find it, so this branch frees the handle and
  // headers itself.
  if (!impl_->Configure(*transfer) || curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
    transfer->exchange->Fail("Cannot start the request");
    curl_easy_cleanup(transfer->easy);
    curl_slist_free_all(transfer->headers);
    return;
  }
  // Only the unique_ptr moves; the Transfer stays at the address given to libcurl in Configure.
  impl_->transfers.push_back(std::move(transfer));
}

// The exchange is not told of the removal, and one that is not in the list is ignored.
void CurlTransport::Cancel(const WebExchange& exchange) {
  for (const auto& t : impl_->transfers)
    if (t->exchange.get() == &exchange) return impl_->Remove(t.get());
}

void CurlTransport::Poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  // Waits for network activity for at most frameWaitMs while something is running, and the second
  // perform handles what arrived in that time.
  if (running > 0 && impl_->options.frameWaitMs > 0) {
    int ready = 0;
    curl_multi_wait(impl_->multi, nullptr, 0, impl_->options.frameWaitMs, &ready);
    curl_multi_perform(impl_->multi, &running);
  }
  std::vector<Transfer*> finished;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto* transfer = impl_->ByHandle(message->easy_handle);
    if (!transfer) continue;
    // CURLE_OK means a reply came, not that the server agreed: a 404 also completes, with 404 as
    // its status.
    if (message->data.result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
      transfer->exchange->Complete(status);
    } else {
      transfer->exchange->Fail(ErrorText(message->data.result));
    }
    finished.push_back(transfer);
  }
  // Handles leave the multi only here, after libcurl has returned.
  for (auto* transfer : finished) impl_->Remove(transfer);
}

}  // namespace engine
