/*
 * Ties the stores, the clocks and the router into one object that answers requests. The
 * constructor registers the endpoint groups against members of this object; Handle then takes
 * mutex_, applies the size limits, pruning, control check and planned failures in that order, and
 * hands what is left to the router. The setters and readers take the same mutex, so they can be
 * called from another thread while requests are being served. HandleLocked, PruneWhenDue and
 * LudoWheelDraw take no lock themselves and run under the one Handle holds.
 */
#include "backend/backend.hpp"

#include <chrono>
#include <exception>

#include "backend/content.hpp"
#include "backend/control.hpp"
#include "backend/hub_content.hpp"
#include "backend/ludo_room_endpoints.hpp"
#include "backend/ludo_chat_endpoints.hpp"
#include "backend/ludo_control.hpp"
#include "backend/ludo_data_endpoints.hpp"
#include "backend/ludo_social_endpoints.hpp"
#include "backend/parents_reports.hpp"
#include "backend/privacy.hpp"
#include "backend/profile_endpoints.hpp"
#include "backend/quiz_host.hpp"
#include "backend/reply.hpp"
#include "backend/tracking.hpp"

namespace backend {

namespace {
// Wall-clock seconds since the epoch, which keep their meaning across restarts when stored.
std::int64_t RealSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
// Steady milliseconds never step back when the system time is changed, but they count from an
// arbitrary start, so only differences between two readings mean anything.
std::int64_t RealMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The Ludo parts reach each other through callbacks that capture this, so the object must stay at
// one address for as long as they can run. The callbacks read ludoClock_ and ludoPlayers_ at each
// call rather than keeping a copy, which is how a clock set later by SetLudoClock takes effect for
// rooms and chat. They go straight to the members and take no lock, because a request already
// holds mutex_. A record key with no value reaches the rooms as empty text.
Backend::Backend(const std::string& databasePath, std::string smsAuthKey, ControlAccess control)
    : database_(databasePath), smsAuthKey_(std::move(smsAuthKey)), control_(std::move(control)), clock_(RealSeconds),
      ludoClock_(RealMilliseconds),
      ludoPlayers_(database_, clock_, {.titleId = std::string(ludo::kDefaultTitleId),
                                       .multiplayerAppId = std::string(ludo::kDefaultMultiplayerAppId), .coinTrick = false}),
      ludoRooms_({.packageId = std::string(ludo::kDefaultPackageId),
                  .clock = [this] { return ludoClock_(); },
                  .tokens = [this](const std::string& id, const std::string& token) { return ludoPlayers_.TokenIsValid(id, token); },
                  .coins = [this](const std::string& id) { return ludoPlayers_.CoinsOf(id); },
                  .records = [this](const std::string& id, const std::map<std::string, std::int64_t>& additions) {
                    return ludoPlayers_.AddToRecord(id, additions);
                  },
                  .packs = [this](const std::string& id, const std::string& key) { return ludoPlayers_.RecordValue(id, key).value_or(""); }}),
      ludoChat_({.packageId = std::string(ludo::kDefaultPackageId),
                 .clock = [this] { return ludoClock_(); },
                 .tokens = [this](const std::string& id, const std::string& token) { return ludoPlayers_.TokenIsValid(id, token); }}),
      ludoSocial_(ludoPlayers_, clock_, [this](std::int64_t total) { return LudoWheelDraw(total); }) {
  // This call also creates the status_checks table, so the database must be open by now.
  AddAppStatusEndpoint(router_, database_, appStatus_);
  AddProbeEndpoint(router_);
  AddTrackingEndpoints(router_, database_, clock_);
  AddControlEndpoints(router_, database_, appStatus_, failures_);
  AddContentEndpoints(router_);
  AddZoneContentEndpoints(router_, zoneContent_);
  AddHubContentEndpoints(router_, zoneContent_);
  AddQuizHostEndpoints(router_);
  AddOtpEndpoints(router_, otp_);
  AddSignInEndpoints(router_, database_, clock_, otp_, signInTokens_, review_);
  AddSignInControlEndpoints(router_, otp_, signInTokens_);
  AddPrivacyEndpoint(router_, database_);
  AddParentsReportEndpoints(router_, database_);
  AddProfileEndpoints(router_, database_, clock_);
  AddLudoDataEndpoints(router_, ludoPlayers_);
  AddLudoRoomEndpoints(router_, ludoRooms_);
  AddLudoChatEndpoints(router_, ludoChat_);
  AddLudoControlEndpoints(router_, ludoRooms_, ludoPlayers_);
  AddLudoSocialEndpoints(router_, ludoSocial_, ludoPlayers_);
  // Runs inside Handle with mutex_ already held, so it writes the queue directly. The new list
  // replaces whatever draws were left; it is not added to them.
  AddLudoSocialControlEndpoints(router_, ludoSocial_, [this](std::vector<std::int64_t> draws) {
    ludoWheelDraws_.assign(draws.begin(), draws.end());
  });
}

// Queued draws are used up first, in order and once each. After that the draw is random from 1 to
// total, both ends included, so total must be at least 1 by then. With draws 5 and 2 queued, the
// first two calls return 5 and 2 and the third is random.
std::int64_t Backend::LudoWheelDraw(std::int64_t total) {
  if (!ludoWheelDraws_.empty()) {
    const std::int64_t fixed = ludoWheelDraws_.front();
    ludoWheelDraws_.pop_front();
    return fixed;
  }
  return std::uniform_int_distribution<std::int64_t>(1, total)(ludoWheel_);
}

Response Backend::Handle(const Request& request) {
  // One lock covers the whole request, so handlers never run side by side and need no locking of
  // their own. A slow handler therefore holds up the other callers.
  std::lock_guard lock(mutex_);
  try {
    Response response = HandleLocked(request);
    // Routes are written as if for GET; the body is taken off here for HEAD.
    return request.method == "HEAD" ? WithoutBody(std::move(response)) : response;
  } catch (const std::exception& error) {
    // Exceptions such as DatabaseError become a 500 reply here, so a failing handler does not end
    // the thread that called Handle.
    return ErrorFor(request.path, 500, std::string("internal error: ") + error.what());
  } catch (...) {
    return ErrorFor(request.path, 500, "internal error");
  }
}

Response Backend::HandleLocked(const Request& request) {
  // Checked before anything else, so an oversized request neither prunes nor uses up a planned
  // failure.
  if (request.body.size() > kMaxBodyBytes || request.fields.size() > kMaxFields) {
    return ErrorFor(request.path, 413, "request too large");
  }
  PruneWhenDue();
  // Control paths never reach failures_.Take. A planned failure whose suffix also fits a control
  // path stays in the plan for an ordinary request, and the controls keep answering.
  if (request.path.starts_with(kControlPrefix)) {
    if (auto refusal = RefuseControl(control_, request)) return *refusal;
  } else if (std::optional<int> status = failures_.Take(request.path)) {
    return Response{.status = *status, .contentType = "text/plain", .body = "", .streamed = {}, .headers = {}};
  }
  return router_.Route(request);
}

// Pruning rides on incoming requests, as there is no timer: the first request prunes because
// lastPrune_ is still empty, and later ones only after kPruneEverySeconds have passed. An idle
// backend prunes nothing.
void Backend::PruneWhenDue() {
  const std::int64_t now = clock_();
  // A clock set back (by a test) starts the interval anew.
  if (lastPrune_ && now >= *lastPrune_ && now - *lastPrune_ < kPruneEverySeconds) return;
  lastPrune_ = now;
  otp_.Prune();
  signInTokens_.Prune();
}

void Backend::SetAppStatus(std::string type, std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  // Assigned in place, because the status and control handlers hold references to this very
  // object.
  appStatus_ = {.type = std::move(type), .message = std::move(message)};
}

void Backend::FailNext(std::string pathSuffix, int status) {
  std::lock_guard lock(mutex_);
  // Add throws on a status outside 100 to 599 or on a full plan. The exception goes to the caller,
  // unlike the control endpoint, which answers 400.
  failures_.Add(std::move(pathSuffix), status);
}

std::vector<StatusCheckRecord> Backend::StatusChecks() const {
  // Needed even for reading: a const query can add to the database's cache of prepared statements
  // and steps a shared one.
  std::lock_guard lock(mutex_);
  return ReadStatusChecks(database_);
}

std::vector<EventRecord> Backend::Events() const {
  std::lock_guard lock(mutex_);
  return ReadEvents(database_);
}

std::vector<DurationRecord> Backend::Durations() const {
  std::lock_guard lock(mutex_);
  return ReadDurations(database_);
}

std::vector<FeedbackRecord> Backend::Feedback() const {
  std::lock_guard lock(mutex_);
  return ReadFeedback(database_);
}

std::vector<SessionRecord> Backend::Sessions() const {
  std::lock_guard lock(mutex_);
  return ReadSessions(database_);
}

void Backend::OnSms(SmsSink sink) {
  std::lock_guard lock(mutex_);
  sms_ = std::move(sink);
}

std::string Backend::LastOtp() const {
  std::lock_guard lock(mutex_);
  return otp_.LastCode();
}

void Backend::SetClock(SecondsClock clock) {
  std::lock_guard lock(mutex_);
  // An empty function brings back the real clock, so clock_ can always be called.
  clock_ = clock ? std::move(clock) : SecondsClock(RealSeconds);
}

void Backend::SetReviewLogin(ReviewLogin review) {
  std::lock_guard lock(mutex_);
  review_ = std::move(review);
}

void Backend::IssueSignInToken(std::string token, std::string email) {
  std::lock_guard lock(mutex_);
  signInTokens_.Issue(std::move(token), std::move(email));
}

void Backend::SetItemBundleBytes(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  zoneContent_.itemBundleBytes = bytes;
}

KeptInMemory Backend::Kept() const {
  std::lock_guard lock(mutex_);
  // The three counts are taken under one lock and so belong to the same moment.
  return {.otpNumbers = otp_.NumbersKept(), .signInTokens = signInTokens_.size(), .plannedFailures = failures_.size()};
}

void Backend::SetLudoClock(ludo::MillisecondsClock clock) {
  std::lock_guard lock(mutex_);
  // As with SetClock, an empty function restores the real clock.
  ludoClock_ = clock ? std::move(clock) : ludo::MillisecondsClock(RealMilliseconds);
}

bool Backend::SetLudoCoins(const std::string& playerId, std::int64_t coins) {
  std::lock_guard lock(mutex_);
  return ludoPlayers_.SetCoins(playerId, coins);
}

std::optional<std::int64_t> Backend::LudoCoins(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  return ludoPlayers_.CoinsOf(playerId);
}

void Backend::SetLudoCoinTrick(bool on) {
  std::lock_guard lock(mutex_);
  ludoPlayers_.SetCoinTrick(on);
}

void Backend::SeedLudo(std::uint64_t seed) {
  std::lock_guard lock(mutex_);
  ludoRooms_.Seed(seed);
}

void Backend::FixLudoDice(std::vector<int> dice) {
  std::lock_guard lock(mutex_);
  ludoRooms_.FixDice(std::move(dice));
}

void Backend::FixLudoFirstSeat(std::optional<int> seat) {
  std::lock_guard lock(mutex_);
  ludoRooms_.FixFirstSeat(seat);
}

std::size_t Backend::LudoDeliveriesKept() const {
  std::lock_guard lock(mutex_);
  return ludoRooms_.DeliveriesKept();
}

}  // namespace backend
