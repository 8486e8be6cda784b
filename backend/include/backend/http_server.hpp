#pragma once
// Serves a Backend over HTTP/1.1 on 127.0.0.1. One thread waits on every connection at once
// (poll), so a slow or hostile client holds only its own connection and never a worker the
// others need: each request must arrive whole within bounds of size, header count and time, or
// it is answered with an error and its connection closed. Replies are written as the client
// reads them, streamed bodies a piece at a time.
#include <cstddef>
#include <memory>

#include "backend/backend.hpp"

namespace backend {

// The request line and headers together.
inline constexpr std::size_t kMaxHeadBytes = 16 * 1024;
inline constexpr std::size_t kMaxHeaders = 100;

struct HttpLimits {
  double requestSeconds = 10;     // from a request's first byte to its last
  double idleSeconds = 5;         // a kept-alive connection waiting for its next request
  double writeStallSeconds = 10;  // a reply the client stops reading
  std::size_t maxConnections = 256;  // more are answered 503 and closed
};

class HttpServer {
 public:
  explicit HttpServer(Backend& backend, HttpLimits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:port (0 = a free port) and serves on a thread of its own; returns the port,
  // on which connections are accepted from then on. Throws std::runtime_error when it cannot bind.
  int Start(int port);
  // Closes every connection at once, whatever it was doing.
  void Stop();

 private:
  class Loop;
  Backend& backend_;
  HttpLimits limits_;
  std::unique_ptr<Loop> loop_;
};

}  // namespace backend
