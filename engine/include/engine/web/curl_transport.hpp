#pragma once
// Real HTTP and HTTPS through libcurl's multi interface: each poll moves every transfer along
// without waiting, so a frame never blocks on the network.
#include <memory>

#include "engine/web/web_transport.hpp"

namespace engine {

class CurlTransport : public WebTransport {
 public:
  explicit CurlTransport(CurlOptions options = {});
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Start(std::shared_ptr<WebExchange> exchange) override;
  void Cancel(const WebExchange& exchange) override;
  void Poll() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
