#pragma once
// The stand-in for the brand's web backend and tracking API: a router over SQLite storage, with
// the controls tests and the player use to steer it. Every member is safe to call from several
// threads at once (the HTTP server answers on a pool).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/app_status.hpp"
#include "backend/control.hpp"
#include "backend/database.hpp"
#include "backend/failures.hpp"
#include "backend/http.hpp"
#include "backend/ludo_chat.hpp"
#include "backend/ludo_player_data.hpp"
#include "backend/ludo_rooms.hpp"
#include "backend/ludo_social.hpp"
#include "backend/otp_service.hpp"
#include "backend/profile_endpoints.hpp"
#include "backend/records.hpp"
#include "backend/router.hpp"
#include "backend/sign_in_endpoints.hpp"
#include "backend/zone_content.hpp"

namespace backend {

// What the backend holds in memory besides its database; old entries are pruned as it runs.
struct KeptInMemory {
  std::size_t otpNumbers = 0;
  std::size_t signInTokens = 0;
  std::size_t plannedFailures = 0;
};

// How often the records that expire are looked through.
inline constexpr std::int64_t kPruneEverySeconds = 60;

class Backend {
 public:
  // A database file (kept, and read again by the next Backend opening it) or ":memory:".
  // Throws DatabaseError when it cannot be opened.
  // `smsAuthKey` is what the one-time-password service accepts (the app's setting of that name);
  // `control` who may call the /_control/ endpoints (by default the process's own calls).
  explicit Backend(const std::string& databasePath = ":memory:",
                   std::string smsAuthKey = std::string(kDefaultSmsAuthKey),
                   ControlAccess control = ControlAccess::InProcess());

  // Never throws: oversized requests answer 413, unknown paths 404, a method the path does not
  // take 405, internal faults 500.
  Response Handle(const Request& request);

  void SetAppStatus(std::string type, std::optional<std::string> message = std::nullopt);
  // Throws std::invalid_argument unless 100 <= status <= 599, std::length_error when
  // kMaxPlannedFailures are waiting.
  void FailNext(std::string pathSuffix, int status);

  std::vector<StatusCheckRecord> StatusChecks() const;
  std::vector<EventRecord> Events() const;
  std::vector<DurationRecord> Durations() const;
  std::vector<SessionRecord> Sessions() const;
  std::vector<FeedbackRecord> Feedback() const;

  // Every SMS the one-time-password service sends goes to `sink` (called while the backend is
  // locked: the sink must not call back into the Backend).
  void OnSms(SmsSink sink);
  // The last one-time password sent; empty before the first.
  std::string LastOtp() const;
  // Seconds since 1970, for code expiry and the times records are kept with; the default is real time.
  void SetClock(SecondsClock clock);
  // The review account of the app's settings (none while either part is empty).
  void SetReviewLogin(ReviewLogin review);
  // A token the sign-in stand-in gave the device for `email`.
  void IssueSignInToken(std::string token, std::string email);
  // The size of the zone item and stage-hub bundles served from now on (default kDefaultItemBundleBytes); a
  // size below what a bundle of that name needs, or above what a bundle may be, is clamped.
  void SetItemBundleBytes(std::size_t bytes);

  KeptInMemory Kept() const;

  // The Ludo services' clock in milliseconds (the player's simulated clock when embedded);
  // none goes back to real time.
  void SetLudoClock(ludo::MillisecondsClock clock);
  // A Ludo player's coins; false for an unknown player.
  bool SetLudoCoins(const std::string& playerId, std::int64_t coins);
  std::optional<std::int64_t> LudoCoins(const std::string& playerId) const;
  // Whether a nickname of "Trick:GiveGold" grants coins (a developer setting, off by default).
  void SetLudoCoinTrick(bool on);
  // The room service's controls: its generator, fixed bot dice, a fixed first seat.
  void SeedLudo(std::uint64_t seed);
  void FixLudoDice(std::vector<int> dice);
  void FixLudoFirstSeat(std::optional<int> seat);
  std::size_t LudoDeliveriesKept() const;

 private:
  std::int64_t LudoWheelDraw(std::int64_t total);
  Response HandleLocked(const Request& request);
  // At most every kPruneEverySeconds: forgets expired codes, tokens and the numbers behind them.
  void PruneWhenDue();

  mutable std::mutex mutex_;
  Database database_;
  AppStatus appStatus_;
  FailurePlan failures_;
  std::string smsAuthKey_;
  ControlAccess control_;
  SecondsClock clock_;
  SmsSink sms_;
  OtpService otp_{smsAuthKey_, clock_, sms_};
  SignInTokens signInTokens_{clock_};
  std::optional<std::int64_t> lastPrune_;
  ReviewLogin review_;
  ZoneContentSettings zoneContent_;
  ludo::MillisecondsClock ludoClock_;
  ludo::LudoPlayerData ludoPlayers_;
  ludo::LudoRooms ludoRooms_;
  ludo::LudoChat ludoChat_;
  std::mt19937_64 ludoWheel_{std::random_device{}()};
  std::deque<std::int64_t> ludoWheelDraws_;  // fixed by the controls
  ludo::LudoSocial ludoSocial_;
  Router router_;
};

}  // namespace backend
