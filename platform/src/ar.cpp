#include "platform/ar.hpp"

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "platform/device.hpp"

namespace platform {

namespace {

class AvailabilityCheck : public engine::AsyncOperation {
 public:
  AvailabilityCheck(double readyAt, ARSessionState answer) : readyAt_(readyAt), answer_(answer) {}
  bool isDone() const override { return engine::run().clock().realtimeSinceStartup >= readyAt_; }
  ARSessionState answer() const { return answer_; }

 private:
  double readyAt_;
  ARSessionState answer_;
};

engine::Static<ARSessionState> sessionState{ARSessionState::None};
engine::Static<std::shared_ptr<AvailabilityCheck>> runningCheck;
// The device's answer that the settled state came from.
engine::Static<ARSessionState> settledFrom{ARSessionState::None};

// A finished check sets the state the first time anyone looks. When the device's AR support has
// changed since (services installed or removed), the state is undetermined again, so the next
// check finds the new answer.
void SettleCheck() {
  auto& check = *runningCheck;
  if (check && check->isDone()) {
    sessionState = check->answer();
    settledFrom = check->answer();
    check.reset();
  }
  if (!check && *sessionState != ARSessionState::None && *settledFrom != device().arAnswer)
    sessionState = ARSessionState::None;
}

}  // namespace

std::string_view StateName(ARSessionState state) {
  switch (state) {
    case ARSessionState::None: return "None";
    case ARSessionState::Unsupported: return "Unsupported";
    case ARSessionState::CheckingAvailability: return "CheckingAvailability";
    case ARSessionState::NeedsInstall: return "NeedsInstall";
    case ARSessionState::Installing: return "Installing";
    case ARSessionState::Ready: return "Ready";
    case ARSessionState::SessionInitializing: return "SessionInitializing";
    case ARSessionState::SessionTracking: return "SessionTracking";
  }
  return "None";
}

ARSessionState ARSession::state() {
  SettleCheck();
  return *runningCheck ? ARSessionState::CheckingAvailability : *sessionState;
}

std::shared_ptr<engine::AsyncOperation> ARSession::CheckAvailability() {
  SettleCheck();
  if (!*runningCheck) {
    const double now = engine::run().clock().realtimeSinceStartup;
    runningCheck = std::make_shared<AvailabilityCheck>(now + device().arCheckSeconds, device().arAnswer);
  }
  return *runningCheck;
}

DeviceProfile& device() {
  static DeviceProfile profile;
  return profile;
}

}  // namespace platform
