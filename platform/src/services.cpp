/*
 * Keeps the list of service events and passes each new one to a listener. Analytics, attribution
 * and the crash-report check write through RecordServiceEvent. The check also starts a thread for
 * its continuation, and these threads are kept so that they can be joined.
 */
#include "platform/services.hpp"

#include <stdexcept>
#include <thread>

#include "engine/core/static.hpp"
#include "platform/device.hpp"
#include "service_record.hpp"

namespace platform {

namespace {

engine::Static<std::vector<ServiceEvent>> record;

std::function<void(const ServiceEvent&)>& Listener() {
  static std::function<void(const ServiceEvent&)> listener;
  return listener;
}

// Threads of crash-report checks; joined before a new run starts and at exit.
struct Checks {
  std::vector<std::thread> threads;
  // A std::thread destroyed while still joinable ends the process, so the threads are joined
  // first.
  ~Checks() {
    for (auto& t : threads)
      if (t.joinable()) t.join();
  }
};
engine::Static<std::shared_ptr<Checks>> checks;

}  // namespace

void detail::RecordServiceEvent(ServiceEvent event) {
  record->push_back(std::move(event));
  // Called after the event is stored, so a listener that reads ServiceEvents finds it there.
  if (Listener()) Listener()(record->back());
}

const std::vector<ServiceEvent>& ServiceEvents() { return *record; }

void SetServiceListener(std::function<void(const ServiceEvent&)> listener) { Listener() = std::move(listener); }

void Analytics::LogEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters) {
  detail::RecordServiceEvent({"analytics", "event", name, std::move(parameters)});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  detail::RecordServiceEvent({"analytics", "property", name, {{name, value}}});
}

void Attribution::SendCustomEvent(const std::string& name) {
  // Throws before recording, so a failed send leaves no event.
  if (device().attributionFails) throw std::runtime_error("attribution service unavailable: " + name + " not sent");
  detail::RecordServiceEvent({"attribution", "event", name, {}});
}

void CrashReports::CheckAndFixDependenciesAsync(std::function<void(std::string status)> continuation) {
  detail::RecordServiceEvent({"crash-reports", "start", "CheckAndFixDependencies", {}});
  // The new thread gets a copy of the status as it is now. The continuation runs on that thread
  // and may overlap with the caller.
  const std::string status = device().crashDependencyStatus;
  // A fresh holder per run: resetting the static joins the previous run's threads.
  if (!*checks) checks = std::make_shared<Checks>();
  (*checks)->threads.emplace_back([continuation = std::move(continuation), status] { continuation(status); });
}

void CrashReports::SetLogLevelDebug() {}

void CrashReports::JoinChecks() {
  // Waits for the continuations to finish, so it must not be called from one of them: a thread
  // cannot join itself.
  if (!*checks) return;
  for (auto& t : (*checks)->threads)
    if (t.joinable()) t.join();
  (*checks)->threads.clear();
}

}  // namespace platform
