/*
 * Runs the lobby's prize wheel: the service decides the result of a spin, while the code here
 * animates it and keeps the countdown to the next free turn. A button press goes through Spin,
 * which sends a request and sets asked_. Answered takes the reply, stores the new balance and
 * calls TurnWheel, and Update then turns the circle frame by frame until it can call the sector's
 * RewardCallback. _isStarted and asked_ together block a second spin. The countdown rests on one
 * stored time of the last free turn, in local ticks, which the service's answers overwrite.
 */
#include "ludo/lobby/fortune_wheel_manager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/run.hpp"
#include "engine/math/mathf.hpp"
#include "ludo/game_manager.hpp"
#include "ludo/play_fab_http.hpp"

namespace ludomultiplayer {

namespace {

// A tick is 100 nanoseconds, counted from the start of year 1, so kTicksAt1970 moves seconds since
// 1970 onto that scale.
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksAt1970 = 621355968000000000;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

std::string TwoDigits(int hours, int minutes, int seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, seconds);
  return buffer;
}

// Gives missing for an empty text and for one that std::stoll rejects, either as no number or as
// too big, so an unreadable stored time does not throw out of the timer code.
std::int64_t ReadTicks(const std::string& text, std::int64_t missing) {
  try {
    return text.empty() ? missing : std::stoll(text);
  } catch (const std::exception&) {
    return missing;
  }
}

int Coins() { return GameManager::Instance().myPlayerData.GetCoins(); }

}  // namespace

void FortuneWheelManager::Describe(engine::ClassBuilder<FortuneWheelManager>& c) {
  c.Name("FortuneWheelManager")
      .Method("TurnWheelButtonClick", &FortuneWheelManager::TurnWheelButtonClick)
      .Method("TurnWheelForFree", &FortuneWheelManager::TurnWheelForFree)
      .Method("TurnWheelForCoins", &FortuneWheelManager::TurnWheelForCoins)
      .Method("RewardCoins", &FortuneWheelManager::RewardCoins)
      .Method("ResetTimer", &FortuneWheelManager::ResetTimer)
      .Method("EnableFreeTurnButton", &FortuneWheelManager::EnableFreeTurnButton)
      .Method("DisableFreeTurnButton", &FortuneWheelManager::DisableFreeTurnButton)
      .Method("EnablePaidTurnButton", &FortuneWheelManager::EnablePaidTurnButton)
      .Method("DisablePaidTurnButton", &FortuneWheelManager::DisablePaidTurnButton)
      .Method("ShowFreeTurnButton", &FortuneWheelManager::ShowFreeTurnButton)
      .Method("ShowPaidTurnButton", &FortuneWheelManager::ShowPaidTurnButton);
}

// Local time, not UTC. The stored time and the countdown are both worked out from this clock, so
// they can be subtracted from each other.
std::int64_t FortuneWheelManager::NowTicks() {
  const auto& clock = engine::run().wallClock();
  const double local = clock.UtcSecondsExact() + clock.OffsetMinutes() * 60.0;
  return kTicksAt1970 + static_cast<std::int64_t>(local * static_cast<double>(kTicksPerSecond));
}

// The 60LL makes the arithmetic 64-bit. A wait of 1 h 30 min is 5,400 s, or 54,000,000,000 ticks,
// which would not fit in a 32-bit int.
std::int64_t FortuneWheelManager::WaitTicks() const {
  return ((TimerMaxHours * 60LL + TimerMaxMinutes) * 60LL + TimerMaxSeconds) * kTicksPerSecond;
}

void FortuneWheelManager::Awake() {
  engine::Log("Fortune wheel awake");
  _currentCoinsAmount = Coins();
  SetText(CurrentCoinsText, std::to_string(_currentCoinsAmount));
  for (auto& sector : Sectors) {
    if (!sector.ValueTextObject) continue;
    if (auto* label = sector.ValueTextObject->GetComponent<engine::Text>()) label->text = sector.RewardValue;
  }
  if (IsFreeTurnEnabled) SetNextFreeTime();
  else Show(NextTurnTimerWrapper, false);
  // The record's time is the service's clock, not this device's: the service tells how long
  // the free spin still waits, and the stored time is set from that.
  AskWaitingTime();
}

void FortuneWheelManager::Start() {
  if (TimeToFreeTurnIndicator && !timeToFreeText) timeToFreeText = TimeToFreeTurnIndicator->GetComponentInChildren<engine::Text>();
}

void FortuneWheelManager::OnEnable() {
  if (DeltaCoinsText) DeltaCoinsText->gameObject().SetActive(false);
}

void FortuneWheelManager::AskWaitingTime() {
  engine::Ref<FortuneWheelManager> self = this;
  PlayFabHttp::Instance().client().GetWheelStatus([self](const platform::WheelAnswer& answer) {
    // An answer that arrives while the wheel turns is dropped, and so is one for a wheel that is
    // gone.
    if (self && answer.ok && !self->_isStarted) self->AlignFreeTime(answer.secondsToFree);
  });
}

// Works back to a last-turn time, since that is what gets stored. With a wait of 3,600 s and 600 s
// left, last becomes 3,000 s ago, and SetNextFreeTime adds the wait again to land 600 s ahead.
void FortuneWheelManager::AlignFreeTime(long long secondsToFree) {
  const std::int64_t last = NowTicks() - WaitTicks() + secondsToFree * kTicksPerSecond;
  auto& prefs = engine::run().prefs();
  prefs.SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(last));
  prefs.Save();
  if (IsFreeTurnEnabled) SetNextFreeTime();
}

void FortuneWheelManager::SetNextFreeTime() {
  engine::Log("Next free turn");
  _timerRemainingHours = TimerMaxHours;
  _timerRemainingMinutes = TimerMaxMinutes;
  _timerRemainingSeconds = TimerMaxSeconds;
  // With no readable stored time the wait counts from now, so the full countdown runs until the
  // service answers.
  const std::int64_t last = ReadTicks(engine::run().prefs().GetString(LAST_FREE_TURN_TIME_NAME), NowTicks());
  _nextFreeTurnTime = last + WaitTicks();
  // Cleared even if the wait is already over; UpdateFreeTurnTimer sets it again on its next pass.
  _isFreeTurnAvailable = false;
}

void FortuneWheelManager::Update() {
  ShowTurnButtons();
  if (IsFreeTurnEnabled) UpdateFreeTurnTimer();
  if (!_isStarted) return;
  _currentLerpRotationTime += static_cast<float>(engine::run().clock().deltaTime);
  const float t = std::min(_currentLerpRotationTime / kSpinSeconds, 1.0f);
  // Slow at both ends and fastest in the middle: a quarter of the time covers about 0.10 of the
  // way, half of it exactly 0.5.
  const float eased = t * t * t * (t * (6 * t - 15) + 10);
  const float angle = engine::Mathf::Lerp(_startAngle, _finalAngle, eased);
  if (Circle) Circle->transform().SetLocalEulerAngles({0, 0, angle});
  // Rounding can reach the final angle slightly before the time is up, and the spin then ends at
  // once.
  if (_currentLerpRotationTime < kSpinSeconds && angle != _finalAngle) return;
  _isStarted = false;
  // Takes off the full turns but keeps the resting position, so 1,845 degrees becomes 45 and the
  // next spin starts without a jump.
  _startAngle = std::fmod(_finalAngle, 360.0f);
  if (_finalSector >= 0 && _finalSector < static_cast<int>(Sectors.size()) && Sectors[_finalSector].RewardCallback) {
    Sectors[_finalSector].RewardCallback();
  }
  StartCoroutine(HideCoinsDelta());
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
  if (_isFreeTurnAvailable) return;
  const std::int64_t left = std::max<std::int64_t>(0, _nextFreeTurnTime - NowTicks());
  // Whole seconds, cut down: 3,725 s shows as 01:02:05, and less than one second left already
  // counts as ready.
  const std::int64_t seconds = left / kTicksPerSecond;
  _timerRemainingHours = static_cast<int>((seconds / 3600) % 24);
  _timerRemainingMinutes = static_cast<int>((seconds / 60) % 60);
  _timerRemainingSeconds = static_cast<int>(seconds % 60);
  if (_timerRemainingHours > 0 || _timerRemainingMinutes > 0 || _timerRemainingSeconds > 0) {
    Show(FreeTurnIndicator, false);
    Show(TimeToFreeTurnIndicator, true);
    const std::string text = TwoDigits(_timerRemainingHours, _timerRemainingMinutes, _timerRemainingSeconds);
    SetText(timeToFreeText, text);
    SetText(NextFreeTurnTimerText, text);
    return;
  }
  Show(FreeTurnIndicator, true);
  Show(TimeToFreeTurnIndicator, false);
  SetText(NextFreeTurnTimerText, "Ready!");
  _isFreeTurnAvailable = true;
}

// Called from Update each frame. A ready free turn comes first, then the paid button, then the
// free button greyed out. A pending request or a turning wheel disables whichever is shown, and
// the paid one also needs enough coins.
void FortuneWheelManager::ShowTurnButtons() {
  if (_isFreeTurnAvailable) {
    ShowFreeTurnButton();
    if (_isStarted || asked_) DisableFreeTurnButton();
    else EnableFreeTurnButton();
  } else if (IsPaidTurnEnabled) {
    ShowPaidTurnButton();
    if (!_isStarted && !asked_ && Coins() >= TurnCost) EnablePaidTurnButton();
    else DisablePaidTurnButton();
  } else {
    ShowFreeTurnButton();
    DisableFreeTurnButton();
  }
}

void FortuneWheelManager::ShowFreeTurnButton() {
  if (FreeTurnButton) FreeTurnButton->gameObject().SetActive(true);
  if (PaidTurnButton) PaidTurnButton->gameObject().SetActive(false);
}

void FortuneWheelManager::ShowPaidTurnButton() {
  if (PaidTurnButton) PaidTurnButton->gameObject().SetActive(true);
  if (FreeTurnButton) FreeTurnButton->gameObject().SetActive(false);
}

void FortuneWheelManager::EnableButton(const engine::Ref<engine::Button>& button) {
  if (!button) return;
  button->interactable = true;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = {1, 1, 1, 1};
}

void FortuneWheelManager::DisableButton(const engine::Ref<engine::Button>& button) {
  if (!button) return;
  button->interactable = false;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = {1, 1, 1, 0.5f};
}

void FortuneWheelManager::TurnWheelButtonClick() {
  if (_isStarted || asked_) return;
  if (_isFreeTurnAvailable) TurnWheelForFree();
  else if (IsPaidTurnEnabled && Coins() >= TurnCost) TurnWheelForCoins();
}

void FortuneWheelManager::TurnWheelForFree() { Spin(false); }
void FortuneWheelManager::TurnWheelForCoins() { Spin(true); }

// Tests the flags again although TurnWheelButtonClick did, because the two methods above can also
// be bound and called directly. Countdown and balance are not tested here: the service may refuse,
// and Answered handles that. asked_ stays set until the answer, so repeated presses send one
// request.
void FortuneWheelManager::Spin(bool paid) {
  if (_isStarted || asked_) return;
  asked_ = true;
  engine::Ref<FortuneWheelManager> self = this;
  PlayFabHttp::Instance().client().SpinWheel(paid, [self, paid](const platform::WheelAnswer& answer) {
    if (self) self->Answered(paid, answer);
  });
}

void FortuneWheelManager::Answered(bool paid, const platform::WheelAnswer& answer) {
  asked_ = false;
  if (!answer.ok) {
    engine::Log("Fortune wheel refused: " + answer.error);
    // After a refusal the countdown here may disagree with the service, so the waiting time is
    // fetched again.
    AskWaitingTime();
    return;
  }
  // The service has taken the fee and paid the sector; the wheel shows it happen.
  GameManager::Instance().myPlayerData.data[MyPlayerData::CoinsKey] = std::to_string(answer.coins);
  // The counter starts from what the service held before, so it ends on what it holds now.
  _currentCoinsAmount = static_cast<int>(answer.coins - answer.reward + (paid ? TurnCost : 0));
  if (!paid) AlignFreeTime(answer.secondsToFree);
  TurnWheel(!paid, answer.sector);
}

void FortuneWheelManager::TurnWheel(bool isFree, int sector) {
  engine::Log("turn wheel");
  _currentLerpRotationTime = 0;
  const int n = static_cast<int>(Sectors.size());
  // An empty wheel must leave before the division by n below, and a sector outside the list starts
  // no spin.
  if (n == 0 || sector < 0 || sector >= n) return;
  _finalSector = sector;
  // With 8 sectors a step is 45 degrees, so sector 2 stops at 135 plus the extra turns. The
  // division is in whole degrees.
  _finalAngle = static_cast<float>((360 / n) * (sector + 1)) + kExtraTurns;
  _isStarted = true;
  _previousCoinsAmount = _currentCoinsAmount;
  if (isFree) return;
  _currentCoinsAmount -= TurnCost;
  if (DeltaCoinsText) {
    DeltaCoinsText->text = "-" + std::to_string(TurnCost);
    DeltaCoinsText->gameObject().SetActive(true);
  }
  StartCoroutine(HideCoinsDelta());
  StartCoroutine(UpdateCoinsAmount());
}

// Changes the wheel's counter and not the player record, which Answered sets to the final balance
// before the wheel moves.
void FortuneWheelManager::RewardCoins(int amount) {
  _previousCoinsAmount = _currentCoinsAmount;
  _currentCoinsAmount += amount;
  if (DeltaCoinsText) {
    DeltaCoinsText->text = "+" + std::to_string(amount);
    DeltaCoinsText->gameObject().SetActive(true);
  }
  StartCoroutine(UpdateCoinsAmount());
}

// Removes the stored time alone; _nextFreeTurnTime keeps its value until SetNextFreeTime runs.
void FortuneWheelManager::ResetTimer() { engine::run().prefs().DeleteKey(LAST_FREE_TURN_TIME_NAME); }

engine::Routine FortuneWheelManager::HideCoinsDelta() {
  co_await engine::WaitSeconds(kDeltaSeconds);
  if (DeltaCoinsText) DeltaCoinsText->gameObject().SetActive(false);
}

engine::Routine FortuneWheelManager::UpdateCoinsAmount() {
  // Copied at the start, so a later change to the members does not bend a count in progress.
  const int from = _previousCoinsAmount, to = _currentCoinsAmount;
  for (float elapsed = 0; elapsed < kCountSeconds; elapsed += static_cast<float>(engine::run().clock().deltaTime)) {
    // The factor 2 brings the fraction to 1 after half a second: going from 1,000 to 900, the text
    // shows 950 at a quarter of a second.
    SetText(CurrentCoinsText, std::to_string(static_cast<int>(engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), 2 * elapsed))));
    co_await engine::NextFrame();
  }
  SetText(CurrentCoinsText, std::to_string(to));
}

}  // namespace ludomultiplayer
