#pragma once
// Stand-ins for the analytics, attribution and crash-report services. Each records what the app
// sent it; the record starts anew with every run.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ServiceEvent {
  std::string service;  // "analytics", "attribution", "crash-reports"
  std::string kind;     // "event", "property", "start"
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;
};

// What the stand-ins received in this run, in order.
const std::vector<ServiceEvent>& ServiceEvents();
// Called for every recorded event (the player prints them); kept across runs.
void SetServiceListener(std::function<void(const ServiceEvent&)> listener);

class Analytics {
 public:
  static void LogEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters = {});
  static void SetUserProperty(const std::string& name, const std::string& value);
};

class Attribution {
 public:
  // Throws std::runtime_error when the device profile says sending fails, as the real SDK can.
  static void SendCustomEvent(const std::string& name);
};

class CrashReports {
 public:
  // Checks the service's native dependencies on a worker thread and calls `continuation` there
  // with the status ("available" or another status text). The continuation must only touch
  // thread-safe state.
  static void CheckAndFixDependenciesAsync(std::function<void(std::string status)> continuation);
  static void SetLogLevelDebug();
  // Waits for running checks to finish (tests and run teardown).
  static void JoinChecks();
};

}  // namespace platform
