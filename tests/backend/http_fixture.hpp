#pragma once
// A Backend served over HTTP on a free loopback port, with a client that closes each connection,
// and a raw socket that sends exactly the bytes a test gives it (a cut body, a stalled head).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// A reply as read off a raw socket.
struct RawReply {
  int status = 0;
  std::string head;  // status line and headers
  std::string body;
  bool Has(std::string_view headerLine) const { return head.find(headerLine) != std::string::npos; }
};

class RawClient {
 public:
  explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    EXPECT_TRUE(connected_) << "cannot connect to 127.0.0.1:" << port;
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  // False once the server no longer takes bytes.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
  // The client will send nothing more; it still reads.
  void EndSending() { shutdown(fd_, SHUT_WR); }

  // The next reply, or nullopt when the connection closes or `seconds` pass first.
  std::optional<RawReply> Read(double seconds = 10) {
    const auto until = Deadline(seconds);
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Receive(until)) return std::nullopt;
    }
    RawReply reply;
    reply.head = buffer_.substr(0, end + 2);
    reply.status = std::stoi(reply.head.substr(9, 3));
    const auto lengthAt = reply.head.find("Content-Length: ");
    const std::size_t length = lengthAt == std::string::npos ? 0 : std::stoul(reply.head.substr(lengthAt + 16));
    while (buffer_.size() < end + 4 + length) {
      if (!Receive(until)) return std::nullopt;
    }
    reply.body = buffer_.substr(end + 4, length);
    buffer_.erase(0, end + 4 + length);
    return reply;
  }

  // True when the server closes the connection within `seconds` (having sent nothing more).
  bool ClosedByServer(double seconds = 10) {
    const auto until = Deadline(seconds);
    while (Receive(until)) {
    }
    return closed_;
  }

  int fd() const { return fd_; }

 private:
  using Clock = std::chrono::steady_clock;
  static Clock::time_point Deadline(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }

  // False when nothing came before `until` or the connection closed.
  bool Receive(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd polled{fd_, POLLIN, 0};
    if (left <= 0 || poll(&polled, 1, static_cast<int>(left)) <= 0) return false;
    char chunk[16384];
    const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) {
      closed_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int fd_;
  bool connected_ = false;
  bool closed_ = false;
  std::string buffer_;
};

// "POST <path> HTTP/1.1" with a form body of `length` bytes announced, of which `body` is sent.
inline std::string FormPostHead(std::string_view path, std::size_t length) {
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

}  // namespace backend
