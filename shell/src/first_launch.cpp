/*
 * Shows the welcome note unless the stage manager says it was already shown, and finds out whether
 * the device can run AR. The check waits for LogARAvailability and then stores 1 or 2 under
 * "ARSupportCheck", which BundleTest reads to choose between the AR and non-AR stage folders.
 */
#include "shell/first_launch.hpp"

#include <string>

#include "engine/core/run.hpp"
#include "platform/ar.hpp"
#include "shell/stage_manager.hpp"

namespace {

constexpr int kARSupported = 1;
constexpr int kARNotSupported = 2;

bool StillUndetermined(platform::ARSessionState state) {
  return state == platform::ARSessionState::None || state == platform::ARSessionState::CheckingAvailability;
}

}  // namespace

void FirstLaunch::Start() {
  // Without a holder the run cannot know the note was shown, so it counts as not shown.
  auto* holder = StageManager::instance->Get();
  if (!holder || !holder->firstLaunch) ShowIntro();
  StartCoroutine(CheckARCoreCo());
}

void FirstLaunch::ShowIntro() {
  if (welcomeNote) welcomeNote->SetActive(true);
  engine::prefs().SetInt("firstLaunch", 1);
  if (auto* holder = StageManager::instance->Get()) holder->firstLaunch = true;
}

void FirstLaunch::CheckARCore() { StartCoroutine(CheckARCoreCo()); }

engine::Task<platform::ARSessionState> LogARAvailability() {
  using platform::ARSession;
  using platform::ARSessionState;
  // The availability check is awaited only while the state is open, and the state is read again
  // below because the check may have settled it.
  if (StillUndetermined(ARSession::state())) co_await ARSession::CheckAvailability();

  const ARSessionState state = ARSession::state();
  const std::string name(platform::StateName(state));
  if (state == ARSessionState::Ready) engine::Log("Supported" + name);
  else if (state == ARSessionState::Unsupported) engine::Log("Not Supported" + name);
  else engine::Log(" Not Supported" + name);
  co_return state;
}

engine::Routine FirstLaunch::CheckARCoreCo() {
  const auto state = co_await LogARAvailability();
  // Any state but Ready counts as not supported, even one that is still undetermined.
  engine::prefs().SetInt("ARSupportCheck", state == platform::ARSessionState::Ready ? kARSupported : kARNotSupported);
}
