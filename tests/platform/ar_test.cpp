/*
 * Checks the availability state that the app reads through ARSession against the answer configured
 * in the shared device profile. A small script samples the state before and after it awaits a
 * check, and the tests compare those samples with the configured answer. Time moves only as the
 * test's run is advanced, so each test starts a check, waits past its duration and then reads the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"
#include "platform/ar.hpp"
#include "platform/device.hpp"

using platform::ARSession;
using platform::ARSessionState;

namespace {

class Prober : public engine::Script<Prober> {
 public:
  static void Describe(engine::ClassBuilder<Prober>& c) { c.Name("Prober"); }
  std::vector<ARSessionState> seen;
  // Runs up to the await as soon as it is started, so the first sample shows the state before the
  // check and the second the state after it. With the answer Ready, seen ends as None, Ready.
  engine::Routine Probe() {
    seen.push_back(ARSession::state());
    co_await ARSession::CheckAvailability();
    seen.push_back(ARSession::state());
  }
};

TEST(ArStandIn, StartsUndeterminedEachRunAndAnAwaitedCheckFindsTheDeviceAnswer) {
  for (auto answer : {ARSessionState::Ready, ARSessionState::Unsupported, ARSessionState::NeedsInstall,
                      ARSessionState::None}) {
    SCOPED_TRACE(platform::StateName(answer));
    platform::device() = {};
    platform::device().arAnswer = answer;
    engine::testing::TestRun t;
    auto& prober = t->CreateObject("p").AddComponent<Prober>();
    prober.StartCoroutine(prober.Probe());
    EXPECT_EQ(ARSession::state(), ARSessionState::CheckingAvailability);
    // The small margin carries the run past the end of the check, so the coroutine has resumed and
    // taken its second sample.
    t.Wait(platform::device().arCheckSeconds + 0.05);
    EXPECT_EQ(prober.seen, (std::vector<ARSessionState>{ARSessionState::None, answer}));
    t.Restart();
    EXPECT_EQ(ARSession::state(), ARSessionState::None);
  }
  platform::device() = {};
}

TEST(ArStandIn, AChangedDeviceAnswerIsFoundByTheNextCheckOfTheSameRun) {
  platform::device() = {};
  engine::testing::TestRun t;
  auto& prober = t->CreateObject("p").AddComponent<Prober>();
  prober.StartCoroutine(prober.Probe());
  t.Wait(platform::device().arCheckSeconds + 0.05);
  ASSERT_EQ(ARSession::state(), ARSessionState::Ready);
  platform::device().arAnswer = ARSessionState::Unsupported;
  // Changing the answer drops a finished result: Ready falls back to None, and Unsupported shows
  // only after another check.
  EXPECT_EQ(ARSession::state(), ARSessionState::None) << "the framework no longer knows";
  prober.StartCoroutine(prober.Probe());
  t.Wait(platform::device().arCheckSeconds + 0.05);
  EXPECT_EQ(prober.seen.back(), ARSessionState::Unsupported);
  platform::device() = {};
}

TEST(ArStandIn, ASecondCheckJoinsTheOneRunning) {
  engine::testing::TestRun t;
  auto first = ARSession::CheckAvailability();
  auto second = ARSession::CheckAvailability();
  EXPECT_EQ(first, second);
  EXPECT_EQ(platform::StateName(ARSessionState::SessionTracking), "SessionTracking");
}

}  // namespace
