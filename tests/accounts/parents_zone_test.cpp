// The parents' zone of the main menu as it fills its report panels from the backend's replies: the
// total and duration texts, which rows show, where bad input ends the fill, and what a missing
// panel or user manager leaves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/parent_zone.hpp"
#include "accounts/parent_zone_handler.hpp"
#include "app_run.hpp"
#include "identity/user_manager.hpp"

namespace {

using nlohmann::json;

// A vehicle report in which no item was opened, changed by the test.
json VehicleReport(int total = 0) {
  // The total travels as text like the other numbers of the report, so a test can replace it with
  // a value such as "12a" that does not parse.
  json detail = {{"total_time_spent", std::to_string(total)}, {"name", "Asha"}, {"registration_date", "2026-12-01"}};
  // A first opening of "0" hides a row, so all rows stay hidden until Opened overwrites the three
  // keys of an item.
  for (const auto& item : kVehicleItems) {
    const std::string key(item.key);
    detail[key + "_first_open_date"] = "0";
    detail[key + "_no_of_times"] = "0";
    detail[key + "_sum_of_duration"] = "0";
  }
  return {{"response_type", "Success"}, {"ResponseDetail", detail}};
}

// An item opened `times` times for `seconds` in all.
void Opened(json& report, const std::string& key, std::string date, std::string times, std::string seconds) {
  // The key is the backend's name for the item, which can differ from the name of its row:
  // "battle" here fills the row "battleTank".
  report["ResponseDetail"][key + "_first_open_date"] = std::move(date);
  report["ResponseDetail"][key + "_no_of_times"] = std::move(times);
  report["ResponseDetail"][key + "_sum_of_duration"] = std::move(seconds);
}

// Runs the app up to the main menu and works on the live panel there. Most tests go through Fetch,
// then read the texts and the active state of the rows.
class ParentsZone : public ::testing::Test {
 protected:
  void SetUp() override {
    // Steps one frame at a time until the menu is up, for at most 600 frames, so a start that
    // never gets there fails at the assertion below instead of hanging the run.
    for (int frame = 0; frame < 600 && app.t->activeSceneName() != "Menu"; ++frame) app.t->Frames(1);
    ASSERT_EQ(app.t->activeSceneName(), "Menu");
    app.Wait(0.5);
    ASSERT_NE(Vehicles(), nullptr);
    (*UserManager::instance)->SetID("7");
  }
  ParentZone* Vehicles() { return ParentZone::ins->Get(); }
  // The vehicle report fetched afresh, answered with `body`.
  void Fetch(long status, const std::string& body) {
    // The answer has to be set before LoadData sends its request. The wait gives the reply time to
    // arrive and fill the panel, so callers can check the result straight away.
    app.Answer(status, body);
    Vehicles()->LoadData();
    app.Wait(0.2);
  }
  void Fetch(const json& report) { Fetch(200, report.dump()); }
  engine::GameObject& Row(const std::string& name) { return *Vehicles()->items.at(Index(name)).row; }
  ReportPanel::ItemRow& Cells(const std::string& name) { return Vehicles()->items.at(Index(name)); }
  // Gives the position of a row in kVehicleItems, which the panel's own item list is expected to
  // match. An unknown name gives the size of the table, so at() throws for a list of that length
  // instead of handing out another row.
  static std::size_t Index(const std::string& row) {
    for (std::size_t i = 0; i < kVehicleItems.size(); ++i)
      if (kVehicleItems[i].row == row) return i;
    return kVehicleItems.size();
  }
  std::string TimeSpend() { return Vehicles()->timeSpend->text; }

  AppRun app;
};

TEST_F(ParentsZone, TotalTimeReadsInItsTwoLargestUnits) {
  // Most cases sit at the edges where the unit changes: 59 and 60 seconds, 3599 and 3600, 86399
  // and 86400. In 190800 seconds two days take 172800, and the 18000 left are 5 hours. A zero in
  // the smaller unit is still written, and what is left below it is dropped.
  const std::map<int, std::string> cases = {
      {86399, "23 Hrs 59 Mins"}, {86400, "1 Days 0 Hrs"}, {3600, "1 Hrs 0 Mins"}, {3599, "59 Mins 59 Sec"},
      {60, "1 Mins 0 Sec"},      {59, "59 Sec"},          {0, "0 Sec"},         {190800, "2 Days 5 Hrs"},
      {725, "12 Mins 5 Sec"},    {45, "45 Sec"},
  };
  for (const auto& [seconds, text] : cases) {
    Fetch(VehicleReport(seconds));
    EXPECT_EQ(TimeSpend(), text) << seconds;
  }
}

// The whole duration in minutes, rounded down: an hour and more is not cut off.
TEST_F(ParentsZone, DurationCellShowsTheWholeDurationInMinutes) {
  // 3725 seconds are 62 full minutes with 5 seconds left over, so the cell must read 62 and not
  // the 2 that would remain after taking out an hour.
  const std::map<std::string, std::string> cases = {{"59", "0 Mins"}, {"125", "2 Mins"}, {"3725", "62 Mins"}};
  for (const auto& [seconds, text] : cases) {
    json report = VehicleReport();
    Opened(report, "battle", "2026-12-27 10:00:00", "3", seconds);
    Fetch(report);
    EXPECT_EQ(Cells("battleTank").sumOfDuration->text, text) << seconds;
  }
  // The date and the count are shown as the text that came in, without conversion.
  EXPECT_EQ(Cells("battleTank").firstOpenDate->text, "2026-12-27 10:00:00");
  EXPECT_EQ(Cells("battleTank").noOfTimes->text, "3");
}

// Only the exact text "0" means never opened.
TEST_F(ParentsZone, ARowShowsUnlessItsFirstOpeningIsTheTextZero) {
  // The count of 4 and the 600 seconds are the same in each case, so the date alone decides. Even
  // an empty date shows the row.
  const struct {
    const char* date;
    bool shown;
  } cases[] = {{"0", false}, {"00", true}, {"", true}, {"2026-12-27", true}};
  for (const auto& c : cases) {
    json report = VehicleReport();
    Opened(report, "uav", c.date, "4", "600");
    Fetch(report);
    EXPECT_EQ(Row("UAV").activeSelf(), c.shown) << '"' << c.date << '"';
  }
}

// A missing key or a number that is not one ends the fill there: the rows before it are filled,
// the rows from it on keep what they showed.
TEST_F(ParentsZone, BadInputMidListEndsTheFillThere) {
  // All rows first get the date "old", the count 1 and 60 seconds, so a row that a later fill did
  // not reach can be told from one that it did.
  json before = VehicleReport(100);
  for (const auto& item : kVehicleItems) Opened(before, std::string(item.key), "old", "1", "60");
  Fetch(before);

  const struct {
    const char* name;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"missing key", [](json& r) { r["ResponseDetail"].erase("humvee_no_of_times"); }},
      {"missing date", [](json& r) { r["ResponseDetail"].erase("humvee_first_open_date"); }},
      {"12a", [](json& r) { r["ResponseDetail"]["humvee_sum_of_duration"] = "12a"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the old values back, since the case before left the rows ahead of humvee at "new".
    Fetch(before);
    json report = VehicleReport(200);
    for (const auto& item : kVehicleItems) Opened(report, std::string(item.key), "new", "2", "120");
    c.spoil(report);
    Fetch(report);
    // The total is written ahead of the rows, so its 200 seconds show although the fill ends
    // later.
    EXPECT_EQ(TimeSpend(), "3 Mins 20 Sec");
    EXPECT_EQ(Cells("helicoptor").firstOpenDate->text, "new");
    EXPECT_EQ(Cells("helicoptor").sumOfDuration->text, "2 Mins");
    // In the "12a" case the date and count of humvee are good and only the duration is not, yet
    // both keep their old text: a row is written only after all its values have been read.
    for (const char* kept : {"humvee", "policeman", "policecar"}) {
      EXPECT_EQ(Cells(kept).firstOpenDate->text, "old") << kept;
      EXPECT_EQ(Cells(kept).noOfTimes->text, "1") << kept;
    }
  }
}

TEST_F(ParentsZone, ATotalThatIsNoNumberFillsNothingAfterIt) {
  json report = VehicleReport();
  // The loading sign is already down when the total is read, while the name and the rows come
  // after it. One bad total therefore leaves both of them untouched.
  report["ResponseDetail"]["total_time_spent"] = "12a";
  Opened(report, "fighter", "2026-12-27", "1", "60");
  Vehicles()->username->text = "before";
  Fetch(report);
  EXPECT_FALSE(Vehicles()->loading->activeSelf());
  EXPECT_EQ(Vehicles()->username->text, "before");
  EXPECT_FALSE(Row("fighterJet").activeSelf());
}

TEST_F(ParentsZone, AFailedReportLeavesLoadingUpAndTheCellsAsTheyWere) {
  // A good report comes first so that there is something to keep: a total of 59 seconds, and 300
  // seconds for the doctor, shown as 5 Mins.
  json good = VehicleReport(59);
  Opened(good, "doctor", "2026-12-27", "5", "300");
  Fetch(good);
  for (const auto& [status, body] : std::map<long, std::string>{
           {500, ""}, {200, "not json"}, {201, R"({"response_type":"Error","ResponseDetail":"Kindly register first"})"}}) {
    SCOPED_TRACE(body);
    Fetch(status, body);
    EXPECT_TRUE(Vehicles()->loading->activeSelf());
    EXPECT_EQ(TimeSpend(), "59 Sec");
    EXPECT_EQ(Cells("doctor").sumOfDuration->text, "5 Mins");
  }
  // The lower-case word counts as success too. The reply also shows that the panel recovers from
  // the failures before it: the loading sign goes and the total changes.
  json lowerCase = VehicleReport(61);
  lowerCase["response_type"] = "success";
  Fetch(lowerCase);
  EXPECT_FALSE(Vehicles()->loading->activeSelf());
  EXPECT_EQ(TimeSpend(), "1 Mins 1 Sec");
}

TEST_F(ParentsZone, OnlyTheVehicleReportKeepsTheChildsName) {
  Fetch(VehicleReport());
  EXPECT_EQ(app->prefs().GetString("Username"), "Asha");
  // A different stored name makes a write visible: if the animal report stored its name as well,
  // this one would be replaced.
  app->prefs().SetString("Username", "Ravi");
  json animals = {{"response_type", "Success"},
                  {"ResponseDetail", {{"total_time_spent", "0"}, {"name", "Asha"}, {"registration_date", ""}}}};
  app.Answer(200, animals.dump());
  ParentZoneAnimals::ins->Get()->LoadData();
  app.Wait(0.2);
  EXPECT_EQ(Vehicles()->username->text, "Asha");
  EXPECT_EQ(app->prefs().GetString("Username"), "Ravi");
}

// At start the vehicle section is open: tapping it closes it without a request, tapping it again
// asks for the report afresh.
TEST_F(ParentsZone, TheOpenSectionClosesWithoutARequestAndReopensWithOne) {
  auto* handler = app->FindObjectOfType<ParentZoneHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(handler->disableVeh);
  // Two requests for this report have gone out by now, so the checks below compare against this
  // count and not against zero.
  const auto sent = app.Sent("get_parents_section_data_vehicle.php").size();
  EXPECT_EQ(sent, 2u);
  handler->Vehicle();
  app.Wait(0.2);
  EXPECT_FALSE(handler->disableVeh);
  EXPECT_EQ(app.Sent("get_parents_section_data_vehicle.php").size(), sent);
  handler->Vehicle();
  app.Wait(0.2);
  EXPECT_TRUE(handler->disableVeh);
  EXPECT_EQ(app.Sent("get_parents_section_data_vehicle.php").size(), sent + 1);
}

TEST_F(ParentsZone, TheChosenTabIsOpaqueAndTheOthersFaded) {
  auto* handler = app->FindObjectOfType<ParentZoneHandler>();
  ASSERT_NE(handler, nullptr);
  const auto alphas = [&] {
    std::vector<int> found;
    for (const auto& tab : {handler->summaryBtn, handler->progressBtn, handler->skillsBtn, handler->informationBtn}) {
      // The expected colour borrows the tab's own alpha, so this compares red, green and blue
      // only. The alpha goes into the returned list, in the order summary, progress, skills,
      // information.
      EXPECT_EQ(engine::ToColor32(tab->color), (engine::Color32{255, 225, 255, engine::ToColor32(tab->color).a}));
      found.push_back(engine::ToColor32(tab->color).a);
    }
    return found;
  };
  EXPECT_EQ(alphas(), (std::vector<int>{255, 120, 120, 120}));
  handler->SkillsTab();
  EXPECT_EQ(alphas(), (std::vector<int>{120, 120, 255, 120}));
  EXPECT_TRUE(handler->skills->activeSelf());
  // The link object of a tab switches together with its page: link3 goes with the skills, link1
  // with the summary.
  EXPECT_TRUE(handler->link3->activeSelf());
  EXPECT_FALSE(handler->summary->activeSelf());
  EXPECT_FALSE(handler->link1->activeSelf());
}

TEST_F(ParentsZone, WithoutItsPanelASectionOpensWithAWarningAndNoRequest) {
  app->Destroy(*ParentZoneAnimals::ins->Get());
  app.Wait(0.1);
  const auto sent = app.Sent("get_parents_section_data_animal.php").size();
  auto* handler = app->FindObjectOfType<ParentZoneHandler>();
  ASSERT_NE(handler, nullptr);
  handler->Animals();
  app.Wait(0.2);
  EXPECT_TRUE(handler->disableAni);
  // Opening one section closes the one that was open, and this holds even when the panel of the
  // new section is gone.
  EXPECT_FALSE(handler->disableVeh);
  EXPECT_EQ(app.Sent("get_parents_section_data_animal.php").size(), sent);
  EXPECT_TRUE(app.Logged("ParentZoneHandler: no live ParentZoneAnimals, its report is not requested"));
}

TEST_F(ParentsZone, WithoutTheUserManagerAReportIsNotRequested) {
  app->Destroy(*UserManager::instance->Get());
  app.Wait(0.1);
  const auto sent = app.Sent("get_parents_section_data_vehicle.php").size();
  Vehicles()->LoadData();
  app.Wait(0.2);
  EXPECT_EQ(app.Sent("get_parents_section_data_vehicle.php").size(), sent);
  EXPECT_TRUE(app.Logged("ParentZone: no UserManager, the report is not requested"));
  // With no request there is no reply to take the loading sign down, so it stays up.
  EXPECT_TRUE(Vehicles()->loading->activeSelf());
}

}  // namespace
