/*
 * Carries service calls and delivery streams over web requests. Send starts a request and lists it
 * with its handler; once a frame, Tick takes out the finished ones, calls their handlers and then
 * lets the open streams poll again. A stream is a series of GET requests, each asking for what
 * came after the last number seen. Without a current run nothing is sent.
 */
#include <optional>

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "engine/web/web_request.hpp"
#include "platform/service_transport.hpp"

namespace platform {

namespace {

// Requests in flight and open streams; checked at the start of each frame of the run.
struct Pending {
  engine::WebRequest request;
  AnswerHandler answer;
};

class StreamState;

struct Traffic {
  std::vector<Pending> pending;
  // Weak, so that this list does not keep a stream alive; its WebStream owns the state.
  std::vector<std::weak_ptr<StreamState>> streams;
};

engine::Static<Traffic> traffic;
engine::Static<engine::Run*> hookedRun{nullptr};

ServiceAnswer AnswerOf(const engine::WebRequest& request) {
  ServiceAnswer answer;
  answer.reached = request.result() != engine::WebResult::ConnectionError;
  answer.status = request.responseCode();
  answer.error = request.error();
  // Parses without exceptions: text that is not JSON, such as an error page, or JSON that is not
  // an object leaves the body at its default.
  auto body = nlohmann::json::parse(request.text(), nullptr, false);
  if (!body.is_discarded() && body.is_object()) answer.body = std::move(body);
  return answer;
}

void Send(engine::WebRequest request, AnswerHandler answer);

// Expects a url without a query of its own. The fields ticket=T and after=5 add ?ticket=T&after=5.
std::string WithQuery(const std::string& url, const ServiceFields& fields) {
  std::string out = url;
  char separator = '?';
  for (const auto& field : fields) {
    out += separator + engine::FormEncode({field});
    separator = '&';
  }
  return out;
}

class StreamState : public std::enable_shared_from_this<StreamState> {
 public:
  StreamState(std::string url, std::string ticket, DeliveryHandler deliver, AnswerHandler lost)
      : url_(std::move(url)), ticket_(std::move(ticket)), deliver_(std::move(deliver)), lost_(std::move(lost)) {}

  void Tick() {
    // One poll at a time per stream: the next goes out after Answered has cleared the flag.
    if (!open_ || polling_) return;
    polling_ = true;
    auto request = engine::WebRequest::Get(WithQuery(url_, {{"ticket", ticket_}, {"after", std::to_string(last_)}}));
    request.MarkPolled();
    // A reply that comes after the stream is gone is ignored. While an answer is handled, the lock
    // keeps the state alive even if a handler destroys the stream.
    Send(std::move(request), [weak = weak_from_this()](const ServiceAnswer& answer) {
      if (auto self = weak.lock()) self->Answered(answer);
    });
  }

  void Answered(const ServiceAnswer& answer) {
    polling_ = false;
    if (!open_) return;
    // One failed poll, or a reply without deliveries, ends the stream for good. A stream closed by
    // its owner has returned above and does not call lost_.
    if (!answer.ok() || !answer.body.contains("deliveries")) {
      open_ = false;
      if (lost_) lost_(answer);
      return;
    }
    for (const auto& delivery : answer.body.at("deliveries")) {
      const std::int64_t number = delivery.value("number", std::int64_t{0});
      // Skips repeats: with last_ at 5, the numbers 4, 5 and 6 pass on just 6. Numbers must rise
      // within a reply; a delivery without one reads as 0 and is skipped.
      if (number <= last_) continue;
      last_ = number;
      if (deliver_) deliver_(delivery);
      if (!open_) return;  // a handler closed the stream
    }
  }

  bool open_ = true;
  std::int64_t last_ = 0;

 private:
  std::string url_;
  std::string ticket_;
  DeliveryHandler deliver_;
  AnswerHandler lost_;
  bool polling_ = false;
};

void Tick() {
  auto& t = *traffic;
  std::vector<Pending> done;
  // Finished requests are moved out before their handlers run, since a handler may send another
  // request and grow the list.
  std::erase_if(t.pending, [&](Pending& p) {
    if (!p.request.isDone()) return false;
    done.push_back(std::move(p));
    return true;
  });
  for (auto& p : done) {
    const ServiceAnswer answer = AnswerOf(p.request);
    p.request.Dispose();
    if (p.answer) p.answer(answer);
  }
  std::erase_if(t.streams, [](const std::weak_ptr<StreamState>& s) { return s.expired(); });
  const auto streams = t.streams;
  for (const auto& weak : streams) {
    if (auto stream = weak.lock()) stream->Tick();
  }
}

bool Hooked() {
  engine::Run* run = engine::Run::CurrentOrNull();
  // A run that has ended sends nothing more (a client going away with it says no goodbye).
  if (run == nullptr || run->ended()) return false;
  if (*hookedRun != run) {
    hookedRun = run;
    run->AddFrameHook([] { Tick(); });
  }
  return true;
}

void Send(engine::WebRequest request, AnswerHandler answer) {
  // Outside a run the handler is dropped without being called.
  if (!Hooked()) return;
  request.Send();
  traffic->pending.push_back({std::move(request), std::move(answer)});
}

class WebStream : public ServiceStream {
 public:
  explicit WebStream(std::shared_ptr<StreamState> state) : state_(std::move(state)) {}
  // Closing matters when the state outlives this object, as when a delivery handler destroys the
  // stream: the delivery loop then stops.
  ~WebStream() override { Close(); }
  void Close() override { state_->open_ = false; }
  bool open() const override { return state_->open_; }
  std::int64_t lastNumber() const override { return state_->last_; }

 private:
  std::shared_ptr<StreamState> state_;
};

class WebServiceTransport : public ServiceTransport {
 public:
  explicit WebServiceTransport(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  void Call(const std::string& path, ServiceFields fields, bool read, AnswerHandler answer) override {
    const std::string url = baseUrl_ + path;
    Send(read ? engine::WebRequest::Get(WithQuery(url, fields)) : engine::WebRequest::Post(url, std::move(fields)), std::move(answer));
  }

  std::unique_ptr<ServiceStream> OpenStream(const std::string& path, std::string ticket, DeliveryHandler deliver,
                                            AnswerHandler lost) override {
    auto state = std::make_shared<StreamState>(baseUrl_ + path, std::move(ticket), std::move(deliver), std::move(lost));
    // Without a run the caller gets a stream that is already closed, and lost is not called.
    if (Hooked()) traffic->streams.push_back(state);
    else state->open_ = false;
    return std::make_unique<WebStream>(std::move(state));
  }

 private:
  std::string baseUrl_;
};

}  // namespace

std::shared_ptr<ServiceTransport> MakeWebServiceTransport(std::string baseUrl) {
  return std::make_shared<WebServiceTransport>(std::move(baseUrl));
}

}  // namespace platform
