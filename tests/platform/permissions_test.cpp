/*
 * Checks that permission requests are answered from the device profile, on a frame after the call
 * and not inside it. Each test sets up the profile, makes requests in a run, steps frames and then
 * reads the answers, the granted state or the list of requests. The list belongs to one run, while
 * a grant carries over into the next. The profile is global, so the fixture resets it around each
 * test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "platform/permissions.hpp"

using platform::Permission;

namespace {

const std::string kCamera = "android.permission.CAMERA";
const std::string kMicrophone = "android.permission.RECORD_AUDIO";

class Permissions : public ::testing::Test {
 protected:
  void SetUp() override { platform::device() = {}; }
  void TearDown() override { platform::device() = {}; }
};

TEST_F(Permissions, TheAnswerComesOnALaterFrameAsTheDeviceProfileSays) {
  struct Case {
    std::string name;
    std::optional<bool> profile;  // nullopt: the profile does not mention it
    bool granted;
  };
  const std::vector<Case> cases = {{"granted", true, true}, {"denied", false, false}, {"missing", std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::device() = {};
    // Written only when the case has a value, because indexing the map would create an entry and
    // the "missing" case needs there to be none. A missing entry is answered like a denial.
    if (c.profile) platform::device().permissions[kCamera] = *c.profile;
    engine::testing::TestRun t;
    std::vector<bool> answers;
    Permission::RequestUserPermission(kCamera, [&](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty());
    t.Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{c.granted});
    EXPECT_EQ(Permission::HasUserAuthorizedPermission(kCamera), c.granted);
    // Further frames must not repeat the answer: it comes once per request.
    t.Frames(3);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(Permissions, RequestsAreListedPerRunInOrder) {
  engine::testing::TestRun t;
  Permission::RequestUserPermission(kCamera);
  Permission::RequestUserPermission(kMicrophone);
  Permission::RequestUserPermission(kCamera);
  t.Frames(1);
  // A repeated request is listed again, so three calls give three entries although only two
  // permissions are involved.
  EXPECT_EQ(Permission::Requests(), (std::vector<std::string>{kCamera, kMicrophone, kCamera}));
  t.Restart();
  EXPECT_TRUE(Permission::Requests().empty());
}

TEST_F(Permissions, AGrantStaysForTheRunAndTheInstall) {
  platform::device().permissions[kCamera] = true;
  engine::testing::TestRun t;
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kMicrophone));
  Permission::RequestUserPermission(kCamera);
  t.Frames(1);
  // The user changes their mind in the profile: what was granted in this run stays granted.
  platform::device().permissions[kCamera] = false;
  // The grant given in this run wins over the profile, which now says false.
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kCamera));
  std::optional<bool> again;
  // Asking again is answered with true from the standing grant, and afterwards the profile entry
  // reads true again as well.
  Permission::RequestUserPermission(kCamera, [&](bool granted) { again = granted; });
  t.Frames(1);
  EXPECT_EQ(again, true);
  EXPECT_TRUE(platform::device().permissions[kCamera]);

  // The camera grant is still there in the next run, while the microphone, which was never
  // requested, stays refused.
  t.Restart();
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kCamera));
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kMicrophone));
}

TEST_F(Permissions, AnAnswerThatThrowsIsLoggedAndTheOthersStillArrive) {
  platform::device().permissions[kMicrophone] = true;
  engine::testing::TestRun t;
  // This request is queued first, so its exception comes before the microphone's turn. It must end
  // up in the log, with the permission's name and the exception's text, and not stop the second
  // answer in the same frame.
  Permission::RequestUserPermission(kCamera, [](bool) { throw std::runtime_error("camera view gone"); });
  std::optional<bool> microphone;
  Permission::RequestUserPermission(kMicrophone, [&](bool granted) { microphone = granted; });
  t.Frames(1);
  EXPECT_EQ(microphone, true);
  EXPECT_TRUE(t.Logged("The answer to the permission request android.permission.CAMERA failed: camera view gone"));
}

TEST_F(Permissions, AnAnswerMayAskAgainOrStartOtherServices) {
  platform::device().permissions[kCamera] = true;
  engine::testing::TestRun t;
  std::vector<std::string> seen;
  // The answer makes a new request and adds a hook while the frame is still handing out answers.
  // The new hook already runs in that frame, but the new request waits for the next one. The
  // microphone is then refused, as the profile has no entry for it.
  Permission::RequestUserPermission(kCamera, [&](bool) {
    seen.push_back("camera");
    Permission::RequestUserPermission(kMicrophone, [&](bool granted) { seen.push_back(granted ? "mic yes" : "mic no"); });
    // A frame hook added while the hooks run (as a first download would) must not break the loop.
    t->AddFrameHook([&] { seen.push_back("hook"); });
  });
  t.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"camera", "hook"}));
  t.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"camera", "hook", "mic no", "hook"}));
}

}  // namespace
