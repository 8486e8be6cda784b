#pragma once
// Web requests: GET, HEAD and form POST, sent through the run's web service and awaited by a
// routine as an operation. The reply always arrives on a later frame.
//
//   auto request = engine::WebRequest::Post(url, {{"name", "Ann"}});
//   auto op = co_await request.Send();
//   if (request.result() != engine::WebResult::Success) LogWarning(request.error());
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class WebService;

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };
std::string_view WebResultName(WebResult result);

using FormFields = std::vector<std::pair<std::string, std::string>>;
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded, in the fields' order.
std::string FormEncode(const FormFields& fields);
// "404 Not Found": the text a failed HTTP status reads as (and a server's status line after "HTTP/1.1 ").
std::string StatusLine(long status);

// The error text of a request that never got a reply.
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kRequestAborted = "Request aborted";

// What a transport is asked to send.
struct HttpRequest {
  std::string method;  // "GET", "HEAD" or "POST"
  std::string url;
  WebHeaders headers;
  FormFields fields;   // POST only, in order
  std::string body;    // the encoded fields
  bool polled = false; // one of a stream's repeated polls: counted by the record, not kept
};

// What the in-process transport's handler answers. Status 0 means no reply at all, as when the
// connection is lost.
struct HttpResponse {
  long status = 200;
  std::string body;
};

// The state of one request, shared by the app's handles, the web service and the transport.
// Transports feed it; once finished it ignores anything that arrives late.
class WebExchange {
 public:
  explicit WebExchange(HttpRequest request) : request_(std::move(request)) {}
  ~WebExchange();
  WebExchange(const WebExchange&) = delete;
  WebExchange& operator=(const WebExchange&) = delete;

  const HttpRequest& request() const { return request_; }
  const std::filesystem::path& downloadFile() const { return downloadFile_; }

  // Set up before sending; ignored afterwards.
  void AddHeader(std::string name, std::string value);
  void SetDownloadFile(std::filesystem::path file);
  void MarkPolled();
  // True the first time only: a request goes out once.
  bool TakeForSending();

  // Transport side. Receive is false once the body cannot be kept (file error) or the exchange
  // has finished: the transport should stop the transfer.
  bool Receive(std::string_view bytes);
  void SetProgress(float download, float upload);
  void Complete(long status);
  void Fail(std::string_view error);

  // App side.
  void Abort();
  void Release();
  bool done() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  long responseCode() const { return responseCode_; }
  const std::string& error() const { return error_; }
  const std::string& body() const { return body_; }
  float downloadProgress() const { return download_; }
  float uploadProgress() const { return upload_; }

 private:
  std::filesystem::path PartFile() const;
  bool OpenFile();
  void FinishFile(bool keep);

  HttpRequest request_;
  std::filesystem::path downloadFile_;
  std::ofstream file_;
  bool fileOpen_ = false;
  bool sent_ = false;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string body_;
  float download_ = 0;
  float upload_ = 0;
};

class WebRequestOperation;

// A handle on one request; copies share it. Dropping every handle does not cancel the request:
// it still goes out, its reply is recorded, and its state is freed once it has finished.
class WebRequest {
 public:
  static WebRequest Get(std::string url);
  static WebRequest Head(std::string url);
  static WebRequest Post(std::string url, FormFields fields);

  // False (and nothing set) for a name or value that would break the header block.
  bool SetRequestHeader(std::string name, std::string value);
  // The body goes to this file instead of memory, and only when the request succeeds; a failed
  // request leaves whatever was there before.
  WebRequest& DownloadToFile(std::filesystem::path file);
  // One of the repeated polls of an ordered stream: the record counts it instead of keeping it.
  WebRequest& MarkPolled();

  // Hands the request to the current web service (WebService::Current()). Sending again returns
  // another operation over the same request.
  std::shared_ptr<WebRequestOperation> Send();
  std::shared_ptr<WebRequestOperation> Send(WebService& service);

  const std::string& method() const { return exchange_->request().method; }
  const std::string& url() const { return exchange_->request().url; }
  bool isDone() const { return exchange_->done(); }
  WebResult result() const { return exchange_->result(); }
  long responseCode() const { return exchange_->responseCode(); }
  const std::string& error() const { return exchange_->error(); }
  const std::string& text() const { return exchange_->body(); }
  std::span<const std::uint8_t> data() const;
  float downloadProgress() const { return exchange_->downloadProgress(); }
  float uploadProgress() const { return exchange_->uploadProgress(); }

  // Aborts the request if it is still going and frees its body.
  void Dispose();

 private:
  WebRequest(std::string method, std::string url, FormFields fields);
  std::shared_ptr<WebExchange> exchange_;
};

class WebRequestOperation : public AsyncOperation {
 public:
  explicit WebRequestOperation(WebRequest request) : request_(std::move(request)) {}
  bool isDone() const override { return request_.isDone(); }
  float progress() const override { return isDone() ? 1.f : request_.downloadProgress(); }
  WebRequest& webRequest() { return request_; }

 private:
  WebRequest request_;
};

}  // namespace engine
