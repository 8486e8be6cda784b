// The zone menus' tracking senders, pressed by name as the zone scenes' buttons do, through the
// whole app with its stand-in backend receiving the events and duration records.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app_run.hpp"
#include "shell/data_tracking.hpp"
#include "shell/send_tracking_data.hpp"
#include "shell/stage_manager.hpp"

namespace {

std::string Field(const engine::FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form)
    if (key == name) return value;
  return "<missing " + name + ">";
}

// One kind of action: the click that starts it and the end that reports its duration. Item and
// colouring clicks take the item number; the others always report activity 1.
struct Pair {
  std::string click;
  bool takesIndex;
  int clickEid;
  std::string end;
  int endEid;
};

const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = {
      {"SendDinoClick", true, 81, "SendEndDuration", 83},
      {"SendDinoGameClick", false, 84, "SendDinoGameEnd", 85},
      {"SendVideoClick", false, 86, "SendVideoEnd", 87},
      {"SendColoringClicked", true, 88, "SendColoringEndDuration", 89},
      {"SendQuizClicked", false, 90, "SendQuizEndDuration", 91},
      {"SendDinoTYSClicked", false, 92, "SendDinoTYSEndDuration", 93},
      {"SendUniClick", true, 94, "SendUniEndDuration", 96},
      {"SendUniGameClick", false, 97, "SendUniGameEnd", 98},
      {"SendUniVideoClick", false, 99, "SendUniVideoEnd", 100},
      {"SendUniColoringClicked", true, 101, "SendUniColoringEndDuration", 102},
      {"SendUniQuizClicked", false, 103, "SendUniQuizEndDuration", 104},
      {"SendCommunityClick", true, 105, "SendCommunityEndDuration", 107},
      {"SendCommunityGameClick", false, 108, "SendCommunityGameEnd", 109},
      {"SendCommunityVideoClick", false, 110, "SendCommunityVideoEnd", 111},
      {"SendCommunityColoringClicked", true, 112, "SendCommunityColoringEndDuration", 113},
      {"SendCommunityQuizClicked", false, 114, "SendCommunityQuizEndDuration", 115},
      {"SendAirClick", true, 118, "SendAirEndDuration", 120},
      {"SendAirGameClick", false, 121, "SendAirGameEnd", 122},
      {"SendAirVideoClick", false, 123, "SendAirVideoEnd", 123},  // the end repeats the click's id
      {"SendAirColoringClicked", true, 124, "SendAirColoringEndDuration", 125},
      {"SendAirQuizClicked", false, 127, "SendAirQuizEndDuration", 128},
      {"SendWaterClick", true, 131, "SendWaterEndDuration", 133},
      {"SendWaterGameClick", false, 134, "SendWaterGameEnd", 135},
      {"SendWaterVideoClick", false, 136, "SendWaterVideoEnd", 137},
      {"SendWaterColoringClicked", true, 138, "SendWaterColoringEndDuration", 139},
      {"SendWaterQuizClicked", false, 140, "SendWaterQuizEndDuration", 141},
      {"SendLandClick", true, 144, "SendLandEndDuration", 146},
      {"SendLandGameClick", false, 147, "SendLandGameEnd", 148},
      {"SendLandVideoClick", false, 149, "SendLandVideoEnd", 150},
      {"SendLandColoringClicked", true, 151, "SendLandColoringEndDuration", 152},
      {"SendLandQuizClicked", false, 153, "SendLandQuizEndDuration", 154},
  };
  return pairs;
}

const std::vector<std::string> kClickDownloads = {"SendDinoClickDownload",  "SendUniClickDownload",
                                                  "SendCommunityClickDownload", "SendAirClickDownload",
                                                  "SendWaterClickDownload", "SendLandClickDownload"};

class SendTrackingDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Wait(4);  // past the first scene, which would take the sender with it
    ASSERT_EQ(app.t->activeSceneName(), "Menu");
    sender = &app->CreateObject("SendTrackingData").AddComponent<SendTrackingData>();
  }

  void Press(const std::string& operation, std::vector<std::string> args = {}) {
    const auto* binding = sender->Class().FindMethod(operation);
    ASSERT_NE(binding, nullptr) << operation << " is not bound";
    const auto result = binding->Call(*sender, std::move(args));
    ASSERT_TRUE(result.ok) << operation << ": " << result.error;
  }

  int StageNo() { return (*StageManager::instance)->stageNo; }

  // The one record of `endpoint` sent since `before` records had been sent.
  engine::FormFields OnlyNew(const std::string& endpoint, std::size_t before) {
    const auto sent = app.Sent(endpoint);
    EXPECT_EQ(sent.size(), before + 1) << endpoint;
    return sent.empty() ? engine::FormFields{} : sent.back();
  }

  AppRun app;
  SendTrackingData* sender = nullptr;
};

TEST_F(SendTrackingDataTest, EveryOperationIsBoundByItsName) {
  std::set<std::string> expected = {"SetIndexNumber", "SetEventNumber"};
  for (const auto& p : Pairs()) expected.insert({p.click, p.end});
  expected.insert(kClickDownloads.begin(), kClickDownloads.end());
  std::set<std::string> bound;
  for (const auto& m : sender->Class().methods) EXPECT_TRUE(bound.insert(m.name).second) << "twice: " << m.name;
  EXPECT_EQ(bound, expected);
  EXPECT_EQ(sender->Class().name, "SendTrackingData");
}

TEST_F(SendTrackingDataTest, EachClickSendsItsEventAndStartsTheTimingItsEndReports) {
  constexpr int kOtherItem = 42, kIndex = 7;
  for (const auto& p : Pairs()) {
    SCOPED_TRACE(p.click + " / " + p.end);
    Press("SetIndexNumber", {std::to_string(kOtherItem)});
    const auto events = app.Sent("capture_events").size();
    const auto durations = app.Sent("duration_events").size();

    if (p.takesIndex) Press(p.click, {std::to_string(kIndex)});
    else Press(p.click);
    const int aid = p.takesIndex ? kIndex : 1;
    EXPECT_EQ(StageNo(), p.takesIndex ? kIndex : kOtherItem);
    app.Wait(2);
    const auto event = OnlyNew("capture_events", events);
    EXPECT_EQ(Field(event, "aid"), std::to_string(aid));
    EXPECT_EQ(Field(event, "eid"), std::to_string(p.clickEid));
    EXPECT_TRUE(app.Sent("duration_events").size() == durations) << "a click sends no duration";

    Press(p.end);
    app.Wait(0.1);
    const auto record = OnlyNew("duration_events", durations);
    EXPECT_EQ(Field(record, "aid"), std::to_string(aid));
    EXPECT_EQ(Field(record, "eid"), std::to_string(p.endEid));
    EXPECT_EQ(Field(record, "dur"), "2") << "from the click's start to the end";
    EXPECT_EQ(app.Sent("capture_events").size(), events + 1) << "an end sends no event";
  }
}

TEST_F(SendTrackingDataTest, ItemEndsReportTheCurrentItemWhoeverSetIt) {
  Press("SendUniClick", {"3"});
  EXPECT_EQ(StageNo(), 3);
  app.Wait(1);
  const auto durations = app.Sent("duration_events").size();
  Press("SendUniEndDuration");
  app.Wait(0.1);
  auto record = OnlyNew("duration_events", durations);
  EXPECT_EQ(Field(record, "aid"), "3");
  EXPECT_EQ(Field(record, "eid"), "96");

  Press("SetIndexNumber", {"9"});
  Press("SendAirColoringEndDuration");
  app.Wait(0.1);
  record = OnlyNew("duration_events", durations + 1);
  EXPECT_EQ(Field(record, "aid"), "9");
  EXPECT_EQ(Field(record, "eid"), "125");
}

TEST_F(SendTrackingDataTest, DownloadClicksSendTheCurrentItemWithTheSceneSetEventId) {
  // Before the scene sets an event id the clicks send 0.
  auto events = app.Sent("capture_events").size();
  Press("SendLandClickDownload");
  app.Wait(0.1);
  auto event = OnlyNew("capture_events", events);
  EXPECT_EQ(Field(event, "aid"), "0");
  EXPECT_EQ(Field(event, "eid"), "0");

  Press("SetEventNumber", {"55"});
  for (const auto& name : kClickDownloads) {
    SCOPED_TRACE(name);
    Press("SetIndexNumber", {"4"});
    events = app.Sent("capture_events").size();
    const auto durations = app.Sent("duration_events").size();
    Press(name);
    app.Wait(3);
    event = OnlyNew("capture_events", events);
    EXPECT_EQ(Field(event, "aid"), "4");
    EXPECT_EQ(Field(event, "eid"), "55");
    Press("SendDinoGameEnd");  // any end reports the span since the last start
    app.Wait(0.1);
    EXPECT_EQ(Field(OnlyNew("duration_events", durations), "dur"), "3");
  }
}

}  // namespace
