#include "shell/crashlytics_initializer.hpp"

#include <stdexcept>

#include "engine/core/run.hpp"
#include "platform/services.hpp"

void CrashlyticsInitializer::Awake() {
  if (!*instance) instance = this;
  initialized_->store(false);
  // The continuation runs on the service's worker thread: it touches only the flag and the
  // thread-safe log, both shared so that they outlive this behaviour if need be.
  platform::CrashReports::CheckAndFixDependenciesAsync(
      [flag = initialized_, log = engine::run().workerLog()](std::string status) {
        if (status == "available") {
          flag->store(true);
          return;
        }
        log->Write(engine::LogLevel::Error, "Could not resolve all crash-report dependencies: " + status);
      });
  platform::CrashReports::SetLogLevelDebug();
}

void CrashlyticsInitializerTest::TestCrash() { throw std::runtime_error("(ignore) this is a test crash"); }
