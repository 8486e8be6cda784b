/*
 * Drives a Backend in-process through its tracking, app-status, root and control endpoints, and
 * compares both the replies and the records it keeps. Every test has its own Backend, so records,
 * app status and planned failures start afresh. Forms go in through Send and most replies are read
 * through BodyOf; tests of refused requests end with NothingStored to show that no record was left
 * behind. Two reply shapes recur: tracking endpoints wrap type and message in a header object,
 * while app status answers with response_type, and the tests check that errors keep to the shape
 * of their path.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "backend/backend.hpp"
#include "backend/form.hpp"
#include "backend_fixture.hpp"

namespace backend {
namespace {

using nlohmann::json;

// Compared as parsed JSON, so spacing and key order in the reply do not matter, but an extra key
// would.
const json kSaved = json::parse(R"({"header":{"type":"Success","message":"Saved"}})");

class BackendTest : public ::testing::Test {
 protected:
  Response Send(std::string path, Fields fields) { return backend.Handle(Post(std::move(path), std::move(fields))); }
  // Looks at the four kinds of record only; a changed app status or a planned failure still
  // waiting does not show here.
  bool NothingStored() const {
    return backend.Events().empty() && backend.Durations().empty() && backend.Sessions().empty() &&
           backend.StatusChecks().empty();
  }
  Backend backend;
};

TEST_F(BackendTest, AppStatusAnswersNoPromptByDefaultAndRecordsWhoAsked) {
  Response first = Send(kStatusPath, {{"app_version", "1.0.3"}});
  Response second = Send(kStatusPath, {{"app_version", "1.0.3"}, {"user_id", "42"}});

  // msg has to be present as JSON null; leaving the key out or sending an empty string would fail
  // the comparison.
  json expected = json::parse(R"({"response_type":"Success","ResponseDetail":{"type":"3","msg":null}})");
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.contentType, "application/json");
  EXPECT_EQ(BodyOf(first), expected);
  EXPECT_EQ(BodyOf(second), expected);
  // user_id is optional, and a request without it is recorded as nullopt, not as an empty string.
  EXPECT_EQ(backend.StatusChecks(), (std::vector<StatusCheckRecord>{{"1.0.3", std::nullopt}, {"1.0.3", "42"}}));
}

TEST_F(BackendTest, AppStatusAnswersWhatWasSet) {
  struct Case {
    const char* type;
    std::optional<std::string> message;
    const char* reply;
  };
  // For types 0 and 2 an unset message becomes null inside the detail object. Type Error changes
  // the shape: ResponseDetail is then a plain string, either the message or the word Error when
  // none was given.
  const std::vector<Case> cases = {
      {"0", std::nullopt, R"({"response_type":"Success","ResponseDetail":{"type":"0","msg":null}})"},
      {"2", "Café closed", R"({"response_type":"Success","ResponseDetail":{"type":"2","msg":"Café closed"}})"},
      {"Error", std::nullopt, R"({"response_type":"Error","ResponseDetail":"Error"})"},
      {"Error", "Kindly update", R"({"response_type":"Error","ResponseDetail":"Kindly update"})"},
  };
  for (const Case& c : cases) {
    // All rows share one backend, so setting a status without a message must also clear the
    // earlier one. The third row would otherwise answer "Café closed".
    backend.SetAppStatus(c.type, c.message);
    Response response = Send(kStatusPath, {{"app_version", "1.0"}});
    EXPECT_EQ(response.status, 200) << c.type;
    EXPECT_EQ(BodyOf(response), json::parse(c.reply)) << c.type;
  }
}

TEST_F(BackendTest, AppStatusWithoutVersionIsRefusedAndNotRecorded) {
  Response response = Send(kStatusPath, {{"user_id", "42"}});
  // A form that lacks a field gets HTTP 400, whereas an app status set to Error is still delivered
  // with 200.
  EXPECT_EQ(response.status, 400);
  EXPECT_EQ(BodyOf(response)["response_type"], "Error");
  EXPECT_TRUE(NothingStored());
}

TEST_F(BackendTest, TrackingFormsAreSavedAsSent) {
  Fields previous = SessionForm();
  // l_du is 260 although the two times lie 300 seconds apart, so a value worked out from them
  // could not pass for the one that was sent.
  previous.insert(previous.end(), {{"l_st", "2024-04-30 09:00:00"}, {"l_et", "2024-04-30 09:05:00"}, {"l_du", "260"}});
  Fields negative = DurationForm();
  // A negative dur is a valid integer: the form is accepted and -3 is stored unclamped.
  negative.back().second = "-3";

  for (const auto& [path, fields] : std::vector<std::pair<const char*, Fields>>{
           {kCapturePath, EventForm()}, {kDurationPath, DurationForm()}, {kDurationPath, negative},
           {kSessionPath, SessionForm()}, {kSessionPath, previous}}) {
    Response response = Send(path, fields);
    EXPECT_EQ(response.status, 200) << path;
    EXPECT_EQ(BodyOf(response), kSaved) << path;
  }

  // aid and eid come back as integers, while the single space in qrcode is kept and not trimmed to
  // nothing.
  EXPECT_EQ(backend.Events(), (std::vector<EventRecord>{{"GUEST", 0, 56, " "}}));
  EXPECT_EQ(backend.Durations(),
            (std::vector<DurationRecord>{{"u-7", 3, 4, 1, "2024-05-01 10:00:00", "2024-05-01 10:01:15", 75},
                                         {"u-7", 3, 4, 1, "2024-05-01 10:00:00", "2024-05-01 10:01:15", -3}}));
  // Optional fields that were not sent read back as nullopt. l_du stays text, unlike dur, which is
  // stored as a number.
  EXPECT_EQ(backend.Sessions(),
            (std::vector<SessionRecord>{
                {"u-7", "2024-05-01 10:00:00", std::nullopt, std::nullopt, std::nullopt},
                {"u-7", "2024-05-01 10:00:00", "2024-04-30 09:00:00", "2024-04-30 09:05:00", "260"}}));
}

// Works on its own copy of the form and replaces every field of that name. A name the form does
// not have changes nothing, so a misspelt one would leave a valid form and fail the row that
// expects a refusal.
Fields With(Fields fields, const std::string& name, const std::string& value) {
  for (auto& field : fields) {
    if (field.first == name) field.second = value;
  }
  return fields;
}

// Takes the field out altogether. That differs from With and an empty value: a form without uid is
// told "missing field uid", while an empty aid counts as not being an integer.
Fields Without(Fields fields, const std::string& name) {
  std::erase_if(fields, [&](const auto& field) { return field.first == name; });
  return fields;
}

TEST_F(BackendTest, InvalidTrackingFormsAreRefusedWithTheReasonAndNotStored) {
  // One byte over the limit. The reasons below spell out 256, so a change to kMaxTextLength has to
  // be made there too.
  const std::string tooLong(kMaxTextLength + 1, 'x');
  struct Case {
    const char* path;
    Fields fields;
    const char* reason;
  };
  // The aid of twenty nines does not fit a signed 64-bit integer, whose largest value has 19
  // digits, and is refused, not clamped. l_du in the last row may be absent, but once sent it is
  // held to the same length limit.
  const std::vector<Case> cases = {
      {kCapturePath, Without(EventForm(), "uid"), "missing field uid"},
      {kCapturePath, Without(EventForm(), "qrcode"), "missing field qrcode"},
      {kCapturePath, With(EventForm(), "aid", "abc"), "field aid is not an integer"},
      {kCapturePath, With(EventForm(), "eid", "1.5"), "field eid is not an integer"},
      {kCapturePath, With(EventForm(), "aid", ""), "field aid is not an integer"},
      {kCapturePath, With(EventForm(), "aid", "99999999999999999999"), "field aid is not an integer"},
      {kCapturePath, With(EventForm(), "uid", tooLong), "field uid is longer than 256 bytes"},
      {kDurationPath, Without(DurationForm(), "dur"), "missing field dur"},
      {kDurationPath, With(DurationForm(), "tid", "one"), "field tid is not an integer"},
      {kDurationPath, With(DurationForm(), "dur", "75.0"), "field dur is not an integer"},
      {kDurationPath, With(DurationForm(), "st", tooLong), "field st is longer than 256 bytes"},
      {kSessionPath, Without(SessionForm(), "c_st"), "missing field c_st"},
      {kSessionPath, Without(SessionForm(), "uid"), "missing field uid"},
      {kSessionPath, {{"uid", "u"}, {"c_st", "t"}, {"l_du", tooLong}}, "field l_du is longer than 256 bytes"},
  };
  for (const Case& c : cases) {
    Response response = Send(c.path, c.fields);
    EXPECT_EQ(response.status, 400) << c.reason;
    // The nested braces build JSON objects from name and value pairs. The whole body is compared,
    // so the reason must match to the letter.
    EXPECT_EQ(BodyOf(response), (json{{"header", {{"type", "Error"}, {"message", c.reason}}}}));
  }
  // The rows share one backend, so a single check after the loop covers them all.
  EXPECT_TRUE(NothingStored());
}

TEST_F(BackendTest, SqlLookingValuesAreStoredVerbatim) {
  // The two values use different quotes and would each end a string early if pasted into a
  // statement. Later requests use the same tables, so a value run as SQL would show up as a failed
  // status or a lost record.
  const std::string hostile = "1'); DROP TABLE events;--";
  const std::string quotes = "\"; DELETE FROM sessions WHERE '1'='1";
  ASSERT_EQ(Send(kCapturePath, With(EventForm(), "uid", hostile)).status, 200);
  ASSERT_EQ(Send(kCapturePath, With(EventForm(), "qrcode", quotes)).status, 200);
  ASSERT_EQ(Send(kSessionPath, With(SessionForm(), "c_st", quotes)).status, 200);
  ASSERT_EQ(Send(kStatusPath, {{"app_version", hostile}}).status, 200);

  EXPECT_EQ(backend.Events(), (std::vector<EventRecord>{{hostile, 0, 56, " "}, {"GUEST", 0, 56, quotes}}));
  // at throws when there is no record, so a missing session fails the test instead of reading past
  // the end.
  EXPECT_EQ(backend.Sessions().at(0).cSt, quotes);
  EXPECT_EQ(backend.StatusChecks().at(0).appVersion, hostile);
}

TEST_F(BackendTest, PercentEncodedUtf8ArrivesDecoded) {
  // Send skips form decoding, so it is done by hand here. Each plus becomes a space, both inside
  // uid and as the whole of qrcode, and the escapes become raw UTF-8 bytes.
  FormDecoding form = DecodeForm("uid=%C3%A9l%C3%A8ve+%F0%9F%90%BB&aid=0&eid=56&qrcode=+");
  ASSERT_TRUE(form.ok());
  ASSERT_EQ(Send(kCapturePath, form.fields).status, 200);
  // A hex escape in a C++ literal runs on for as long as hex digits follow. The l and v after the
  // escapes end them here; a letter from a to f would be swallowed.
  EXPECT_EQ(backend.Events(), (std::vector<EventRecord>{{"\xC3\xA9l\xC3\xA8ve \xF0\x9F\x90\xBB", 0, 56, " "}}));
}

TEST_F(BackendTest, OversizedRequestsAreRefusedBeforeAnyEndpoint) {
  Request bigBody = Post(kCapturePath, EventForm());
  // The fields stay a valid event form, so the size of the body is the only ground for refusal.
  bigBody.body.assign(kMaxBodyBytes + 1, 'a');
  // The loop after this stops once the size has passed the limit, which leaves kMaxFields + 1
  // fields.
  Fields manyFields = EventForm();
  while (manyFields.size() <= kMaxFields) manyFields.emplace_back("extra", "1");
  // This one stops at exactly kMaxFields, the largest form that is still accepted.
  Fields mostFields = EventForm();
  while (mostFields.size() < kMaxFields) mostFields.emplace_back("extra", "1");

  Response bodyReply = backend.Handle(bigBody);
  EXPECT_EQ(bodyReply.status, 413);
  EXPECT_EQ(BodyOf(bodyReply)["header"]["type"], "Error");
  // The form has no app_version, which alone would give 400. The 413 shows that the field count is
  // checked before the endpoint reads anything.
  Response fieldsReply = Send(kStatusPath, {manyFields.begin(), manyFields.end()});
  EXPECT_EQ(fieldsReply.status, 413);
  EXPECT_EQ(BodyOf(fieldsReply)["response_type"], "Error");
  EXPECT_TRUE(NothingStored());

  // Has to come after NothingStored, since this request does store an event. The unknown extra
  // fields do no harm.
  EXPECT_EQ(Send(kCapturePath, mostFields).status, 200);
}

TEST_F(BackendTest, UnknownPathsAnswer404InTheShapeOfTheirApi) {
  Response backendPath = Send("/Corvane/noSuchThing.php", {});
  EXPECT_EQ(backendPath.status, 404);
  EXPECT_EQ(BodyOf(backendPath)["response_type"], "Error");

  Response trackingPath = Send("/corvanejubble/api/event/no_such_event", EventForm());
  EXPECT_EQ(trackingPath.status, 404);
  EXPECT_EQ(BodyOf(trackingPath)["header"]["type"], "Error");

  // Paths match whole and by case: a trailing slash, a small c and a leading folder all miss. The
  // form is a valid one, so a looser match would answer 200 and leave a record.
  for (const char* near : {"/Corvane/checkAppStatus.php/", "/corvane/checkAppStatus.php",
                           "/x/Corvane/checkAppStatus.php"}) {
    EXPECT_EQ(Send(near, {{"app_version", "1"}}).status, 404) << near;
  }
  EXPECT_TRUE(NothingStored());
}

TEST_F(BackendTest, TheRootPageAnswersTheConnectivityProbe) {
  EXPECT_EQ(backend.Handle(Get("/")).status, 200);
  backend.FailNext("/", 503);
  EXPECT_EQ(backend.Handle(Get("/")).status, 503);
  EXPECT_TRUE(NothingStored());
}

TEST_F(BackendTest, PlannedFailureHitsTheNextMatchingRequestOnce) {
  backend.FailNext("capture_events", 503);

  // Does not match the plan and so must not use it up; the failure waits for the first capture
  // request.
  EXPECT_EQ(Send(kStatusPath, {{"app_version", "1"}}).status, 200);
  Response failed = Send(kCapturePath, EventForm());
  Response next = Send(kCapturePath, EventForm());

  EXPECT_EQ(failed.status, 503);
  // A planned failure has no body at all, so BodyOf would fail on it.
  EXPECT_EQ(failed.body, "");
  EXPECT_EQ(next.status, 200);
  // Two events were posted and one is stored: the failed request never reached its endpoint.
  EXPECT_EQ(backend.Events().size(), 1u);
}

TEST_F(BackendTest, PlannedFailuresQueueInOrder) {
  // Both plans match each request below. The older one is taken first, giving 500, then 404, then
  // the normal 200.
  backend.FailNext("Status.php", 500);
  backend.FailNext("Status.php", 404);
  EXPECT_EQ(Send(kStatusPath, {{"app_version", "1"}}).status, 500);
  EXPECT_EQ(Send(kStatusPath, {{"app_version", "1"}}).status, 404);
  EXPECT_EQ(Send(kStatusPath, {{"app_version", "1"}}).status, 200);
  // Codes outside the valid range throw when the plan is made, not when a request would meet it.
  EXPECT_THROW(backend.FailNext("x", 0), std::invalid_argument);
  EXPECT_THROW(backend.FailNext("x", 600), std::invalid_argument);
}

TEST_F(BackendTest, ControlEndpointsSteerTheBackend) {
  Response set = Send("/_control/status", {{"type", "2"}, {"msg", "New stages"}});
  EXPECT_EQ(set.status, 200);
  EXPECT_EQ(BodyOf(Send(kStatusPath, {{"app_version", "1"}}))["ResponseDetail"],
            (json{{"type", "2"}, {"msg", "New stages"}}));

  EXPECT_EQ(Send("/_control/fail", {{"path", "status"}, {"code", "500"}}).status, 200);
  // The plan spares control requests even when their path matches.
  EXPECT_EQ(Send("/_control/status", {{"type", "3"}}).status, 200);
  EXPECT_EQ(Send("/_control/fail", {{"path", "user_session_log"}, {"code", "502"}}).status, 200);
  // The plan for "status" is still queued ahead of this one. It does not match the session path,
  // so it is passed over and the later plan applies.
  EXPECT_EQ(Send(kSessionPath, SessionForm()).status, 502);

  // A code below the range, a code that is no number, an empty path and a missing path. Over HTTP
  // these answer 400, where FailNext itself throws.
  for (const Fields& bad : std::vector<Fields>{{{"path", "x"}, {"code", "99"}},
                                               {{"path", "x"}, {"code", "abc"}},
                                               {{"path", ""}, {"code", "500"}},
                                               {{"code", "500"}}}) {
    EXPECT_EQ(Send("/_control/fail", bad).status, 400);
  }
  EXPECT_EQ(Send("/_control/status", {{"msg", "no type"}}).status, 400);
}

TEST_F(BackendTest, ControlListingsAnswerTheStoredRecords) {
  Send(kCapturePath, EventForm());
  Send(kDurationPath, DurationForm());
  Send(kSessionPath, SessionForm());
  Send(kStatusPath, {{"app_version", "1"}, {"user_id", "42"}});

  json events = BodyOf(backend.Handle(Get("/_control/events")));
  json durations = BodyOf(backend.Handle(Get("/_control/durations")));
  json sessions = BodyOf(backend.Handle(Get("/_control/sessions")));
  json checks = BodyOf(backend.Handle(Get("/_control/status_checks")));

  // Each listing is turned back into records and compared with what the accessor returns, so a
  // field lost on the way out would show.
  EXPECT_EQ(events["events"].get<std::vector<EventRecord>>(), backend.Events());
  EXPECT_EQ(durations["durations"].get<std::vector<DurationRecord>>(), backend.Durations());
  EXPECT_EQ(sessions["sessions"].get<std::vector<SessionRecord>>(), backend.Sessions());
  EXPECT_EQ(checks["status_checks"].get<std::vector<StatusCheckRecord>>(), backend.StatusChecks());
  // Pins the key names and types themselves; a key renamed in both directions of the conversion
  // would pass the comparison above.
  EXPECT_EQ(events["events"][0], json::parse(R"({"uid":"GUEST","aid":0,"eid":56,"qrcode":" "})"));
}

TEST_F(BackendTest, InvalidUtf8IsStoredAndListedWithoutFailing) {
  // FF never occurs in UTF-8, and C3 opens a two-byte sequence that is cut off here.
  const std::string broken = "ab\xFF\xC3";
  ASSERT_EQ(Send(kCapturePath, With(EventForm(), "uid", broken)).status, 200);
  EXPECT_EQ(backend.Events().at(0).uid, broken);
  // nlohmann's dump throws on invalid UTF-8 unless told otherwise, so the listing is where such a
  // value would cause trouble. Storing it must keep the bytes as they were.
  Response listing = backend.Handle(Get("/_control/events"));
  EXPECT_EQ(listing.status, 200);
  // Called only for its check that the body parses.
  BodyOf(listing);
}

// Whatever arrives, the backend answers something and keeps working.
TEST_F(BackendTest, SurvivesArbitraryInput) {
  // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
  std::mt19937 random(1234);
  const std::vector<std::string> paths = {kCapturePath, kDurationPath, kSessionPath, kStatusPath,
                                          "/_control/status", "/_control/fail", "/_control/events", "/?"};
  const std::vector<std::string> names = {"uid", "aid", "eid", "tid", "qrcode", "st", "et", "dur",
                                          "c_st", "l_st", "l_et", "l_du", "app_version", "user_id",
                                          "type", "msg", "path", "code"};
  // Gives 0 to maxLength random bytes, zero bytes included. With 300 as the maximum, some values
  // pass the 256-byte text limit and others stay under it.
  auto junk = [&](std::size_t maxLength) {
    std::string text(random() % (maxLength + 1), '\0');
    for (char& c : text) c = static_cast<char>(random() % 256);
    return text;
  };
  for (int round = 0; round < 400; ++round) {
    Fields fields;
    // Each form has 0 to 11 fields. About a third of the values are integers, negative ones among
    // them, and about four fifths of the names are real, so some input gets further than the first
    // missing field.
    for (unsigned i = random() % 12; i > 0; --i) {
      std::string value = random() % 3 == 0 ? std::to_string(static_cast<int>(random())) : junk(300);
      fields.emplace_back(random() % 5 == 0 ? junk(8) : names[random() % names.size()], value);
    }
    Response response = Send(paths[random() % paths.size()], fields);
    EXPECT_GE(response.status, 100);
    EXPECT_LE(response.status, 599);
    FormDecoding decoded = DecodeForm(junk(64));
    // A failed decode must not hand over the fields it had read before the error.
    if (!decoded.ok()) {
      EXPECT_TRUE(decoded.fields.empty());
    }
  }
  // The rounds also post to /_control/status and may have changed the app status, so it is put
  // back before the last checks.
  backend.SetAppStatus("3");
  EXPECT_EQ(Send(kCapturePath, EventForm()).status, 200);
  EXPECT_EQ(Send(kStatusPath, {{"app_version", "1"}}).status, 200);
}

}  // namespace
}  // namespace backend
