/*
 * An exchange holds one request and its growing reply, shared between the caller's WebRequest and
 * the service that sends it. Headers, the download target and the polled mark can change until
 * TakeForSending succeeds once. After that a transport feeds Receive and SetProgress and ends with
 * Complete or Fail. The first ending wins: once done() is true, later transport calls change
 * nothing, so an abort and a late reply may come in either order.
 */
#include "engine/web/web_request.hpp"

#include <cctype>
#include <system_error>

#include "engine/web/web_transport.hpp"

namespace engine {

std::string_view WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
  }
  // Reached by a value with no case above. Without a default, compilers can warn when a new result
  // lacks a name.
  return "Unknown";
}

namespace {

// Takes unsigned char because std::isalnum is undefined for the negative values a plain char can
// hold. Unlike PercentEncode, this set keeps * and encodes ~.
bool KeptAsIs(unsigned char c) { return std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_'; }

void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : text) {
    if (KeptAsIs(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

std::string_view ReasonPhrase(long status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown HTTP Error";
  }
}

// A line break inside a header would end it early and begin another one, so SetRequestHeader
// refuses such text.
bool BreaksHeaderBlock(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string FormEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least its =, so out is empty only before the first. The pairs (a b, 1&2)
    // and (c, empty) give a+b=1%262&c=.
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

// 404 gives "404 Not Found"; a status without a phrase, such as 418, gives "418 Unknown HTTP
// Error".
std::string StatusLine(long status) { return std::to_string(status) + " " + std::string(ReasonPhrase(status)); }

// --- WebExchange -------------------------------------------------------------------------------

WebExchange::~WebExchange() {
  // An exchange dropped in mid-download still has its part file open; this closes and removes it.
  if (fileOpen_) FinishFile(false);
}

void WebExchange::AddHeader(std::string name, std::string value) {
  if (!sent_) request_.headers.emplace_back(std::move(name), std::move(value));
}

void WebExchange::SetDownloadFile(std::filesystem::path file) {
  if (!sent_) downloadFile_ = std::move(file);
}

// Sets sent_ and returns the opposite of its old value: true on the first call, false later, so
// sending a request twice starts it once.
bool WebExchange::TakeForSending() { return !std::exchange(sent_, true); }

std::filesystem::path WebExchange::PartFile() const {
  auto part = downloadFile_;
  // Added after the whole name, not in place of the extension: map.zip becomes map.zip.part.
  part += ".part";
  return part;
}

bool WebExchange::OpenFile() {
  file_.open(PartFile(), std::ios::binary | std::ios::trunc);
  fileOpen_ = file_.is_open();
  return fileOpen_;
}

// The body is written next to the target and moved over it only on success, so an error page
// never replaces a good file.
void WebExchange::FinishFile(bool keep) {
  if (downloadFile_.empty()) return;
  // A successful reply with an empty body may never have opened the part file; opening it here
  // still leaves an empty file at the target.
  if (keep && !fileOpen_) OpenFile();
  // Flushing brings out write errors still hidden in the buffer before the file counts as
  // complete.
  const bool written = fileOpen_ && file_.flush().good();
  // Closed before the rename or removal, which some systems refuse for an open file.
  file_.close();
  fileOpen_ = false;
  std::error_code ec;
  if (keep && written) {
    std::filesystem::rename(PartFile(), downloadFile_, ec);
    if (!ec) return;
  }
  std::filesystem::remove(PartFile(), ec);
  if (keep) {
    result_ = WebResult::ConnectionError;
    error_ = "Cannot write download to " + downloadFile_.string();
  }
}

bool WebExchange::Receive(std::string_view bytes) {
  if (done()) return false;
  if (downloadFile_.empty()) {
    body_.append(bytes);
    return true;
  }
  // The first chunk opens the part file. If opening or writing fails, the exchange ends here and
  // false tells the transport to stop feeding.
  if ((fileOpen_ || OpenFile()) && file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return true;
  FinishFile(false);
  result_ = WebResult::ConnectionError;
  error_ = "Cannot write download to " + downloadFile_.string();
  return false;
}

void WebExchange::SetProgress(float download, float upload) {
  if (done()) return;
  download_ = download;
  upload_ = upload;
}

void WebExchange::Complete(long status) {
  if (done()) return;
  // Zero or less means that no HTTP reply came, so it counts as a failed connection and not as a
  // status.
  if (status <= 0) return Fail(kCannotConnect);
  responseCode_ = status;
  download_ = upload_ = 1;
  if (status >= 400) {
    result_ = WebResult::ProtocolError;
    error_ = StatusLine(status);
    FinishFile(false);
    return;
  }
  // Set before FinishFile, which turns it into ConnectionError when the file cannot be written or
  // renamed; responseCode_ keeps the status either way.
  result_ = WebResult::Success;
  FinishFile(true);
}

void WebExchange::Fail(std::string_view error) {
  if (done()) return;
  result_ = WebResult::ConnectionError;
  responseCode_ = 0;
  error_ = error;
  FinishFile(false);
}

void WebExchange::Abort() { Fail(kRequestAborted); }

void WebExchange::Release() {
  Abort();
  // Swapping with an empty string gives the memory back, which clear() need not do. On a finished
  // exchange Abort does nothing, so its result stays.
  std::string().swap(body_);
}

// --- WebRequest --------------------------------------------------------------------------------

WebRequest::WebRequest(std::string method, std::string url, FormFields fields) {
  HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  // Only a POST turns the fields into a body. They are encoded before the move below empties them,
  // and stay in request.fields for the service's record.
  if (request.method == "POST") {
    request.body = FormEncode(fields);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  }
  request.fields = std::move(fields);
  exchange_ = std::make_shared<WebExchange>(std::move(request));
}

void WebExchange::MarkPolled() {
  if (!sent_) request_.polled = true;
}

WebRequest& WebRequest::MarkPolled() {
  exchange_->MarkPolled();
  return *this;
}

WebRequest WebRequest::Get(std::string url) { return WebRequest("GET", std::move(url), {}); }
WebRequest WebRequest::Head(std::string url) { return WebRequest("HEAD", std::move(url), {}); }
WebRequest WebRequest::Post(std::string url, FormFields fields) {
  return WebRequest("POST", std::move(url), std::move(fields));
}

bool WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (name.empty() || name.find(':') != std::string::npos || BreaksHeaderBlock(name) || BreaksHeaderBlock(value))
    return false;
  exchange_->AddHeader(std::move(name), std::move(value));
  return true;
}

WebRequest& WebRequest::DownloadToFile(std::filesystem::path file) {
  exchange_->SetDownloadFile(std::move(file));
  return *this;
}

std::shared_ptr<WebRequestOperation> WebRequest::Send() {
  if (auto* service = WebService::Current()) return Send(*service);
  // Without a service the exchange fails at once, so a caller waiting for its end does not wait
  // forever.
  if (exchange_->TakeForSending()) exchange_->Fail(kCannotConnect);
  return std::make_shared<WebRequestOperation>(*this);
}

std::shared_ptr<WebRequestOperation> WebRequest::Send(WebService& service) {
  if (exchange_->TakeForSending()) service.Send(exchange_);
  return std::make_shared<WebRequestOperation>(*this);
}

// The span points into the exchange's body, so it must not be used after more bytes arrive or
// after Dispose.
std::span<const std::uint8_t> WebRequest::data() const {
  const auto& body = exchange_->body();
  return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

void WebRequest::Dispose() { exchange_->Release(); }

}  // namespace engine
