/*
 * Posts single events, timed activities and session records to the backend as web forms. A timed
 * activity needs setStartTime, setEndTime and then SendTimeData, because DurationPost reads the
 * members the first two fill. For sessions, Update keeps the running end time and duration in the
 * preferences, and the next SessionPost sends them as the last session's. The newSess flag holds
 * Update back until the session request has finished, so a fresh launch does not overwrite those
 * values before they are read.
 */
#include "shell/data_tracking.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/web/json_reader.hpp"
#include "engine/core/run.hpp"
#include "identity/user_manager.hpp"
#include "settings/app_settings.hpp"

namespace {

std::string TrackingUrl(const std::string& endpoint) {
  return AppSettings::Current().backendHost + "/corvanejubble/api/event/" + endpoint;
}

// The cast drops the fraction, so 59.9 becomes "59".
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<long long>(seconds)); }

// Only the first argument is converted, so the second must already be in upper case. Taking each
// character as unsigned char keeps toupper defined for bytes above 127.
bool SameIgnoringCase(std::string a, std::string_view b) {
  std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::toupper(c); });
  return a == b;
}

}  // namespace

std::string DataTracking::CurrentTime() { return engine::run().wallClock().FormatLocal("yyyy-MM-dd HH:mm:ss"); }

double DataTracking::SecondsSince1970() { return static_cast<double>(engine::run().wallClock().UtcSeconds()); }

// Empty when no user manager is live. EventPost and DurationPost then send "GUEST", while
// SessionPost sends the empty value as it is.
std::string DataTracking::UserId() const {
  auto* users = UserManager::instance->Get();
  return users ? users->uID : std::string();
}

void DataTracking::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  event_URL = TrackingUrl("capture_events");
  timeevent_URL = TrackingUrl("duration_events");
  session_URL = TrackingUrl("user_session_log");
  newSess = false;
  pauseDiff = 0;
  // A session is tracked from Start only if a user id has been stored; otherwise it waits for a
  // call to StartTimeTrack.
  if (engine::prefs().HasKey("user_ID")) StartTimeTrack();
  else engine::Log("NONE");
}

void DataTracking::Update() {
  if (!newSess) return;
  auto& prefs = engine::prefs();
  // Refreshed on every frame, so the values left behind are those of the last frame that ran.
  prefs.SetString(end, CurrentTime());
  endTS = SecondsSince1970();
  diff = endTS - startTS;
  prefs.SetString(dur, WholeSeconds(diff));
}

void DataTracking::OnApplicationPause(bool paused) {
  if (paused) {
    pauseTS = SecondsSince1970();
    return;
  }
  if (!newSess) return;
  unpauseTS = SecondsSince1970();
  // Pauses add up: one of 10 seconds and one of 20 store 30. SessionPost later takes the sum off
  // the stored duration, which is wall-clock time and includes the pauses.
  pauseDiff += static_cast<float>(unpauseTS - pauseTS);
  engine::prefs().SetInt("PauseDiff", static_cast<int>(pauseDiff));
}

void DataTracking::SendData(int aid, int eid) { StartCoroutine(EventPost(aid, eid)); }

void DataTracking::setStartTime() {
  startTime = CurrentTime();
  startStamp = SecondsSince1970();
}

void DataTracking::setEndTime() {
  endTime = CurrentTime();
  endStamp = SecondsSince1970();
}

void DataTracking::SendTimeData(int aid, int eid) { StartCoroutine(DurationPost(aid, eid)); }

void DataTracking::StartTimeTrack() {
  startSession = CurrentTime();
  startTS = SecondsSince1970();
  StartCoroutine(SessionPost());
}

engine::Routine DataTracking::EventPost(int aid, int eid) {
  engine::Log("Data Capture: " + std::to_string(aid) + std::to_string(eid));
  const std::string uid = UserId();
  engine::Log(uid);
  engine::FormFields form = {{"uid", uid.empty() ? "GUEST" : uid},
                             {"aid", std::to_string(aid)},
                             {"eid", std::to_string(eid)},
                             {"qrcode", " "}};
  co_await Post("capture_events", std::move(form));
}

engine::Routine DataTracking::DurationPost(int aid, int eid) {
  // A start stamp of 1000 and an end stamp of 1075 give "75".
  timeDiff = WholeSeconds(endStamp - startStamp);
  const std::string uid = UserId();
  engine::FormFields form = {{"uid", uid.empty() ? "GUEST" : uid},
                             {"aid", std::to_string(aid)},
                             {"eid", std::to_string(eid)},
                             {"tid", "1"},
                             {"st", startTime},
                             {"et", endTime},
                             {"dur", timeDiff}};
  co_await Post("duration_events", std::move(form));
}

engine::Routine DataTracking::SessionPost() {
  auto& prefs = engine::prefs();
  engine::FormFields form = {{"uid", UserId()}, {"c_st", startSession}};
  // The fields of the last session are sent only if one was recorded before; a first session
  // carries just the user and its start.
  if (prefs.HasKey(prev)) {
    form.emplace_back("l_st", prefs.GetString(strt));
    form.emplace_back("l_et", prefs.GetString(end));
    std::string lastDuration = prefs.GetString(dur);
    if (prefs.HasKey("PauseDiff")) {
      long long stored = 0;
      // If the text does not begin with a number, stored keeps its 0.
      std::from_chars(lastDuration.data(), lastDuration.data() + lastDuration.size(), stored);
      const int paused = prefs.GetInt("PauseDiff");
      engine::Log("Old Time: " + std::to_string(stored));
      engine::Log("Diff: " + std::to_string(paused));
      engine::Log("New Time: " + std::to_string(stored - paused));
      // A stored duration of 600 with 45 seconds paused is sent as "555".
      lastDuration = std::to_string(stored - paused);
      prefs.SetString(dur, lastDuration);
    }
    form.emplace_back("l_du", lastDuration);
  }
  // From here the preferences describe the new session, so the old start time must have been read
  // above. Dropping "PauseDiff" keeps the old pauses from being taken off again next time.
  prefs.SetString(prev, "Yes");
  prefs.SetString(strt, startSession);
  prefs.DeleteKey("PauseDiff");
  co_await Post("user_session_log", std::move(form));
}

engine::Routine DataTracking::Post(std::string endpoint, engine::FormFields form) {
  const bool session = endpoint == "user_session_log";
  auto request = engine::WebRequest::Post(TrackingUrl(endpoint), std::move(form));
  co_await request.Send();
  // The session is kept current from here on, whatever the reply.
  if (session) newSess = true;
  // The text is copied out before the request is disposed of, since the parsing below still needs
  // it.
  const std::string text = request.text();
  request.Dispose();
  engine::Log(text);
  const auto json = engine::JsonReader::Parse(text);
  const auto type = json.root()["header"]["type"].AsText();
  // A reply without a text value at header.type is logged only as raw text, with neither "Saved"
  // nor "Failed".
  if (!type) co_return;
  engine::Log(SameIgnoringCase(*type, "SUCCESS") ? "Saved" : "Failed");
}
