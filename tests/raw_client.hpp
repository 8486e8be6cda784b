#pragma once
// A loopback client socket that sends exactly the bytes it is given (a body cut short, a head sent
// a line at a time) and reads replies off the wire, for tests and benchmarks of the HTTP server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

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
  bool connected() const { return connected_; }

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

}  // namespace backend
