#pragma once
// The whole app on the simulated clock, its requests answered by the embedded stand-in backend
// (or by a test's own handler), as the player runs it.
#include <memory>
#include <string>
#include <vector>

#include "app/build.hpp"
#include "backend/backend.hpp"
#include "embedded_backend.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"

class AppRun {
 public:
  explicit AppRun(bool boot = true) {
    platform::device() = {};
    t = std::make_unique<engine::testing::TestRun>(app::Build(), false);
    if (boot) Boot();
  }
  ~AppRun() { platform::device() = {}; }

  void Boot() {
    Connect();
    t->Boot();
  }
  // The next run of the same install; the backend keeps what it stored.
  void Restart(bool cleanly = true) {
    t->Restart(cleanly);
    Connect();
  }
  // Every later request of this run gets `status` and `body` instead of the backend's answer.
  void Answer(long status, std::string body) {
    t->run().web().UseInProcess([status, body](const engine::HttpRequest&) { return engine::HttpResponse{status, body}; });
  }

  engine::Run& run() { return t->run(); }
  engine::Run* operator->() { return &t->run(); }
  void Wait(double seconds) { t->Wait(seconds); }
  bool Logged(const std::string& line) const { return t->Logged(line); }

  // Requests sent so far whose URL ends with `endpoint`, newest last.
  std::vector<engine::FormFields> Sent(const std::string& endpoint) {
    std::vector<engine::FormFields> sent;
    for (auto& e : t->run().web().record().entries())
      if (e.kind == engine::WebRecordEntry::Kind::Request && e.url.ends_with(endpoint)) sent.push_back(e.fields);
    return sent;
  }

  // The value of `key` in the newest request to `endpoint`: "(none)" without one, "(missing)"
  // when that request lacks the field.
  std::string LastField(const std::string& endpoint, const std::string& key) {
    const auto sent = Sent(endpoint);
    if (sent.empty()) return "(none)";
    for (const auto& [name, value] : sent.back())
      if (name == key) return value;
    return "(missing)";
  }

  backend::Backend server;
  std::unique_ptr<engine::testing::TestRun> t;

 private:
  void Connect() { player::UseEmbeddedBackend(t->run().web(), server); }
};
