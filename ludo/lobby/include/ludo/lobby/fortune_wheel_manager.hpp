#pragma once
// The lobby's fortune wheel: a free spin after the waiting time and paid spins. The service
// draws the sector by its weights and pays it, and tells how long the free spin waits; the
// wheel turns to the answered sector in 4 s and counts the coins up, so neither the device's
// clock nor a double tap can pay.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui.hpp"

namespace platform {
struct WheelAnswer;
}

namespace ludomultiplayer {

struct FortuneWheelSector {
  engine::Ref<engine::GameObject> ValueTextObject;
  std::string RewardValue = "100";
  int Probability = 100;
  std::function<void()> RewardCallback;
};

class FortuneWheelManager : public engine::Script<FortuneWheelManager> {
 public:
  static constexpr float kSpinSeconds = 4, kDeltaSeconds = 1, kCountSeconds = 0.5f;
  static constexpr float kExtraTurns = 1800;
  inline static const std::string LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";

  engine::Ref<engine::GameObject> FreeTurnIndicator, TimeToFreeTurnIndicator, Circle, NextTurnTimerWrapper;
  engine::Ref<engine::Text> timeToFreeText, DeltaCoinsText, CurrentCoinsText, NextFreeTurnTimerText;
  engine::Ref<engine::Button> PaidTurnButton, FreeTurnButton;
  int TurnCost = 300;
  bool _isStarted = false;
  std::vector<FortuneWheelSector> Sectors;
  float _finalAngle = 0, _startAngle = 0, _currentLerpRotationTime = 0;
  int _currentCoinsAmount = 1000, _previousCoinsAmount = 0;
  int TimerMaxHours = 0, TimerMaxMinutes = 0, TimerMaxSeconds = 10;
  int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;
  std::int64_t _nextFreeTurnTime = 0;  // local ticks
  bool IsPaidTurnEnabled = true, IsFreeTurnEnabled = true;
  bool _isFreeTurnAvailable = false;
  int _finalSector = -1;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void TurnWheelButtonClick();
  void TurnWheelForFree();
  void TurnWheelForCoins();
  void RewardCoins(int amount);
  void ResetTimer();
  void EnableFreeTurnButton() { EnableButton(FreeTurnButton); }
  void DisableFreeTurnButton() { DisableButton(FreeTurnButton); }
  void EnablePaidTurnButton() { EnableButton(PaidTurnButton); }
  void DisablePaidTurnButton() { DisableButton(PaidTurnButton); }
  void ShowFreeTurnButton();
  void ShowPaidTurnButton();

  void TurnWheel(bool isFree, int sector);
  void SetNextFreeTime();
  void UpdateFreeTurnTimer();
  void ShowTurnButtons();
  static void EnableButton(const engine::Ref<engine::Button>& button);
  static void DisableButton(const engine::Ref<engine::Button>& button);

  // The device's local time in ticks (100 ns since the year 1).
  static std::int64_t NowTicks();

  static void Describe(engine::ClassBuilder<FortuneWheelManager>& c);

 private:
  engine::Routine HideCoinsDelta();
  engine::Routine UpdateCoinsAmount();
  void Spin(bool paid);
  void Answered(bool paid, const platform::WheelAnswer& answer);
  void AlignFreeTime(long long secondsToFree);
  void AskWaitingTime();
  std::int64_t WaitTicks() const;

  bool asked_ = false;  // a spin was asked of the service and not answered yet
};

}  // namespace ludomultiplayer
