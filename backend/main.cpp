// jubble-backend --port N [--db FILE] [--control]: the stand-in backend over HTTP on 127.0.0.1, for
// tests that use the real transport. Port 0 takes a free one; the line "listening on
// 127.0.0.1:<port>" tells which, once connections are accepted. SIGINT or SIGTERM stops it with
// status 0.
// The /_control/ endpoints (the last one-time password, planted sign-in tokens, planned failures)
// exist only with --control; then the line "control token <hex>" comes first, and every control
// call must carry that token in the X-Control-Token header, so other local users cannot sign in
// as anyone.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "backend/backend.hpp"
#include "backend/http_server.hpp"

namespace {

struct Options {
  int port = -1;
  std::string database = ":memory:";  // nothing outlives the process unless a file is named
  bool control = false;
};

std::optional<int> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--control") {
      options.control = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    std::string_view value = argv[++i];
    if (arg == "--port") {
      std::optional<int> port = ParsePort(value);
      if (!port) return std::nullopt;
      options.port = *port;
    } else if (arg == "--db") {
      options.database = std::string(value);
    } else {
      return std::nullopt;
    }
  }
  if (options.port < 0) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: jubble-backend --port N [--db FILE] [--control]   (N = 0 for a free port)\n";
    return 2;
  }
  // Blocked before any thread starts, so every server thread inherits the mask and the signals
  // reach only the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  try {
    const auto control = options->control ? backend::ControlAccess::WithNewToken() : backend::ControlAccess::None();
    backend::Backend backend(options->database, std::string(backend::kDefaultSmsAuthKey), control);
    backend::HttpServer server(backend);
    int port = server.Start(options->port);
    // Before "listening", so a reader that waits for that line has the token by then.
    if (options->control) std::cout << "control token " << control.token << "\n";
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
  } catch (const std::exception& error) {
    std::cerr << "jubble-backend: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
