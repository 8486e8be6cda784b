// What the main menu's panels post: feedback kept with its time, the gender and the display name,
// each for a registered user only, with the user's text bound, never pasted into SQL.
#include "backend/profile_endpoints.hpp"

#include <string>

#include "backend/sign_in_endpoints.hpp"
#include "backend_fixture.hpp"

namespace backend {
namespace {

// Logging in with the review number and its fixed code lets SetUp register a user without having a
// one-time code sent and confirmed first.
constexpr const char* kReviewNumber = "9000000000";
constexpr const char* kReviewCode = "4321";

class ProfileEndpoints : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock reads the member through this, so a test moves the server's time just by adding to
    // now.
    server.SetClock([this] { return now; });
    // The review login has to be set before the registration below, which posts its code as the
    // otp.
    server.SetReviewLogin({kReviewNumber, kReviewCode});
    const Response registered = server.Handle(Post(
        std::string(kRegistrationPath),
        {{"name", "Asha"}, {"mobile_no", kReviewNumber}, {"email", "asha@example.com"}, {"os_version", "13"},
         {"app_version", "1.0"}, {"platform", "Android"}, {"device_id", "d"}, {"device_make", "m"},
         {"city", "pune"}, {"marketing", "1"}, {"login_method", "1"}, {"otp", kReviewCode}}));
    // A reply without a UserId string makes this conversion throw, so a refused registration fails
    // in SetUp instead of letting the tests run with no user.
    user = BodyOf(registered)["ResponseDetail"]["UserId"].get<std::string>();
  }

  // Posts a form and returns the parsed body. Refusals of a well-formed form also come with status
  // 200, so callers tell success from refusal by response_type.
  nlohmann::json Send(std::string_view path, Fields fields) {
    const Response reply = server.Handle(Post(std::string(path), std::move(fields)));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return BodyOf(reply);
  }

  std::int64_t now = 1'800'000'000;
  Backend server;
  std::string user;
};

TEST_F(ProfileEndpoints, UnknownUsersAreAskedToRegisterFirst) {
  // The ids are an empty one, zero, one not given out, a condition that would match every row if
  // it were pasted into a WHERE clause, and plain text.
  for (const std::string id : {"", "0", "999", "1 OR 1=1", "x"}) {
    // Only the first entry spells out std::tuple; the braced entries after it take their type from
    // it.
    for (const auto& [path, field, value] :
         {std::tuple{kFeedbackPath, "feedback", "Great"}, {kGenderPath, "gender", "boy"},
          {kDisplayNamePath, "display_name", "Ravi"}}) {
      const auto body = Send(path, {{"user_id", id}, {field, value}});
      EXPECT_EQ(body["response_type"], "Error") << path << " " << id;
      EXPECT_EQ(body["ResponseDetail"], std::string(kRegisterFirst)) << path << " " << id;
    }
  }
  EXPECT_TRUE(server.Feedback().empty());
}

TEST_F(ProfileEndpoints, FeedbackIsKeptWithTheTimeItArrived) {
  EXPECT_EQ(Send(kFeedbackPath, {{"user_id", user}, {"feedback", "Lovely app"}})["response_type"], "Success");
  now += 90;
  // A text of exactly the limit is still accepted; one more character is refused in the next test.
  const std::string longest(kMaxFeedbackCharacters, 'a');
  EXPECT_EQ(Send(kFeedbackPath, {{"user_id", user}, {"feedback", longest}})["response_type"], "Success");
  // The limit counts characters, not bytes: this text has kMaxFeedbackCharacters characters but
  // two bytes more than that, since its last letter takes three.
  const std::string wide = std::string(kMaxFeedbackCharacters - 1, 'a') + "\xe0\xa4\x85";  // one Devanagari letter
  EXPECT_EQ(Send(kFeedbackPath, {{"user_id", user}, {"feedback", wide}})["response_type"], "Success");
  const auto kept = server.Feedback();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0], (FeedbackRecord{user, "Lovely app", 1'800'000'000}));
  // The clock moved by 90 seconds between the first and second post, so the time is taken per
  // post.
  EXPECT_EQ(kept[1].received, 1'800'000'090);
  EXPECT_EQ(kept[2].feedback, wide);
  // The control endpoint lists the same records in the same order, and each converts back to an
  // equal FeedbackRecord.
  const auto listed = BodyOf(server.Handle(Get("/_control/feedback")))["feedback"];
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].get<FeedbackRecord>(), kept[0]);
}

TEST_F(ProfileEndpoints, FeedbackOutsideItsLengthOrNotTextIsRefused) {
  // Empty, one character over the limit, and a byte that can't occur in UTF-8.
  for (const std::string& feedback : {std::string(), std::string(kMaxFeedbackCharacters + 1, 'a'), std::string("ok\xff")}) {
    const auto body = Send(kFeedbackPath, {{"user_id", user}, {"feedback", feedback}});
    EXPECT_EQ(body["response_type"], "Error") << feedback.size();
  }
  // A missing field is a malformed form and answers 400, while an empty one above is an ordinary
  // refusal with status 200.
  EXPECT_EQ(server.Handle(Post(std::string(kFeedbackPath), {{"user_id", user}})).status, 400);
  EXPECT_TRUE(server.Feedback().empty());
}

TEST_F(ProfileEndpoints, GenderIsBoyOrGirlAndAnswersTheName) {
  for (const std::string gender : {"boy", "girl"}) {
    const auto body = Send(kGenderPath, {{"user_id", user}, {"gender", gender}});
    EXPECT_EQ(body["response_type"], "Success");
    EXPECT_EQ(body["ResponseDetail"]["name"], "Asha");
  }
  // The match is exact, so a capital letter is enough for a refusal.
  for (const std::string gender : {"", "Boy", "other"})
    EXPECT_EQ(Send(kGenderPath, {{"user_id", user}, {"gender", gender}})["response_type"], "Error") << gender;
}

// One name as the user types it and as it should be kept after trimming.
struct NameCase {
  std::string typed;
  std::string stored;  // empty: refused
};

TEST_F(ProfileEndpoints, DisplayNamesAreTrimmedAndBoundedAndAnsweredAsStored) {
  // The bound is 30 characters, and 31 are refused. White space at the ends is trimmed, including
  // a newline, but a control character inside the name refuses it. A name that is empty after
  // trimming is refused as well.
  const NameCase cases[] = {
      {"Ravi", "Ravi"},
      {"  Ravi Kumar \n", "Ravi Kumar"},
      {std::string(30, 'r'), std::string(30, 'r')},
      {"\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbe", "\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbe"},  // three characters
      {"Robert'); DROP TABLE users;--", "Robert'); DROP TABLE users;--"},
      {"", ""},
      {"   ", ""},
      {std::string(31, 'r'), ""},
      {std::string(200, 'r'), ""},
      {"Ra\x1bvi", ""},
      {"Ra\tvi", ""},
      {"Ra\xc2\x85vi", ""},  // a C1 control
      {"Ra\xffvi", ""},
  };
  // Holds the last accepted name, starting with the one given at registration, so a refused name
  // must leave the earlier one in place.
  std::string stored = "Asha";
  for (const auto& c : cases) {
    const auto body = Send(kDisplayNamePath, {{"user_id", user}, {"display_name", c.typed}});
    if (!c.stored.empty()) {
      EXPECT_EQ(body["response_type"], "Success") << c.typed;
      EXPECT_EQ(body["ResponseDetail"]["display_name"], c.stored);
      stored = c.stored;
    } else {
      EXPECT_EQ(body["response_type"], "Error") << c.typed;
    }
    // The name as stored is what every later answer gives: the users table still stands.
    EXPECT_EQ(Send(kGenderPath, {{"user_id", user}, {"gender", "girl"}})["ResponseDetail"]["name"], stored) << c.typed;
  }
}

}  // namespace
}  // namespace backend
