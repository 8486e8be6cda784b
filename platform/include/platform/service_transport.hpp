#pragma once
// The one way the Ludo game's service clients reach their services: a call answered once, and a
// member's ordered stream that is polled while the app runs. Answers and deliveries arrive on the
// main thread, at the start of a later frame; while the app is paused no frames run, so nothing
// polls. A WebSocket transport can stand behind the same interface without the clients knowing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using ServiceFields = std::vector<std::pair<std::string, std::string>>;

struct ServiceAnswer {
  bool reached = false;  // false: no reply came (a lost connection)
  long status = 0;
  nlohmann::json body = nlohmann::json::object();  // the reply's JSON, an empty object otherwise
  std::string error;     // why, when not reached or not 2xx
  bool ok() const { return reached && status >= 200 && status < 300; }
  // Worth sending again: no reply at all, or the server's own fault.
  bool transient() const { return !reached || status >= 500; }
};

using AnswerHandler = std::function<void(const ServiceAnswer&)>;
using DeliveryHandler = std::function<void(const nlohmann::json&)>;

// An open stream: polls until closed or lost. Dropping the handle closes it.
class ServiceStream {
 public:
  virtual ~ServiceStream() = default;
  virtual void Close() = 0;
  virtual bool open() const = 0;
  // Deliveries handed over so far (the last "number" read).
  virtual std::int64_t lastNumber() const = 0;
};

class ServiceTransport {
 public:
  virtual ~ServiceTransport() = default;
  // `path` is the service path ("/ludo/rooms/join"); `read` a GET with the fields as its query.
  virtual void Call(const std::string& path, ServiceFields fields, bool read, AnswerHandler answer) = 0;
  // Polls `path` with the member's ticket and the number after which it has read, and hands
  // every delivery over once, in order. `lost` runs once when a poll fails; the stream is closed.
  virtual std::unique_ptr<ServiceStream> OpenStream(const std::string& path, std::string ticket, DeliveryHandler deliver,
                                                    AnswerHandler lost) = 0;
};

// Over the run's web service (the in-process backend or real HTTP): every call is a web request
// to `baseUrl` + path; a stream's polls are marked as polls, so the record counts them only.
std::shared_ptr<ServiceTransport> MakeWebServiceTransport(std::string baseUrl);

}  // namespace platform
