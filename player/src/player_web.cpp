// The player's side of the network: the embedded stand-in backend or a remote one, the printed
// `http` lines, `network`, `backend`, and the checks and listings of requests and events.
#include <httplib.h>

#include <algorithm>

#include "backend/http.hpp"
#include "embedded_backend.hpp"
#include "engine/core/concat.hpp"
#include "event_line.hpp"
#include "platform/services.hpp"
#include "player.hpp"
#include "settings/app_settings.hpp"

namespace player {

namespace {

// Connects the app's web layer to a backend, prints its traffic and checks what was sent. With an
// embedded backend, control commands are direct calls; otherwise they go over HTTP to the address
// in the options. Printing, request checks and the request listing all draw on the run's web
// record, and each printed entry passes through one formatter that masks credentials. Request
// checks move a cursor through the record, so they match in order; event checks search the whole
// list of service events each time. Connecting needs a run, while the network switch may be set
// before there is one.
constexpr std::size_t kShownBodyChars = 240;

// An empty value prints as a pair of quotes, so it can be told from a missing one. Quotes inside a
// value are kept as they are.
std::string Quote(const std::string& value) {
  return value.empty() || value.find_first_of(" \t\"") != std::string::npos ? "\"" + value + "\"" : value;
}

// Bodies that are data (bundles, pictures) print as their size only.
bool Printable(const std::string& body) {
  // Read as unsigned so that the bytes of UTF-8 letters, 0x80 and up, pass as text; as signed
  // chars they would be negative and fall below 0x20.
  for (unsigned char c : body)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// Without the query, so that a check on the end of the path works whatever parameters follow it.
std::string PathOf(const std::string& url) { return backend::SplitTarget(url).path; }

}  // namespace

void Player::ConnectWeb() {
  auto& web = run_->web();
  if (backend_) {
    UseEmbeddedBackend(web, *backend_);
  } else {
    web.UseCurl(options_.backend);
  }
  // The switch may have been set before this run existed; this carries it over.
  web.SetNetworkOn(networkOn_);
  for (auto& secret : AppSettings::Current().Secrets()) web.record().AddSecret(secret);
  // Credentials the app sends and the services answer, whatever their values.
  for (const char* name : {"password", "custom_id", "token", "ticket"}) web.record().MaskFieldsNamed(name);
  // The callback holds this player, which must therefore outlive the last entry the record
  // reports.
  web.record().SetListener([this](const engine::WebRecordEntry& entry) { PrintWeb(entry); });
  // A stream polls every frame: its requests are counted, and printed only when tracing.
  web.record().SetPollListener([this](const engine::WebRecordEntry& entry) {
    if (options_.trace) PrintWeb(entry);
  });
}

std::string Player::WebLine(const engine::WebRecordEntry& original) const {
  // Masking by name needs the separate fields, so it is done on a copy before they are joined into
  // a line.
  const engine::WebRecordEntry entry = engine::MaskedByName(original, run_->web().record().maskedNames());
  std::string line;
  if (entry.kind == engine::WebRecordEntry::Kind::Request) {
    line = entry.method + " " + entry.url;
    for (auto& [name, value] : entry.fields) line += " " + name + "=" + Quote(value);
  } else if (entry.status == 0) {
    // Status 0 stands for an exchange that got no HTTP answer, so there is an error text to show
    // in place of a body.
    line = "failed " + entry.url + " " + entry.error;
  } else {
    std::string body = entry.body.substr(0, kShownBodyChars);
    // The whole body is tested, not just the shown part, so data that begins like text is still
    // caught. 5000 bytes of data print as <5000 bytes>, while a text that long prints its first
    // 240 bytes and an ellipsis.
    if (!Printable(entry.body)) body = engine::Concat("<", std::to_string(entry.body.size()), " bytes>");
    else if (entry.body.size() > kShownBodyChars) body += "…";
    line = engine::Concat(std::to_string(entry.status), " ", entry.url, " ", body);
  }
  // The second pass looks for the secret values themselves in the finished line, which covers the
  // address, the error and the body as well as the fields.
  return MaskSecrets(line, AppSettings::Current().Secrets());
}

void Player::PrintWeb(const engine::WebRecordEntry& entry) { Print("http", WebLine(entry), entry.time); }

Outcome Player::Network(const Words& w) {
  networkOn_ = w[1] == "on";
  // Without a run the choice is only remembered, and ConnectWeb applies it later.
  if (run_) run_->web().SetNetworkOn(networkOn_);
  return {};
}

Outcome Player::Backend(const Words& w) {
  const std::string& what = w[1];
  if (what == "status") {
    // Kept optional so that a message left out differs from an empty one; the remote form then has
    // no msg field at all.
    std::optional<std::string> message;
    if (w.size() > 3) message = w[3];
    if (backend_) {
      backend_->SetAppStatus(w[2], message);
      return {};
    }
    engine::FormFields fields = {{"type", w[2]}};
    if (message) fields.emplace_back("msg", *message);
    return ControlRemoteBackend("/_control/status", fields);
  }
  if (what == "fail") {
    if (backend_) {
      backend_->FailNext(w[2], std::stoi(w[3]));
      return {};
    }
    return ControlRemoteBackend("/_control/fail", {{"path", w[2]}, {"code", w[3]}});
  }
  return {Status::Error, "backend " + what + " is not available in this build yet"};
}

namespace {

// The header that jubble-backend checks on every control call.
constexpr const char* kControlTokenHeader = "X-Control-Token";

httplib::Client RemoteClient(const std::string& address) {
  httplib::Client client(address);
  // Both limits are in seconds. They keep a script from hanging on a backend that accepts no
  // connection or sends nothing.
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  return client;
}

httplib::Headers ControlHeaders(const std::string& token) {
  // Each client here serves a single request, so the connection need not be kept open.
  httplib::Headers headers = {{"Connection", "close"}};
  if (!token.empty()) headers.emplace(kControlTokenHeader, token);
  return headers;
}

// The body of a 200 answer, or why there is none.
Outcome Answered(const httplib::Result& result, const std::string& address, const std::string& path, std::string* body) {
  // This has to come first: without an answer there is no status to read.
  if (!result) return {Status::Error, "the backend at " + address + " did not answer"};
  if (result->status != 200) {
    const bool refused = result->status == 401 || result->status == 403;
    return {Status::Error, "the backend refused " + path + ": " + std::to_string(result->status) +
                               (refused ? " (give its control token with --backend-token)" : "")};
  }
  // Callers that only need the success pass null. On failure the caller's string is left
  // untouched.
  if (body) *body = result->body;
  return {};
}

}  // namespace

Outcome Player::ControlRemoteBackend(const std::string& path, const engine::FormFields& fields) {
  auto client = RemoteClient(options_.backend);
  httplib::Params params;
  // Params is a multimap, so a name given twice is sent twice.
  for (auto& [name, value] : fields) params.emplace(name, value);
  return Answered(client.Post(path.c_str(), ControlHeaders(options_.backendToken), params), options_.backend, path,
                  nullptr);
}

Outcome Player::ReadRemoteBackend(const std::string& path, std::string& body) {
  auto client = RemoteClient(options_.backend);
  return Answered(client.Get(path.c_str(), ControlHeaders(options_.backendToken)), options_.backend, path, &body);
}

Outcome Player::ExpectRequest(const Words& w) {
  const auto& entries = run_->web().record().entries();
  // The search starts after the last match, so two equal checks need two requests.
  for (std::size_t i = requestCursor_; i < entries.size(); ++i) {
    const auto& e = entries[i];
    // The method must be equal but the path need only end with the given text: "/login" also
    // matches "/api/login".
    if (e.kind != engine::WebRecordEntry::Kind::Request || e.method != w[2] || !PathOf(e.url).ends_with(w[3]))
      continue;
    bool all = true;
    for (std::size_t f = 4; f < w.size() && all; ++f) {
      // Split at the first equals sign, so "a=b=c" asks for the field a with the value "b=c".
      const auto eq = w[f].find('=');
      const std::string name = w[f].substr(0, eq), value = w[f].substr(eq + 1);
      bool found = false;
      // A field may be in the form or in the address's query, and where a name is repeated, one
      // fitting value is enough.
      for (auto& [fn, fv] : e.fields) found = found || (fn == name && fv == value);
      for (auto& [fn, fv] : backend::DecodeForm(backend::SplitTarget(e.url).query).fields)
        found = found || (fn == name && fv == value);
      all = found;
    }
    if (!all) continue;
    // Requests skipped on the way are behind the cursor too. A failed check does not move it.
    requestCursor_ = i + 1;
    return {};
  }
  return Failed("no " + w[2] + " request to " + w[3] + " with those fields" +
                (requestCursor_ > 0 ? " after the one matched last" : std::string(" since boot")));
}

Outcome Player::ExpectNoRequest(const std::string& path) {
  // Starts at the first entry whatever the cursor says, so a request that an earlier check matched
  // counts here as well.
  for (const auto& e : run_->web().record().entries())
    if (e.kind == engine::WebRecordEntry::Kind::Request && PathOf(e.url).ends_with(path))
      return Failed("a request to " + e.url + " was sent");
  return {};
}

namespace {
// A property's one parameter is its value; an event's are the parameters it was sent with.
bool Carries(const platform::ServiceEvent& e, const std::string& key, const std::string& value) {
  // A property is asked for as value=V, whatever name its parameter is stored under.
  if (e.kind == "property") return key == "value" && !e.values.empty() && e.values.front().second == value;
  return std::any_of(e.values.begin(), e.values.end(), [&](const auto& kv) { return kv.first == key && kv.second == value; });
}
}  // namespace

Outcome Player::ExpectEvent(const Words& w, bool present) {
  const std::string& name = w[2];
  bool named = false;
  for (const auto& e : platform::ServiceEvents()) {
    if (e.name != name) continue;
    // For an event that must be absent the name alone decides; parameters are not compared.
    if (!present) return Failed("the " + e.service + " stand-in recorded " + name);
    // Remembered so that the failure can tell an event with other parameters from one that never
    // came.
    named = true;
    bool all = true;
    for (std::size_t i = 3; i < w.size() && all; ++i) {
      const auto eq = w[i].find('=');
      all = Carries(e, w[i].substr(0, eq), w[i].substr(eq + 1));
    }
    // One event has to carry all the parameters; they are not collected from several. It is not
    // used up, so a later check may match it again.
    if (all) return {};
  }
  if (!present) return {};
  return Failed(named ? "no " + name + " with those parameters was recorded" : "no service recorded " + name);
}

void Player::ShowRequests() {
  // Goes through the whole record, so answers and failures are listed along with the requests.
  for (const auto& e : run_->web().record().entries()) Print("show", WebLine(e));
}

void Player::ShowEvents() {
  for (const auto& e : platform::ServiceEvents()) {
    std::string text = e.service + " " + e.kind + " " + e.name;
    for (auto& [key, value] : e.values) text += " " + key + "=" + value;
    Print("show", text);
  }
}

}  // namespace player
