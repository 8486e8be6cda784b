// The AR photo controls on a small scene: what a photo holds, which files stay on the device, and
// that nothing leaves it without a right answer at the parental gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "activities/photos/activity_take_screenshot.hpp"
#include "activities/photos/capture_screenshot.hpp"
#include "activities/photos/photo_scene_parts.hpp"
#include "activities/photos/take_screenshot.hpp"
#include "engine/render/display.hpp"
#include "engine/testing/test_run.hpp"
#include "platform/device.hpp"
#include "platform/sharing.hpp"
#include "shell/parent_lock.hpp"

namespace {

using ProofOfConcept::ActivityTakeScreenshot;
using ProofOfConcept::TakeScreenshot;

// Reduces the share records to their kinds in the order they were made, so that one equality
// checks both what was shared and in which sequence. It reads the whole list, so each case depends
// on Fresh having left no records from the case before.
std::vector<std::string> SharedKinds() {
  std::vector<std::string> kinds;
  for (const auto& record : platform::ShareRecords()) kinds.push_back(record.kind);
  return kinds;
}

// Compares whole paths from the root object, so a parent's path or a bare name does not count as a
// match.
bool Holds(const engine::ScreenCaptureRecord& shot, const std::string& path) {
  for (const auto& seen : shot.visible)
    if (seen == path) return true;
  return false;
}

class PhotoControls : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new run with only the scene's interface.
  void Fresh() {
    // The old run is destroyed before the new one is built. Assigning the result of make_unique
    // alone would construct the second run while the first still existed.
    platform::device() = {};
    t.reset();
    t = std::make_unique<engine::testing::TestRun>();
    // The root belongs to the run, so it has to be created again here. Controls and gates fetched
    // before a call to Fresh must not be used after it.
    interfaceRoot = &run().CreateObject("Interface");
  }
  void TearDown() override { platform::device() = {}; }

  template <class Control>
  Control& Add(std::string_view button, std::string method) {
    auto& control = ProofOfConcept::AddPhotoControl<Control>(*interfaceRoot, button, std::move(method));
    // One frame lets the new control start before the test calls into it.
    t->Frames(1);
    return control;
  }

  // Looked up at each call because Fresh replaces the run. The result is dereferenced unchecked,
  // so the scene must already contain a gate.
  ParentLock& Gate() { return *run().FindObjectOfType<ParentLock>(); }

  // The answer to the question the gate shows ("six + four = ").
  int RightAnswer() {
    auto& gate = Gate();
    std::istringstream words(gate.QuestionText->text);
    std::string a, op, b;
    // Reads three words split at the spaces and leaves the trailing "=" in the stream.
    words >> a >> op >> b;
    // A word's value is its index in the gate's own list plus one, and 0 if the list does not have
    // it. With "six" at index 5 and "four" at index 3, the question "six + four = " gives 6 + 4 =
    // 10.
    auto number = [&](const std::string& word) {
      for (std::size_t i = 0; i < gate.Numbers.size(); ++i)
        if (gate.Numbers[i] == word) return static_cast<int>(i) + 1;
      return 0;
    };
    return op == "+" ? number(a) + number(b) : number(a) - number(b);
  }
  void Answer(bool right) {
    const int answer = RightAnswer();
    // The wrong answer is the next number, wrapping at ten so that it still has a button: 4 gives
    // 5, and 10 gives 10 % 10 + 1 = 1. The right answer must itself lie between 1 and 10.
    const int pressed = right ? answer : (answer % 10) + 1;
    // The buttons count from zero and the answers from one, so answer 10 is the button at index 9.
    Gate().Buttons[static_cast<std::size_t>(pressed - 1)]->Press();
  }

  engine::Run& run() { return t->run(); }

  // Owns the run and with it every object in the scene; interfaceRoot below only points into it.
  std::unique_ptr<engine::testing::TestRun> t;
  engine::GameObject* interfaceRoot = nullptr;
};

TEST_F(PhotoControls, APhotoHoldsTheLogosAndNoneOfTheControlsWhichThenComeBack) {
  auto& control = Add<TakeScreenshot>("TakeButton", "Take");
  control.Take();
  // The capture is finished by frames, not inside Take, so nothing can be checked straight after
  // the call.
  t->Frames(2);
  const auto& shots = run().display().captures();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(Holds(shots[0], "TakeScreenshot/ScreenshotLogo"));
  EXPECT_FALSE(Holds(shots[0], "Interface/TakeButton"));
  // The interface was hidden for the picture alone: by now its alpha is back, the logo is off
  // again and the panel with the photo is up.
  EXPECT_EQ(control.UI->alpha, 1);
  EXPECT_FALSE(control.ScreenshotLogo[0]->activeSelf());
  EXPECT_TRUE(control.photoPanel->activeSelf());
  // The panel closes by itself, and 2.1 s is enough for that.
  t->Wait(2.1);
  EXPECT_FALSE(control.photoPanel->activeSelf());
  EXPECT_TRUE(std::filesystem::exists(t->dataFolder() / "Image.png"));
  EXPECT_EQ(control.path, (t->dataFolder() / "Image.png").string());
  // Take by itself stores the photo in the app's data folder and shares nothing, so no gate has to
  // be answered here.
  EXPECT_TRUE(SharedKinds().empty());
  EXPECT_TRUE(t->Logged("NO PERMISSION"));
}

// Every way a photo leaves the device, with a right and with a wrong answer at the gate.
TEST_F(PhotoControls, APhotoLeavesTheDeviceOnlyAfterARightAnswer) {
  struct Case {
    std::string control, method;
    bool right;
    // The expected kinds in order. It is empty for each wrong answer, where not even the gallery
    // may receive the photo.
    std::vector<std::string> shared;
  };
  const std::vector<Case> cases = {
      {"TakeScreenshot", "TakeKestovar", true, {"gallery", "sheet"}},
      {"TakeScreenshot", "TakeKestovar", false, {}},
      {"ActivityTakeScreenshot", "Take", true, {"sheet"}},
      {"ActivityTakeScreenshot", "Take", false, {}},
      {"TakeScreenshot", "ShareSS", true, {"send"}},
      {"TakeScreenshot", "ShareSS", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control + "." + c.method + (c.right ? " right" : " wrong"));
    // SetUp runs once per test, not per case, so each case needs its own run and device.
    Fresh();
    ProofOfConcept::PhotoControl* control = nullptr;
    if (c.control == "TakeScreenshot") control = &Add<TakeScreenshot>("Button", c.method);
    else control = &Add<ActivityTakeScreenshot>("Button", c.method);
    // ShareSS is called on a photo that is already there, so one is taken first and given its two
    // frames.
    if (c.method == "ShareSS") {
      static_cast<TakeScreenshot*>(control)->Take();
      t->Frames(2);
    }
    // Calling by the registered name lets one line serve both control types, and it fails if the
    // class does not register the method.
    ASSERT_TRUE(control->Class().FindMethod(c.method)->Call(*control, {}).ok);
    t->Frames(2);
    // Answer reads the question off the gate, so the case stops here if the gate is not up.
    ASSERT_TRUE(Gate().ParentLockObj->activeSelf());
    if (c.method != "ShareSS") {
      // The picture is written to the temporary folder while the gate still waits, so a wrong
      // answer holds back the sharing and not the capture.
      EXPECT_TRUE(std::filesystem::exists(run().folders().temporary / "shared img.png"));
    }
    Answer(c.right);
    // Leaves time for a late share to appear; without the wait, the empty lists of the wrong
    // answers would prove little.
    t->Wait(2.5);
    EXPECT_EQ(SharedKinds(), c.shared);
    EXPECT_FALSE(Gate().ParentLockObj->activeSelf());
  }
}

TEST_F(PhotoControls, TheGalleryAnswerIsLoggedAndTheSheetCarriesTheSharePayload) {
  auto& control = Add<TakeScreenshot>("Button", "TakeKestovar");
  control.TakeKestovar();
  t->Frames(2);
  Answer(true);
  t->Frames(2);
  EXPECT_TRUE(t->Logged("Media save result: True /storage/emulated/0/Pictures/CORVANE/Image.png"));
  EXPECT_TRUE(t->Logged("Permission result: Granted"));
  const auto& sheet = platform::ShareRecords().back();
  // Stops before the next line reads a field by position, which has its meaning only in a sheet
  // record.
  ASSERT_EQ(sheet.kind, "sheet");
  EXPECT_EQ(sheet.fields[1].second, "Check out cool AR charcters in the Jubble app");
}

TEST_F(PhotoControls, TheCaptureRestoresTheInterfaceOnceTheFileExistsOrAfterTwoSeconds) {
  auto& capture = run().CreateObject("Capture").AddComponent<CaptureScreenshot>();
  auto& group = interfaceRoot->AddComponent<engine::CanvasGroup>();
  auto& logo = run().CreateObject("Logo");
  logo.SetActive(false);
  // The groups in cgUIs are hidden during the capture and the objects in showNow are shown only
  // for it, so the test starts them in opposite states.
  capture.cgUIs = {group};
  capture.showNow = {logo};
  t->Frames(1);

  capture.ShareScreenshotWithText("unused");
  // No frame has run yet: hiding the interface and showing the logo happen inside the call itself.
  EXPECT_EQ(group.alpha, 0);
  EXPECT_TRUE(logo.activeSelf());
  // A few frames are enough once the file exists, so this restore does not come from the
  // two-second limit.
  t->Frames(5);
  EXPECT_TRUE(std::filesystem::exists(t->dataFolder() / "screenshot.png"));
  EXPECT_EQ(group.alpha, 1);
  EXPECT_FALSE(logo.activeSelf());

  // A name the engine refuses never lands: the interface comes back after two seconds.
  capture.ScreenshotName = "../outside.png";
  capture.ShareScreenshotWithText("unused");
  // The two waits lie on either side of the limit: at 1.5 s the interface is still hidden, and at
  // 1.5 + 0.7 = 2.2 s it is back.
  t->Wait(1.5);
  EXPECT_EQ(group.alpha, 0);
  t->Wait(0.7);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_TRUE(t->Logged("The screen capture ../outside.png did not arrive; the interface is back"));
}

}  // namespace
