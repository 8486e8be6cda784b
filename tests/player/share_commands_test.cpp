// `share` lines, `device gallery`, `expect share` and `expect no-share`, on a scene that hands a
// photo to the gallery and the share sheet as it opens.
#include <gtest/gtest.h>

#include "engine/core/run.hpp"
#include "engine/scene/scene.hpp"
#include "play.hpp"
#include "platform/sharing.hpp"

namespace {

// Both hand-overs happen while the scene is being built, so any device setting that should affect
// them has to come before boot in the script.
void BuildSharer(engine::Scene&) {
  // The three bytes stand in for a picture and show up as bytes=3. The answer arrives through the
  // callback, and the scripts run two frames before they look for its log line.
  platform::Gallery::SaveImageToGallery({1, 2, 3}, "CORVANE", "Image.png", [](platform::GallerySaveResult r) {
    engine::Log(std::string("saved ") + (r.success ? "True" : "False") + " " + r.permission);
  });
  // The values hold spaces and quotes on purpose, to exercise the quoting of the printed line.
  platform::ShareSheet::Share({"/tmp/shared img.png", "A subject", "Some \"text\"", "https://example.org/j"});
}

playtest::Result Play(const std::string& text) {
  player::Options options;
  auto build = std::make_shared<engine::BuildList>();
  build->Add(0, "Sharer", BuildSharer);
  options.build = build;
  return playtest::Play(text, options);
}

using playtest::Has;

// A check may name just some of the fields: the gallery one leaves out bytes. In the printed line,
// values with spaces are quoted and their inner quotes escaped, while Image.png stands bare.
TEST(PlayerShare, SharesArePrintedAndCheckedByKindAndFields) {
  auto r = Play(
      "boot\n"
      "frames 2\n"
      "expect log \"saved True Granted\"\n"
      "expect share gallery album=CORVANE file=Image.png\n"
      "expect share sheet subject=\"A subject\" link=https://example.org/j\n"
      "expect no-share send\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(r, "share  gallery album=CORVANE file=Image.png bytes=3")) << r.output;
  EXPECT_TRUE(Has(r, "share  sheet file=\"/tmp/shared img.png\" subject=\"A subject\" text=\"Some \\\"text\\\"\"")) << r.output;
}

// A denied gallery and a failing one both report no success; the permission tells them apart.
TEST(PlayerShare, DeviceGallerySetsTheAnswerAndFailedChecksSayWhatWasShared) {
  auto denied = Play("device gallery denied\nboot\nframes 2\nexpect log \"saved False Denied\"\n");
  EXPECT_EQ(denied.status, 0) << denied.output;
  auto fail = Play("device gallery fail\nboot\nframes 2\nexpect log \"saved False Granted\"\n");
  EXPECT_EQ(fail.status, 0) << fail.output;

  auto wrongField = Play("boot\nexpect share sheet subject=Other\n");
  EXPECT_EQ(wrongField.status, 1);
  EXPECT_TRUE(Has(wrongField, "no sheet share with those fields since boot")) << wrongField.output;
  auto shared = Play("boot\nexpect no-share sheet\n");
  EXPECT_EQ(shared.status, 1);
  EXPECT_TRUE(Has(shared, "the app handed a sheet share")) << shared.output;
  // An unknown answer is a malformed command, hence 2 and not 1.
  EXPECT_EQ(Play("device gallery maybe\n").status, 2);
}

}  // namespace
