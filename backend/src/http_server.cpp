#include "backend/http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/reply.hpp"
#include "http_wire.hpp"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunkBytes = 64 * 1024;
// Pieces of a streamed body made at a time, so a large file never sits whole in memory.
constexpr std::size_t kStreamChunkBytes = 64 * 1024;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// After a refusal the rest of what the client sends is read and dropped for a while before the
// connection closes, so a client still sending its body reads the refusal instead of a reset.
constexpr double kDrainSeconds = 2;
constexpr std::size_t kMaxDrainBytes = 4 << 20;

Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// One client connection: the bytes of its next request as they come, then the reply as it goes.
struct Connection {
  int fd = -1;
  std::string in;
  std::size_t scanned = 0;  // bytes of `in` already searched for the end of the head
  std::optional<wire::RequestHead> head;
  std::size_t headBytes = 0;
  bool peerDone = false;  // the client sends nothing more

  std::string out;
  std::size_t outSent = 0;
  std::optional<StreamedBody> streamed;
  std::size_t streamAt = 0;
  std::size_t streamEnd = 0;
  bool closeWhenSent = false;
  bool draining = false;
  std::size_t drained = 0;

  Clock::time_point deadline;

  bool Writing() const { return outSent < out.size() || streamAt < streamEnd; }
  bool MidRequest() const { return head || !in.empty(); }
};

}  // namespace

class HttpServer::Loop {
 public:
  Loop(Backend& backend, const HttpLimits& limits, int listener)
      : backend_(backend), limits_(limits), listener_(listener), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wake_ < 0) throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
    thread_ = std::thread([this] { Run(); });
  }

  ~Loop() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    thread_.join();
    for (Connection& connection : connections_) Close(connection);
    close(wake_);
    close(listener_);
  }

 private:
  void Run() {
    std::vector<pollfd> polled;
    std::vector<Connection*> order;
    while (true) {
      polled.assign({{wake_, POLLIN, 0}, {listener_, POLLIN, 0}});
      order.clear();
      for (Connection& connection : connections_) {
        polled.push_back({connection.fd, static_cast<short>(connection.Writing() ? POLLOUT : POLLIN), 0});
        order.push_back(&connection);
      }
      if (poll(polled.data(), polled.size(), TimeoutMs()) < 0 && errno != EINTR) return;
      if (polled[0].revents != 0) return;
      if (polled[1].revents & POLLIN) AcceptAll();
      for (std::size_t i = 0; i < order.size(); ++i) {
        const short events = polled[i + 2].revents;
        if (events == 0) continue;
        // A reply is written out (or fails) before anything more is read.
        if (order[i]->Writing()) Pump(*order[i]);
        else OnReadable(*order[i]);
      }
      const auto now = Clock::now();
      for (Connection& connection : connections_) {
        if (connection.fd >= 0 && now >= connection.deadline) OnDeadline(connection);
      }
      connections_.remove_if([](const Connection& connection) { return connection.fd < 0; });
    }
  }

  int TimeoutMs() const {
    auto nearest = Clock::now() + std::chrono::seconds(1);
    for (const Connection& connection : connections_) nearest = std::min(nearest, connection.deadline);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now()).count();
    return static_cast<int>(std::max<decltype(wait)>(wait, 0));
  }

  void AcceptAll() {
    while (true) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      // A reply goes out in one piece, so Nagle's wait for the client's delayed ACK only adds latency
      // to every request of a kept-alive connection.
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      Connection& connection = connections_.emplace_back();
      connection.fd = fd;
      connection.deadline = After(limits_.idleSeconds);
      if (connections_.size() > limits_.maxConnections) {
        Refuse(connection, "/", 503, "too many connections");
        Pump(connection);
      }
    }
  }

  void OnReadable(Connection& connection) {
    char chunk[kReadChunkBytes];
    if (connection.draining) return Drain(connection, chunk, sizeof chunk);
    for (int reads = 0; reads < 4; ++reads) {
      const ssize_t got = recv(connection.fd, chunk, sizeof chunk, 0);
      if (got > 0) {
        // A request's time runs from its first byte.
        if (!connection.MidRequest()) connection.deadline = After(limits_.requestSeconds);
        connection.in.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < sizeof chunk) break;
      } else if (got == 0) {
        connection.peerDone = true;
        break;
      } else {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        return Close(connection);
      }
    }
    Pump(connection);
  }

  // Writes what is queued, then answers the next request that has arrived whole, and so on, until
  // the socket is full or nothing whole is left.
  void Pump(Connection& connection) {
    while (connection.fd >= 0) {
      if (connection.Writing()) {
        if (!Write(connection)) return;
      } else if (!NextRequest(connection)) {
        return;
      }
    }
  }

  // Queues the answer to the next request; false while none has arrived whole.
  bool NextRequest(Connection& connection) {
    if (!connection.head && !ReadHead(connection)) return connection.Writing() || EndOfInput(connection);
    if (connection.Writing()) return true;  // "100 Continue"
    if (connection.in.size() < connection.headBytes + connection.head->bodyLength) return EndOfInput(connection);
    Answer(connection);
    return true;
  }

  // Once the client stops sending, a request it left unfinished is refused and nothing of it kept.
  bool EndOfInput(Connection& connection) {
    if (!connection.peerDone) return false;
    if (connection.MidRequest()) {
      Refuse(connection, PathOf(connection), 400, "the request was cut short");
      return true;
    }
    Close(connection);
    return false;
  }

  // True once the head is parsed and accepted; false while it is still coming or when refused.
  bool ReadHead(Connection& connection) {
    const std::size_t from = connection.scanned >= 3 ? connection.scanned - 3 : 0;
    const std::size_t end = connection.in.find("\r\n\r\n", from);
    if (end == std::string::npos) {
      connection.scanned = connection.in.size();
      if (connection.in.size() > kMaxHeadBytes) Refuse(connection, "/", 431, "the request head is too large");
      return false;
    }
    if (end + 4 > kMaxHeadBytes) {
      Refuse(connection, "/", 431, "the request head is too large");
      return false;
    }
    auto parsed = wire::ParseHead(std::string_view(connection.in).substr(0, end), kMaxHeaders);
    if (const auto* error = std::get_if<wire::HeadError>(&parsed)) {
      Refuse(connection, "/", error->status, error->message);
      return false;
    }
    connection.head = std::move(std::get<wire::RequestHead>(parsed));
    connection.headBytes = end + 4;
    const std::size_t body = connection.head->bodyLength;
    if (body > kMaxBodyBytes) {
      Refuse(connection, PathOf(connection), 413, "request too large");
      return false;
    }
    if (connection.head->expectsContinue && connection.in.size() < connection.headBytes + body) {
      connection.out = kContinue;
      connection.outSent = 0;
    }
    return true;
  }

  static std::string PathOf(const Connection& connection) {
    return connection.head ? SplitTarget(connection.head->target).path : "/";
  }

  void Answer(Connection& connection) {
    const wire::RequestHead head = std::move(*connection.head);
    connection.head.reset();
    const Target target = SplitTarget(head.target);
    Request request;
    request.method = head.method;
    request.path = target.path;
    for (const auto& [name, value] : head.headers) request.headers.emplace(name, value);
    request.body = connection.in.substr(connection.headBytes, head.bodyLength);
    connection.in.erase(0, connection.headBytes + head.bodyLength);
    connection.scanned = 0;
    connection.headBytes = 0;
    const std::optional<Response> refusal = DecodeFields(request, target.query);
    Response response = refusal ? *refusal : backend_.Handle(request);
    connection.closeWhenSent = !head.keepAlive || connection.peerDone;
    Queue(connection, request, std::move(response));
  }

  // Puts the reply in line for the socket: a byte range of it when asked for, the head alone for HEAD.
  void Queue(Connection& connection, const Request& request, Response response) {
    const std::size_t length = response.streamed ? response.streamed->length : response.body.size();
    wire::ByteRange range{0, length == 0 ? 0 : length - 1};
    const auto rangeHeader = FindHeader(request, "Range");
    if (request.method == "GET" && response.status == 200 && rangeHeader) {
      const auto asked = wire::ParseRange(*rangeHeader, length);
      if (std::holds_alternative<wire::Unsatisfiable>(asked)) {
        response = ErrorFor(request.path, 416, "the range is outside the body");
        response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(length));
        return Queue(connection, Request{}, std::move(response));
      }
      if (const auto* part = std::get_if<wire::ByteRange>(&asked)) {
        range = *part;
        response.status = 206;
        response.headers.emplace_back("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                           std::to_string(range.last) + "/" + std::to_string(length));
      }
    }
    const std::size_t sent = length == 0 ? 0 : range.last - range.first + 1;
    connection.out = wire::ReplyHead(response, sent, !connection.closeWhenSent);
    connection.outSent = 0;
    if (request.method != "HEAD" && sent > 0) {
      if (response.streamed) {
        connection.streamed = std::move(response.streamed);
        connection.streamAt = range.first;
        connection.streamEnd = range.first + sent;
      } else {
        connection.out.append(response.body, range.first, sent);
      }
    }
    connection.deadline = After(limits_.writeStallSeconds);
  }

  // Answers `status` and closes once the answer is out; whatever else came is dropped.
  void Refuse(Connection& connection, const std::string& path, int status, std::string_view message) {
    connection.in.clear();
    connection.head.reset();
    connection.closeWhenSent = true;
    Queue(connection, Request{}, ErrorFor(path, status, message));
  }

  // True once everything queued is out (the connection is then closed or waits for more).
  bool Write(Connection& connection) {
    while (connection.Writing()) {
      if (connection.outSent == connection.out.size() && !ProduceMore(connection)) {
        Close(connection);
        return false;
      }
      const ssize_t sent = send(connection.fd, connection.out.data() + connection.outSent,
                                connection.out.size() - connection.outSent, MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) Close(connection);
        return false;
      }
      connection.outSent += static_cast<std::size_t>(sent);
      connection.deadline = After(limits_.writeStallSeconds);
    }
    connection.out.clear();
    connection.outSent = 0;
    connection.streamed.reset();
    if (connection.closeWhenSent) {
      if (connection.peerDone) {
        Close(connection);
      } else {
        shutdown(connection.fd, SHUT_WR);
        connection.draining = true;
        connection.deadline = After(kDrainSeconds);
      }
      return false;
    }
    connection.deadline = After(connection.MidRequest() ? limits_.requestSeconds : limits_.idleSeconds);
    return true;
  }

  // The next piece of a streamed body; false when the producer fails short of the promised length.
  static bool ProduceMore(Connection& connection) {
    connection.out.clear();
    connection.outSent = 0;
    const std::size_t want = std::min(kStreamChunkBytes, connection.streamEnd - connection.streamAt);
    if (!connection.streamed->produce(connection.streamAt, want, connection.out) || connection.out.empty()) return false;
    connection.out.resize(std::min(connection.out.size(), want));
    connection.streamAt += connection.out.size();
    return true;
  }

  void Drain(Connection& connection, char* chunk, std::size_t size) {
    const ssize_t got = recv(connection.fd, chunk, size, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (got <= 0 || (connection.drained += static_cast<std::size_t>(got)) > kMaxDrainBytes) Close(connection);
  }

  void OnDeadline(Connection& connection) {
    if (connection.draining || connection.Writing() || !connection.MidRequest()) return Close(connection);
    Refuse(connection, PathOf(connection), 400, "the request did not arrive in time");
    Pump(connection);
  }

  static void Close(Connection& connection) {
    if (connection.fd >= 0) close(connection.fd);
    connection.fd = -1;
  }

  Backend& backend_;
  const HttpLimits limits_;
  const int listener_;
  const int wake_;
  std::list<Connection> connections_;
  std::thread thread_;
};

HttpServer::HttpServer(Backend& backend, HttpLimits limits) : backend_(backend), limits_(limits) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  // Not SO_REUSEPORT, which would let a second server share a port already taken.
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (port < 0 || port > 65535 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, SOMAXCONN) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  loop_ = std::make_unique<Loop>(backend_, limits_, fd);
  return ntohs(address.sin_port);
}

void HttpServer::Stop() { loop_.reset(); }

}  // namespace backend
