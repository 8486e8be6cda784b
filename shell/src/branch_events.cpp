/*
 * Offers the game's analytics calls to the engine by name and passes event names on to the
 * attribution service. Start claims the shared instance slot and makes the winner's game object
 * persistent, so one sender serves the scenes that follow. Send is the point where service
 * failures stop.
 */
#include "shell/branch_events.hpp"

#include "engine/core/run.hpp"
#include "platform/services.hpp"

void BranchEvents::Describe(engine::ClassBuilder<BranchEvents>& c) {
  c.Name("BranchEvents")
      .Method("GetOTPEvent", &BranchEvents::GetOTPEvent)
      .Method("SubmitOTPEvent", &BranchEvents::SubmitOTPEvent)
      .Method("TotalLoginStart", &BranchEvents::TotalLoginStart)
      .Method("FacebookLoginStart", &BranchEvents::FacebookLoginStart)
      .Method("GoogleLoginStart", &BranchEvents::GoogleLoginStart)
      .Method("TotalLoginSuccess", &BranchEvents::TotalLoginSuccess)
      .Method("FacebookLoginSuccess", &BranchEvents::FacebookLoginSuccess)
      .Method("GoogleLoginSuccess", &BranchEvents::GoogleLoginSuccess)
      .Method("LevelPlayedEvent", &BranchEvents::LevelPlayedEvent)
      .Method("LevelPlayedMonument", &BranchEvents::LevelPlayedMonument)
      .Method("VehicleClickedKV", &BranchEvents::VehicleClickedKV)
      .Method("GameEvent", &BranchEvents::GameEvent)
      .Method("GameEventBK", &BranchEvents::GameEventBK)
      .Method("GameEventKV", &BranchEvents::GameEventKV)
      .Method("PhotoClickedEvent", &BranchEvents::PhotoClickedEvent)
      .Method("ScanKVEvent", &BranchEvents::ScanKVEvent)
      .Method("ScanAREvent", &BranchEvents::ScanAREvent)
      .Method("HTUVideoEvent", &BranchEvents::HTUVideoEvent)
      .Method("TargetSheetDownload", &BranchEvents::TargetSheetDownload);
}

void BranchEvents::Start() {
  // A later copy removes only this component, not its game object, and returns before that object
  // could be made persistent.
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  engine::run().DontDestroyOnLoad(gameObject());
}

void BranchEvents::Send(const std::string& name) {
  // An exception derived from std::exception ends as a log line, so the game flow that reported
  // the event carries on. The event is not sent again.
  try {
    platform::Attribution::SendCustomEvent(name);
  } catch (const std::exception& e) {
    engine::Log(e.what());
  }
}
