#pragma once
// The AR framework's availability side, as a headless stand-in: the state starts undetermined on
// every run, and a check reports what the device profile says after a short while. A change of
// the device's answer makes the state undetermined again, as an install or removal would.
#include <memory>
#include <string_view>

#include "engine/core/routine.hpp"

namespace platform {

enum class ARSessionState {
  None,
  Unsupported,
  CheckingAvailability,
  NeedsInstall,
  Installing,
  Ready,
  SessionInitializing,
  SessionTracking,
};

std::string_view StateName(ARSessionState state);

class ARSession {
 public:
  static ARSessionState state();
  // Starts a check (or joins the one running); the operation is done once the state is known.
  static std::shared_ptr<engine::AsyncOperation> CheckAvailability();
};

}  // namespace platform
