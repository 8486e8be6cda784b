/*
 * Turns app events into event names. Each public event method builds one string, appending its
 * number where it takes one, and hands it to the static Send, so none of them reads or changes
 * state of the object. The shared instance gives callers one object to reach.
 */
#pragma once
// Named custom events for the attribution service. Fire-and-forget: a failed send is logged.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class BranchEvents : public engine::Script<BranchEvents> {
 public:
  inline static engine::Static<engine::Ref<BranchEvents>> instance;

  void Start() override;

  void GetOTPEvent() { Send("Get_OTP"); }
  void SubmitOTPEvent() { Send("Submit_OTP"); }
  // Calls nothing but Send, so a caller that wants both the total and the provider counted must
  // also call the Facebook or Google method.
  void TotalLoginStart() { Send("Total_Logins"); }
  void FacebookLoginStart() { Send("FB_Login"); }
  void GoogleLoginStart() { Send("Google_Login"); }
  void TotalLoginSuccess() { Send("Total_Success"); }
  void FacebookLoginSuccess() { Send("FB_Success"); }
  void GoogleLoginSuccess() { Send("Google_Success"); }
  // The number is appended in plain decimal without padding, so 3 gives Level_Played_3 and every
  // distinct n makes its own event name.
  void LevelPlayedEvent(int n) { Send("Level_Played_" + std::to_string(n)); }
  void LevelPlayedMonument(int n) { Send("Monument_Clicked_" + std::to_string(n)); }
  void VehicleClickedKV(int n) { Send("Vehicle_Clicked_KV_" + std::to_string(n)); }
  void GameEvent(int n) { Send("Free_Game_Play_" + std::to_string(n)); }
  void GameEventBK(int n) { Send("Game_Clicked_BK_" + std::to_string(n)); }
  void GameEventKV(int n) { Send("Game_Clicked_KV_" + std::to_string(n)); }
  void PhotoClickedEvent(int n) { Send("Photo_Clicked_" + std::to_string(n)); }
  void ScanKVEvent(int n) { Send("TargetSheetScan_KV_ " + std::to_string(n)); }
  void ScanAREvent(int n) { Send("TargetSheetScan " + std::to_string(n)); }
  void HTUVideoEvent() { Send("How_to_use_app_video"); }
  void TargetSheetDownload() { Send("Target_Sheet_Download"); }

  static void Describe(engine::ClassBuilder<BranchEvents>& c);

 private:
  static void Send(const std::string& name);
};
