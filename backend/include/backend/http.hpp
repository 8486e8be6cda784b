#pragma once
// What the backend is handed and what it answers, whether the request came over HTTP or from the
// player in-process, and the form decoding both ways of arriving share.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string method;
  std::string path;  // after the host, without the query: "/Corvane/checkAppStatus.php"
  Fields fields;     // decoded, in order: the query of a GET or HEAD, the form of a POST
  std::map<std::string, std::string> headers;  // names as received
  std::string body;  // as received
};

// Appends to `out` up to `max` bytes of the body from `offset` on (at least one while the body
// goes on); false when it cannot. Called after Backend::Handle returned, without its lock.
using BodyProducer = std::function<bool(std::size_t offset, std::size_t max, std::string& out)>;

// A body too large to hold whole, made in pieces as it is sent.
struct StreamedBody {
  std::size_t length = 0;
  BodyProducer produce;
};

struct Response {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::optional<StreamedBody> streamed;  // when set, it is the body and `body` is unused
  Fields headers;                        // beside the type and the length ("Allow" on a 405)
};

// The body as one string, produced whole when streamed; shorter than the length when the
// producer fails part way.
inline std::string WholeBody(const Response& response) {
  if (!response.streamed) return response.body;
  std::string body;
  body.reserve(response.streamed->length);
  while (body.size() < response.streamed->length) {
    const std::size_t before = body.size();
    if (!response.streamed->produce(before, response.streamed->length - before, body) ||
        body.size() == before) {
      break;
    }
  }
  return body;
}

// The answer to a HEAD: the status, type and length of what GET would send, and no bytes. The
// length stays a streamed body's that is never produced, so HTTP sends it as Content-Length.
inline Response WithoutBody(Response response) {
  const std::size_t length = response.streamed ? response.streamed->length : response.body.size();
  response.body.clear();
  response.streamed = StreamedBody{.length = length, .produce = [](std::size_t, std::size_t, std::string&) { return false; }};
  return response;
}

// Bigger requests are refused with 413 before any endpoint sees them.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
inline constexpr std::size_t kMaxFields = 200;

struct FormDecoding {
  Fields fields;
  std::string error;  // empty when the text decoded
  bool ok() const { return error.empty(); }
};

// application/x-www-form-urlencoded: '&' between fields, '+' for a blank, %XX for a byte. A field
// without '=' has an empty value; empty pieces ("a=1&&b=2") are skipped. A '%' not followed by
// two hex digits makes the whole text an error.
FormDecoding DecodeForm(std::string_view encoded);

// "https://host/a/b.php?x=1", "/a/b.php?x=1" -> path "/a/b.php", query "x=1". No path is "/".
struct Target {
  std::string path;
  std::string query;
};
Target SplitTarget(std::string_view urlOrTarget);

// The first field of that name, as PHP-style handlers read one value per name.
std::optional<std::string> FindField(const Fields& fields, std::string_view name);

// The header of that name, whatever the case of its letters.
std::optional<std::string> FindHeader(const Request& request, std::string_view name);

// Fills `request.fields` from what arrived over HTTP: the query of a GET or HEAD, the url-encoded
// form of a POST (whose query is not read, so a field cannot be slipped in beside the form). Returns
// the refusal when a POST carries another kind of content (415) or text that does not decode (400).
std::optional<Response> DecodeFields(Request& request, std::string_view query);

}  // namespace backend
