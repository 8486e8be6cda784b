#pragma once
// How web requests travel: a transport behind one interface, the per-run web service that owns
// it (with the network switch and the record of every request and reply), and the in-process
// transport that hands each request to a handler.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/web_request.hpp"

namespace engine {

class Run;

// Called by the web service only, from its Poll (never from inside a transport's own callbacks).
class WebTransport {
 public:
  virtual ~WebTransport() = default;
  virtual void Start(std::shared_ptr<WebExchange> exchange) = 0;
  // Forgets a request the service has given up on; a no-op for one the transport no longer holds.
  virtual void Cancel(const WebExchange& exchange) = 0;
  // Moves every request along without blocking; feeds the exchanges it holds.
  virtual void Poll() = 0;
};

// Answers each request with a handler (the embedded backend, or a test's), on the poll after it
// was sent. A handler that throws answers 500. A body longer than one chunk arrives a chunk per
// poll, with the download progress rising, as it would over a network.
class InProcessTransport : public WebTransport {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  static constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
  explicit InProcessTransport(Handler handler) : handler_(std::move(handler)) {}

  void Start(std::shared_ptr<WebExchange> exchange) override;
  void Cancel(const WebExchange& exchange) override;
  void Poll() override;

 private:
  struct Reply {
    std::shared_ptr<WebExchange> exchange;
    HttpResponse response;
    std::size_t sent = 0;
  };
  // False once the reply is over: complete, or given up by its exchange.
  static bool FeedChunk(Reply& reply);

  Handler handler_;
  std::vector<std::shared_ptr<WebExchange>> waiting_;
  std::vector<Reply> replying_;
};

struct WebRecordEntry {
  enum class Kind { Request, Reply };
  Kind kind = Kind::Request;
  std::uint64_t id = 0;  // pairs a reply with its request
  double time = 0;       // simulated seconds since boot
  std::string method;
  std::string url;
  FormFields fields;     // requests
  long status = 0;       // replies; 0 when no reply came
  WebResult result = WebResult::InProgress;  // replies
  std::string error;     // replies
  std::string body;      // replies downloaded to memory
  bool polled = false;   // a stream's poll or its reply
};

// The entry with *** for the value of every form field, query parameter and JSON reply key whose
// name holds a masked name (compared without case, blanks, "_" or "-": "custom_id" masks
// "CustomId", "ticket" masks "SessionTicket").
WebRecordEntry MaskedByName(WebRecordEntry entry, const std::vector<std::string>& maskedNames);
// The one-line printable text of an entry, masked by name and every registered secret shown as ***.
std::string PrintableLine(const WebRecordEntry& entry, const std::vector<std::string>& secrets,
                          const std::vector<std::string>& maskedNames = {});

// Every request and reply of a run, in order. Kept whole: tests and the player read it. Polls of
// an ordered stream are only counted (a stream polls every frame for as long as it is open) and
// go to the poll listener.
class WebRecord {
 public:
  using Listener = std::function<void(const WebRecordEntry&)>;

  void Add(WebRecordEntry entry);
  const std::vector<WebRecordEntry>& entries() const { return entries_; }
  std::uint64_t polls() const { return polls_; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void SetPollListener(Listener listener) { pollListener_ = std::move(listener); }
  void AddSecret(std::string secret);
  void MaskFieldsNamed(std::string name);
  const std::vector<std::string>& maskedNames() const { return maskedNames_; }
  std::string Printable(const WebRecordEntry& entry) const { return PrintableLine(entry, secrets_, maskedNames_); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<WebRecordEntry> entries_;
  std::vector<std::string> secrets_;
  std::vector<std::string> maskedNames_;
  std::uint64_t polls_ = 0;
  Listener listener_;
  Listener pollListener_;
};

struct CurlOptions {
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 60;  // the whole request; 0 for none
  // Real time a frame may give the sockets while transfers are in flight. Simulated frames run far
  // faster than real ones, so without it a request over the network would take simulated minutes.
  int frameWaitMs = 2;
};

// The run's web service: the transport in use, the network switch and the record. Requests are
// only queued when sent; everything happens in Poll, once per frame.
class WebService {
 public:
  // The newest service becomes the current one, which WebRequest::Send() uses.
  WebService();
  ~WebService();
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;
  static WebService* Current();

  // Polls at the start of every frame of `run`, for as long as both exist.
  void Attach(Run& run);

  // Requests in flight on the previous transport fail as a lost connection.
  void UseInProcess(InProcessTransport::Handler handler);
  // Real HTTP(S). The base URL is where the app's settings point; request URLs are used as given.
  void UseCurl(std::string baseUrl, CurlOptions options = {});
  void UseTransport(std::unique_ptr<WebTransport> transport);
  const std::string& baseUrl() const { return baseUrl_; }

  // While off, every request in flight and every new one fails as a lost connection would, on the
  // next poll. Back on, new requests go through.
  void SetNetworkOn(bool on);
  bool networkOn() const { return networkOn_; }

  WebRecord& record() { return record_; }
  std::size_t inFlight() const { return flights_.size(); }

  void Send(std::shared_ptr<WebExchange> exchange);
  void Poll();

 private:
  struct Flight {
    std::shared_ptr<WebExchange> exchange;
    std::uint64_t id;
    bool started = false;
    bool cutOff = false;  // the network went off while it was on its way
  };
  void CutOffAll();
  void StartQueued();
  void FinishDone();
  void RecordReply(const Flight& flight);

  std::unique_ptr<WebTransport> transport_;
  std::string baseUrl_;
  bool networkOn_ = true;
  WebRecord record_;
  std::vector<Flight> flights_;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
