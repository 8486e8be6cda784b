// The endpoints of the main menu's parents' zone and privacy choice: they act for known users only,
// and the reports count the tracking records that the report table names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/privacy.hpp"
#include "backend_fixture.hpp"
#include "http_fixture.hpp"
#include "known_users.hpp"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::int64_t kNoon = 1798372800;  // 2026-12-27 12:00:00 UTC

// Registers two users on a backend with a movable clock and offers short calls to the privacy and
// report endpoints. The second user is there to show that one user's choices and records do not
// reach the other's.
class ParentsZoneEndpoints : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before anyone registers, because the reports give the registration date and
    // the tests expect it to be kNoon.
    server.SetClock([this] { return now; });
    asha = RegisterUser(server, "Asha", "asha@mail.in");
    ravi = RegisterUser(server, "Ravi", "ravi@mail.in");
    // Empty or equal ids would make the later per-user checks meaningless, so the test stops here.
    ASSERT_FALSE(asha.empty());
    ASSERT_NE(asha, ravi);
  }
  json Call(const std::string& path, Fields fields) { return BodyOf(server.Handle(Post(path, std::move(fields)))); }
  json Privacy(Fields fields) { return Call(std::string(kPrivacyPath), std::move(fields)); }
  // The family name is part of the path, so each family is served by its own endpoint.
  json Report(const std::string& family, const std::string& user) {
    return Call("/Corvane/get_parents_section_data_" + family + ".php", {{"user_id", user}});
  }
  // Records an opening. The request carries no time, so the first-open dates in the reports come
  // from the server's clock at this moment.
  void Opened(const std::string& uid, int aid, int eid) {
    server.Handle(Post(kCapturePath, {{"uid", uid}, {"aid", std::to_string(aid)}, {"eid", std::to_string(eid)}, {"qrcode", " "}}));
  }
  // Records a stay. The start and end are mere letters here, and the sums in the reports follow
  // from dur alone.
  void Stayed(const std::string& uid, int aid, int eid, int seconds) {
    server.Handle(Post(kDurationPath, {{"uid", uid}, {"aid", std::to_string(aid)}, {"eid", std::to_string(eid)},
                                       {"tid", "1"}, {"st", "a"}, {"et", "b"}, {"dur", std::to_string(seconds)}}));
  }

  std::int64_t now = kNoon;
  Backend server;
  std::string asha, ravi;
};

// Each inner pair becomes one key with its value, so the whole is a JSON object. The detail is
// plain text here but an object in Choice.
json RegisterFirst() { return {{"response_type", "Error"}, {"ResponseDetail", "Kindly register first"}}; }
json Choice(const char* value) { return {{"response_type", "Success"}, {"ResponseDetail", {{"privacy_opt_out", value}}}}; }

TEST_F(ParentsZoneEndpoints, OnlyARegisteredUsersIdIsKnown) {
  // Most of these are near forms of a real id: a leading zero, a sign, a trailing space or added
  // SQL. A lenient conversion to a number would accept some of them, so the id has to match as a
  // whole.
  for (const std::string& id : std::vector<std::string>{"", "0", "99", "0" + asha, asha + " ", "+" + asha, "-" + asha, asha + " OR 1=1",
                               "1'; DROP TABLE users; --", "GUEST"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Privacy({{"user_id", id}}), RegisterFirst());
    EXPECT_EQ(Privacy({{"user_id", id}, {"privacy_opt_out", "1"}}), RegisterFirst());
    EXPECT_EQ(Report("vehicle", id), RegisterFirst());
  }
  // The exact id is accepted and still has the default choice, so none of the refused writes above
  // reached it.
  EXPECT_EQ(Privacy({{"user_id", asha}}), Choice("0"));
  // A request without any user_id is a malformed call with status 400, unlike an unknown id, which
  // gets an answer in the body.
  EXPECT_EQ(server.Handle(Post(std::string(kPrivacyPath), {})).status, 400);
}

TEST_F(ParentsZoneEndpoints, PrivacyChoiceIsStoredPerUserAndReadBack) {
  EXPECT_EQ(Privacy({{"user_id", asha}}), Choice("0"));
  EXPECT_EQ(Privacy({{"user_id", asha}, {"privacy_opt_out", "1"}}), Choice("1"));
  EXPECT_EQ(Privacy({{"user_id", asha}}), Choice("1"));
  // Ravi still reads the default after Asha's choice was stored.
  EXPECT_EQ(Privacy({{"user_id", ravi}}), Choice("0"));
  // The value is compared as text: "01" and " 1" are refused although they would read as 1. An
  // empty value is refused as well and not taken as a plain read.
  for (const char* refused : {"2", "x", "", "01", " 1", "-1"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(Privacy({{"user_id", asha}, {"privacy_opt_out", refused}}),
              json({{"response_type", "Error"}, {"ResponseDetail", "privacy_opt_out must be 0 or 1"}}));
  }
  // The refused values have left the stored 1 in place.
  EXPECT_EQ(Privacy({{"user_id", asha}}), Choice("1"));
  EXPECT_EQ(Privacy({{"user_id", asha}, {"privacy_opt_out", "0"}}), Choice("0"));
  EXPECT_EQ(Privacy({{"user_id", asha}}), Choice("0"));
}

// First opening's time, openings and summed exit durations per item; every duration of the user in
// the total; nothing of another user, another event or an activity outside the report's items.
TEST_F(ParentsZoneEndpoints, VehicleReportCountsTheUsersEntriesAndExitsPerItem) {
  Opened(asha, 3, 47);
  // 90061 seconds are one day, one hour, one minute and one second, so the openings from here on
  // are dated 2026-12-28 13:01:01. The second opening of activity 3 raises its count to 2 but
  // keeps the first date.
  now += 90061;
  Opened(asha, 3, 47);
  Opened(asha, 2, 47);
  // The two exits give the item 60 + 65 = 125. The total also takes the two stays below: 125 +
  // 1000 + 10 = 1135.
  Stayed(asha, 3, 51, 60);
  Stayed(asha, 3, 51, 65);
  Stayed(asha, 3, 47, 1000);  // not an exit
  Stayed(asha, 40, 7, 10);    // another part of the app: only in the total
  // Event 48 is not an opening, and activities 1 and 16 lie just outside the vehicle items, so
  // none of the three may show in the report.
  Opened(asha, 3, 48);
  Opened(asha, 1, 47);
  Opened(asha, 16, 47);
  // Ravi's 500 seconds fall on the same activity and exit event as Asha's 125, so a sum that
  // ignored the user would show at once.
  Opened(ravi, 4, 47);
  Stayed(ravi, 3, 51, 500);

  const json reply = Report("vehicle", asha);
  ASSERT_EQ(reply["response_type"], "Success") << reply;
  const json& detail = reply["ResponseDetail"];
  EXPECT_EQ(detail["name"], "Asha");
  EXPECT_EQ(detail["registration_date"], "2026-12-27 12:00:00");
  EXPECT_EQ(detail["total_time_spent"], "1135");
  EXPECT_EQ(detail["battle_first_open_date"], "2026-12-27 12:00:00");
  EXPECT_EQ(detail["battle_no_of_times"], "2");
  EXPECT_EQ(detail["battle_sum_of_duration"], "125");
  EXPECT_EQ(detail["fighter_first_open_date"], "2026-12-28 13:01:01");
  EXPECT_EQ(detail["fighter_no_of_times"], "1");
  EXPECT_EQ(detail["fighter_sum_of_duration"], "0");
  // An item that was never opened is still listed, with "0" even in place of its date.
  EXPECT_EQ(detail["coast_first_open_date"], "0");
  EXPECT_EQ(detail["coast_no_of_times"], "0");
  EXPECT_EQ(detail["coast_sum_of_duration"], "0");
  // Name, registration date and total time, plus three fields for each of the 14 items, make 45.
  // An extra item for activity 1 or 16 would raise that number.
  EXPECT_EQ(detail.size(), 3 + 14 * 3);
  // Counts and sums are sent as strings too, which is why the expected values above are quoted.
  for (const auto& [key, value] : detail.items()) EXPECT_TRUE(value.is_string()) << key;
}

TEST_F(ParentsZoneEndpoints, EachReportReadsItsOwnEntryAndExitEvents) {
  const struct {
    const char* family;
    int aid, entry, exit;
    const char* key;
    // The cases take two activity numbers from each family, for vehicles 2 and 15, which span its
    // 14 items. A list shifted by one would put the counts under the wrong key.
    std::size_t items;
  } cases[] = {
      {"vehicle", 2, 47, 51, "fighter", 14},  {"vehicle", 15, 47, 51, "policecar", 14},
      {"animal", 1, 2, 16, "parrot", 19},     {"animal", 19, 2, 16, "bull", 19},
      {"monument", 2, 29, 33, "taj", 19},     {"monument", 20, 29, 33, "cathedral", 19},
      {"activity", 1, 38, 41, "cat", 4},      {"activity", 4, 38, 41, "car", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.key);
    // A new user for every case starts with no records, so the expected counts do not depend on
    // the cases before. Key and family together keep the email addresses different.
    const std::string user = RegisterUser(server, c.key, std::string(c.key) + "@" + c.family);
    Opened(user, c.aid, c.entry);
    Opened(user, c.aid, c.entry);
    Stayed(user, c.aid, c.exit, 42);
    const json detail = Report(c.family, user)["ResponseDetail"];
    // A missing key gives an empty string here, so it shows as a failed comparison like any other
    // wrong value.
    EXPECT_EQ(detail.value(std::string(c.key) + "_no_of_times", ""), "2");
    EXPECT_EQ(detail.value(std::string(c.key) + "_sum_of_duration", ""), "42");
    EXPECT_EQ(detail.value(std::string(c.key) + "_first_open_date", ""), "2026-12-27 12:00:00");
    EXPECT_EQ(detail["total_time_spent"], "42");
    EXPECT_EQ(detail.size(), 3 + c.items * 3);
  }
}

// The same answers over HTTP, where the form comes URL-encoded: an encoded quote stays data.
TEST_F(OverHttp, PrivacyAndReportsAnswerOverHttp) {
  const std::string user = RegisterUser(backend, "Asha", "asha@mail.in");
  ASSERT_FALSE(user.empty());
  // A missing reply gives a null value and a body that is not JSON a discarded one, so either
  // fails the comparison that follows instead of throwing.
  const auto post = [&](const std::string& path, const std::string& body) {
    const auto reply = client->Post(path, body, "application/x-www-form-urlencoded");
    EXPECT_TRUE(reply);
    return reply ? json::parse(reply->body, nullptr, false) : json();
  };
  EXPECT_EQ(post(std::string(kPrivacyPath), "user_id=" + user + "&privacy_opt_out=1"), Choice("1"));
  EXPECT_EQ(post(std::string(kPrivacyPath), "user_id=" + user), Choice("1"));
  // Decoded, the id is followed by ' OR '1'='1. The whole text is looked up as an id, so it
  // matches no user, though it begins with a real one.
  EXPECT_EQ(post(std::string(kPrivacyPath), "user_id=" + user + "%27%20OR%20%271%27%3D%271"), RegisterFirst());
  const json report = post("/Corvane/get_parents_section_data_monument.php", "user_id=" + user);
  EXPECT_EQ(report["response_type"], "Success");
  EXPECT_EQ(report["ResponseDetail"]["name"], "Asha");
  // The monument report lists its own items only, and those not yet opened appear with "0".
  EXPECT_FALSE(report["ResponseDetail"].contains("chairman_first_open_date"));
  EXPECT_EQ(report["ResponseDetail"]["charminar_first_open_date"], "0");
}

}  // namespace
}  // namespace backend
