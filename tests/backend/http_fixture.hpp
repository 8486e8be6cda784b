#pragma once
// A Backend served over HTTP on a free loopback port, with a client that closes each connection.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"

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

}  // namespace backend
