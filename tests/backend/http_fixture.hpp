#pragma once
// A Backend served over HTTP on a free loopback port, with a client that closes each connection,
// and a raw socket (raw_client.hpp) for what no well-behaved client sends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"
#include "raw_client.hpp"

namespace backend {

class OverHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    port = server.Start(0);
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_default_headers({{"Connection", "close"}});
  }
  Backend backend;
  HttpServer server{backend};
  int port = 0;
  std::unique_ptr<httplib::Client> client;
};

// "POST <path> HTTP/1.1" with a form body of `length` bytes announced, of which `body` is sent.
inline std::string FormPostHead(std::string_view path, std::size_t length) {
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

}  // namespace backend
