#pragma once
// Serves a Backend over HTTP on 127.0.0.1. Header-only on purpose: cpp-httplib ships a compiled
// library whose class layouts depend on its defines, so only targets that link PkgConfig::HTTPLIB
// (jubble-backend, the backend tests) may include this; the backend library itself never does.
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "backend/backend.hpp"
#include "backend/http.hpp"
#include "backend/reply.hpp"

namespace backend {

namespace http_detail {

inline bool IsFormBody(const httplib::Request& in) {
  std::string type = in.get_header_value("Content-Type");
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

// httplib's parsed params lose the order of the fields, so the raw query and body are decoded.
inline Response Serve(Backend& backend, const httplib::Request& in, std::string body) {
  Request request;
  request.method = in.method;
  request.path = in.path;
  request.body = std::move(body);
  for (const auto& [name, value] : in.headers) request.headers.emplace(name, value);
  // An oversized body is left undecoded: Handle refuses it with 413 either way.
  if (request.body.size() <= kMaxBodyBytes) {
    FormDecoding query = DecodeForm(SplitTarget(in.target).query);
    if (!query.ok()) return ErrorFor(request.path, 400, query.error);
    request.fields = std::move(query.fields);
    if (IsFormBody(in)) {
      FormDecoding form = DecodeForm(request.body);
      if (!form.ok()) return ErrorFor(request.path, 400, form.error);
      request.fields.insert(request.fields.end(), form.fields.begin(), form.fields.end());
    }
  }
  return backend.Handle(request);
}

}  // namespace http_detail

class HttpServer {
 public:
  explicit HttpServer(Backend& backend) : backend_(backend) {
    // Short waits on idle connections keep Stop() quick.
    server_.set_keep_alive_timeout(1);
    server_.set_read_timeout(2);
    // Above this httplib answers 413 itself; between kMaxBodyBytes and this the reply is JSON.
    server_.set_payload_max_length(16 * kMaxBodyBytes);
    // httplib's default adds SO_REUSEPORT, which lets a second server share a port already taken.
    server_.set_socket_options([](socket_t sock) {
      int on = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    });
    server_.Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
      Answer(http_detail::Serve(backend_, in, in.body), out);
    });
    // Read through a content reader: httplib's own reading refuses form bodies over 8 KiB with a
    // bare 413, while the backend's limit is kMaxBodyBytes and its refusals are JSON.
    server_.Post(".*", [this](const httplib::Request& in, httplib::Response& out,
                              const httplib::ContentReader& read) {
      std::string body;
      read([&body](const char* data, std::size_t size) {
        body.append(data, size);
        return true;
      });
      Answer(http_detail::Serve(backend_, in, std::move(body)), out);
    });
  }
  ~HttpServer() { Stop(); }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:port (0 = a free port) and serves on a thread of its own; returns the port
  // once connections are being accepted. Throws std::runtime_error when it cannot bind.
  int Start(int port) {
    int bound = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      finished_ = true;
    });
    // stop() is a no-op until the accept loop runs, so Stop() must not come before it.
    while (!server_.is_running() && !finished_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

 private:
  // Pieces of a streamed body handed to the socket at a time.
  static constexpr std::size_t kStreamChunkBytes = 64 * 1024;

  // A streamed body goes through httplib's sized content provider, which sends its length as
  // Content-Length and, for HEAD, never calls it.
  static void Answer(const Response& response, httplib::Response& out) {
    out.status = response.status;
    if (!response.streamed) {
      out.set_content(response.body, response.contentType);
      return;
    }
    out.set_content_provider(
        response.streamed->length, response.contentType,
        [produce = response.streamed->produce](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          std::string chunk;
          if (!produce(offset, std::min(length, kStreamChunkBytes), chunk) || chunk.empty()) return false;
          return sink.write(chunk.data(), chunk.size());
        });
  }

  Backend& backend_;
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> finished_ = false;
};

}  // namespace backend
