/*
 * Carries web requests from a queue to a finished reply and keeps a printable record of both.
 * WebService::Send only queues and records; the work happens in Poll, which Attach hooks to the
 * run's frames: it fails cut-off requests, starts queued ones, lets the transport move on and
 * records what is done. The in-process transport answers from a handler and delivers the body in
 * chunks, one per Poll. Entries are stored unmasked; masked names and secrets are applied only
 * when PrintableLine builds the text.
 */
#include "engine/web/web_transport.hpp"

#include <cctype>
#include <functional>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

#include "engine/core/concat.hpp"
#include "engine/web/curl_transport.hpp"
#include "engine/core/run.hpp"

namespace engine {

// --- InProcessTransport ------------------------------------------------------------------------

void InProcessTransport::Start(std::shared_ptr<WebExchange> exchange) { waiting_.push_back(std::move(exchange)); }

// An exchange may sit in either list, depending on whether its handler has run, so both are
// searched.
void InProcessTransport::Cancel(const WebExchange& exchange) {
  std::erase_if(waiting_, [&](const auto& e) { return e.get() == &exchange; });
  std::erase_if(replying_, [&](const Reply& r) { return r.exchange.get() == &exchange; });
}

void InProcessTransport::Poll() {
  // Replies already under way move on first, so a new request never overtakes their next chunk.
  std::erase_if(replying_, [](Reply& reply) { return !FeedChunk(reply); });
  // Emptying the queue first means that a Start made from inside a handler does not disturb this
  // loop; it waits for the next Poll.
  auto batch = std::exchange(waiting_, {});
  for (auto& exchange : batch) {
    if (exchange->done()) continue;
    HttpResponse response;
    try {
      // Without a handler the status is 0, which Complete turns into a failed connection.
      response = handler_ ? handler_(exchange->request()) : HttpResponse{0, {}};
    } catch (const std::exception&) {
      // A handler that throws looks like a server error to the caller: status 500 and an empty
      // body.
      response = {500, {}};
    }
    // A HEAD reply has no body by definition, and a reply without a status must not deliver bytes
    // before it fails.
    if (response.status <= 0 || exchange->request().method == "HEAD") response.body.clear();
    Reply reply{std::move(exchange), std::move(response), 0};
    if (FeedChunk(reply)) replying_.push_back(std::move(reply));
  }
}

// Delivers the next chunk and returns whether more remain. A body of 2.5 chunks takes three calls:
// progress 0.4, then 0.8, then Complete. An empty body completes on the first call.
bool InProcessTransport::FeedChunk(Reply& reply) {
  auto& exchange = *reply.exchange;
  if (exchange.done()) return false;
  const auto& body = reply.response.body;
  const auto size = std::min(kChunkBytes, body.size() - reply.sent);
  // Receive refuses bytes when the download file cannot be written; the exchange has then ended
  // and the reply is dropped.
  if (size > 0 && !exchange.Receive(std::string_view(body).substr(reply.sent, size))) return false;
  reply.sent += size;
  if (reply.sent < body.size()) {
    exchange.SetProgress(static_cast<float>(reply.sent) / static_cast<float>(body.size()), 1.f);
    return true;
  }
  exchange.Complete(reply.response.status);
  return false;
}

// --- record ------------------------------------------------------------------------------------

namespace {

constexpr std::size_t kPrintedBodyLimit = 200;

// A secret sent in a form or query appears in its encoded spelling, so "a b" must also be looked
// for as "a+b".
std::string EncodedForm(const std::string& secret) {
  auto encoded = FormEncode({{secret, ""}});
  encoded.pop_back();  // the '=' of the empty value
  return encoded;
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
  if (what.empty()) return;
  // The search goes on behind the inserted text; otherwise a secret of "*" would be found again
  // inside its own "***" without end.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

std::string Masked(std::string text, const std::vector<std::string>& secrets) {
  for (const auto& secret : secrets) {
    ReplaceAll(text, secret, "***");
    ReplaceAll(text, EncodedForm(secret), "***");
  }
  return text;
}

std::string OneLine(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

// Masks before cutting, so a secret that crosses the limit cannot leave its first half visible.
// The size in brackets is that of the original body.
std::string PrintedBody(const std::string& body, const std::vector<std::string>& secrets) {
  auto text = OneLine(Masked(body, secrets));
  if (text.size() <= kPrintedBodyLimit) return text;
  return text.substr(0, kPrintedBodyLimit) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::string Outcome(const WebRecordEntry& entry) {
  if (entry.result == WebResult::ConnectionError) return "ConnectionError: " + entry.error;
  if (entry.result == WebResult::ProtocolError) return entry.error;
  return std::to_string(entry.status);
}

// Lower case without blanks, "_" or "-".
std::string Folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == ' ' || c == '_' || c == '-') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// A masked name matches anywhere inside a field name once both are folded: "api key" covers
// "X-Api_Key", since "xapikey" contains "apikey".
bool NameIsMasked(std::string_view name, const std::vector<std::string>& maskedNames) {
  const std::string folded = Folded(name);
  for (const auto& masked : maskedNames) {
    if (folded.find(Folded(masked)) != std::string::npos) return true;
  }
  return false;
}

// Goes through the query pair by pair and leaves the rest of the URL as it is. With token masked,
// /a?token=1&x&y=2 becomes /a?token=***&x&y=2; x has no value to hide.
template <typename Masked>
std::string MaskedQuery(const std::string& url, const Masked& masked) {
  const auto question = url.find('?');
  if (question == std::string::npos) return url;
  std::string out = url.substr(0, question + 1);
  std::string_view query = std::string_view(url).substr(question + 1);
  bool first = true;
  while (true) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto equals = pair.find('=');
    if (!first) out += '&';
    first = false;
    if (equals != std::string_view::npos && masked(pair.substr(0, equals))) out += Concat(pair.substr(0, equals + 1), "***");
    else out += pair;
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return out;
}

void MaskJson(nlohmann::json& value, const std::function<bool(std::string_view)>& masked) {
  if (value.is_array()) {
    for (auto& item : value) MaskJson(item, masked);
    return;
  }
  if (!value.is_object()) return;
  for (auto& [key, item] : value.items()) {
    // Only plain values are replaced. An object or array is kept, and the search goes on inside
    // it.
    if (masked(key) && !item.is_structured()) item = "***";
    else MaskJson(item, masked);
  }
}

// A JSON body with the values of masked keys as ***; any other body as it came.
std::string MaskedKeys(const std::string& body, const std::function<bool(std::string_view)>& masked) {
  if (body.empty() || (body.front() != '{' && body.front() != '[')) return body;
  // With exceptions switched off, text that is not valid JSON comes back as a discarded value and
  // is printed unchanged.
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) return body;
  nlohmann::json before = json;
  MaskJson(json, masked);
  // dump() would change the spacing, so a body in which nothing was masked keeps its own text.
  return json == before ? body : json.dump();
}

std::string Stamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

// Works on its own copy, so the entry in the record keeps the real values.
WebRecordEntry MaskedByName(WebRecordEntry entry, const std::vector<std::string>& maskedNames) {
  if (maskedNames.empty()) return entry;
  const auto masked = [&](std::string_view name) { return NameIsMasked(name, maskedNames); };
  entry.url = MaskedQuery(entry.url, masked);
  for (auto& [name, value] : entry.fields) {
    if (masked(name)) value = "***";
  }
  entry.body = MaskedKeys(entry.body, masked);
  return entry;
}

// A request prints like #3 1.250 > GET /scores with its fields behind it, and the reply like #3
// 1.300 < GET /scores 200 with its body. The shared number ties the two together.
std::string PrintableLine(const WebRecordEntry& original, const std::vector<std::string>& secrets,
                          const std::vector<std::string>& maskedNames) {
  const WebRecordEntry entry = MaskedByName(original, maskedNames);
  const bool request = entry.kind == WebRecordEntry::Kind::Request;
  std::string line = Concat("#", std::to_string(entry.id), " ", Stamp(entry.time), request ? " > " : " < ",
                            entry.method, " ", entry.url);
  if (request) {
    for (const auto& [name, value] : entry.fields) line += " " + name + "=\"" + value + "\"";
    return OneLine(Masked(std::move(line), secrets));
  }
  // The error text is masked together with the line. The body is added afterwards because it has
  // its own length limit.
  line = OneLine(Masked(Concat(line, " ", Outcome(entry)), secrets));
  if (!entry.body.empty()) line += Concat(" ", PrintedBody(entry.body, secrets));
  return line;
}

void WebRecord::Add(WebRecordEntry entry) {
  // Polled traffic is not stored, so requests repeated all the time do not fill the record.
  // Requests are counted, replies are not, and the poll listener gets both.
  if (entry.polled) {
    if (entry.kind == WebRecordEntry::Kind::Request) ++polls_;
    if (pollListener_) pollListener_(entry);
    return;
  }
  entries_.push_back(std::move(entry));
  if (listener_) listener_(entries_.back());
}

void WebRecord::MaskFieldsNamed(std::string name) {
  if (std::ranges::find(maskedNames_, name) == maskedNames_.end()) maskedNames_.push_back(std::move(name));
}

// Order matters to Masked: with abc tried before abcdef, the text abcdef would print as ***def.
void WebRecord::AddSecret(std::string secret) {
  if (secret.empty() || std::ranges::find(secrets_, secret) != secrets_.end()) return;
  secrets_.push_back(std::move(secret));
  // Longer secrets first, so one that contains another is hidden whole.
  std::ranges::stable_sort(secrets_, [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

// --- WebService --------------------------------------------------------------------------------

namespace {
WebService* current = nullptr;

double Now() {
  auto* run = Run::CurrentOrNull();
  return run ? run->clock().realtimeSinceStartup : 0;
}
}  // namespace

WebService::WebService() { current = this; }

WebService::~WebService() {
  // A newer service may have taken over; destroying the older one must not unset it.
  if (current == this) current = nullptr;
  // The transport goes first, so it no longer works on the exchanges that are failed below.
  transport_.reset();
  for (auto& flight : flights_) flight.exchange->Fail(kCannotConnect);
}

WebService* WebService::Current() { return current; }

void WebService::Attach(Run& run) {
  // The hook belongs to the run and may outlive the service; the weak token keeps it from calling
  // Poll through a dangling pointer.
  run.AddFrameHook([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Poll();
  });
}

void WebService::UseInProcess(InProcessTransport::Handler handler) {
  baseUrl_.clear();
  UseTransport(std::make_unique<InProcessTransport>(std::move(handler)));
}

void WebService::UseCurl(std::string baseUrl, CurlOptions options) {
  UseTransport(std::make_unique<CurlTransport>(options));
  baseUrl_ = std::move(baseUrl);
}

// Requests already started fail with the old transport, while those still queued go to the new one
// at the next Poll.
void WebService::UseTransport(std::unique_ptr<WebTransport> transport) {
  for (auto& flight : flights_) {
    if (!flight.started) continue;
    flight.exchange->Fail(kCannotConnect);
    if (transport_) transport_->Cancel(*flight.exchange);
    // Keeps FinishDone from cancelling this flight on the new transport, which never started it.
    flight.started = false;
  }
  transport_ = std::move(transport);
}

// Only marks the open requests; they fail at the next Poll, even if the network is back on by
// then.
void WebService::SetNetworkOn(bool on) {
  networkOn_ = on;
  if (!on)
    for (auto& flight : flights_) flight.cutOff = true;
}

void WebService::Send(std::shared_ptr<WebExchange> exchange) {
  const auto& request = exchange->request();
  WebRecordEntry entry;
  entry.kind = WebRecordEntry::Kind::Request;
  entry.id = nextId_;
  entry.time = Now();
  entry.method = request.method;
  entry.url = request.url;
  entry.fields = request.fields;
  entry.polled = request.polled;
  // The flight is queued and its number used up before the record's listener runs, so a request
  // sent from that listener gets the next number.
  flights_.push_back({std::move(exchange), nextId_++, false, !networkOn_});
  record_.Add(std::move(entry));
}

// Cut-off requests fail first so that they never start. A queued request can start, be answered
// and be recorded within one call.
void WebService::Poll() {
  for (std::size_t i = 0; i < flights_.size(); ++i)
    if (flights_[i].cutOff) flights_[i].exchange->Fail(kCannotConnect);
  StartQueued();
  if (transport_) transport_->Poll();
  FinishDone();
}

void WebService::StartQueued() {
  for (std::size_t i = 0; i < flights_.size(); ++i) {
    if (flights_[i].started || flights_[i].exchange->done()) continue;
    flights_[i].started = true;
    if (transport_) transport_->Start(flights_[i].exchange);
    else flights_[i].exchange->Fail(kCannotConnect);
  }
}

void WebService::FinishDone() {
  // The stable partition keeps the sending order on both sides. Finished flights leave flights_
  // before they are recorded, because a record listener may send a new request and so change the
  // list.
  const auto firstDone = std::stable_partition(flights_.begin(), flights_.end(),
                                               [](const Flight& f) { return !f.exchange->done(); });
  std::vector<Flight> finished(std::make_move_iterator(firstDone), std::make_move_iterator(flights_.end()));
  flights_.erase(firstDone, flights_.end());
  for (const auto& flight : finished) {
    // An aborted exchange may still be held by the transport, which has to let go of it.
    if (flight.started && transport_) transport_->Cancel(*flight.exchange);
    RecordReply(flight);
  }
}

void WebService::RecordReply(const Flight& flight) {
  const auto& exchange = *flight.exchange;
  WebRecordEntry entry;
  entry.kind = WebRecordEntry::Kind::Reply;
  entry.id = flight.id;
  entry.time = Now();
  entry.method = exchange.request().method;
  entry.url = exchange.request().url;
  entry.status = exchange.responseCode();
  entry.result = exchange.result();
  entry.error = exchange.error();
  // Empty for a download, whose bytes went to the file.
  entry.body = exchange.body();
  entry.polled = exchange.request().polled;
  record_.Add(std::move(entry));
}

}  // namespace engine
