/*
 * Turns the raw parts of an HTTP request into paths, fields and header values. SplitTarget
 * separates path from query, and DecodeFields then fills request.fields from the query or, for
 * POST, from the body, by way of DecodeForm. A non-empty result from DecodeFields is the refusal
 * to send in place of handling the request.
 */
#include "backend/http.hpp"

#include "backend/reply.hpp"
#include "http_wire.hpp"

namespace backend {
namespace {

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

// "application/x-www-form-urlencoded", with or without parameters ("; charset=UTF-8").
bool IsFormType(std::string_view type) { return wire::SameLetters(wire::Trimmed(type.substr(0, type.find(';'))), kFormType); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False on a malformed escape; `out` is then incomplete.
bool DecodeComponent(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c != '%') {
      out += c;
    } else {
      // Two digits must follow the percent sign, so "%4" at the end of the text is malformed.
      if (i + 2 >= text.size()) return false;
      int high = HexDigit(text[i + 1]);
      int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return false;
      // For "%2F" this is 2 * 16 + 15 = 47, the slash.
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return true;
}

}  // namespace

// Keeps fields in the order sent, duplicates included. "a=1&&b" gives a with "1" and b with "":
// the empty piece is skipped, and a name without "=" gets an empty value. One bad escape discards
// all fields.
FormDecoding DecodeForm(std::string_view encoded) {
  FormDecoding result;
  while (!encoded.empty()) {
    std::size_t end = encoded.find('&');
    std::string_view piece = encoded.substr(0, end);
    encoded = end == std::string_view::npos ? std::string_view() : encoded.substr(end + 1);
    if (piece.empty()) continue;
    std::size_t equals = piece.find('=');
    std::string name;
    std::string value;
    std::string_view rawValue = equals == std::string_view::npos ? "" : piece.substr(equals + 1);
    // Decoding comes after the split, so an escaped "&" or "=" stays part of its name or value.
    if (!DecodeComponent(piece.substr(0, equals), name) || !DecodeComponent(rawValue, value)) {
      return {{}, "malformed percent-escape in form field"};
    }
    result.fields.emplace_back(std::move(name), std::move(value));
  }
  return result;
}

Target SplitTarget(std::string_view urlOrTarget) {
  std::string_view rest = urlOrTarget;
  std::size_t scheme = rest.find("://");
  std::size_t firstMark = rest.find_first_of("/?");
  if (scheme != std::string_view::npos && (firstMark == std::string_view::npos || scheme < firstMark)) {
    rest.remove_prefix(scheme + 3);
    std::size_t pathStart = rest.find_first_of("/?");
    rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
  }
  std::size_t fragment = rest.find('#');
  rest = rest.substr(0, fragment);
  std::size_t question = rest.find('?');
  std::string_view path = rest.substr(0, question);
  std::string_view query = question == std::string_view::npos ? "" : rest.substr(question + 1);
  return {std::string(path.empty() ? "/" : path), std::string(query)};
}

std::optional<std::string> FindField(const Fields& fields, std::string_view name) {
  for (const auto& [fieldName, value] : fields) {
    // When a name is sent twice, the first value wins.
    if (fieldName == name) return value;
  }
  return std::nullopt;
}

std::optional<std::string> FindHeader(const Request& request, std::string_view name) {
  for (const auto& [header, value] : request.headers) {
    if (wire::SameLetters(header, name)) return value;
  }
  return std::nullopt;
}

std::optional<Response> DecodeFields(Request& request, std::string_view query) {
  std::string_view encoded = query;
  // A POST's query string is ignored; its fields come from the body alone.
  if (request.method == "POST") {
    encoded = request.body;
    // An empty body needs no Content-Type, so a POST without fields passes.
    if (!encoded.empty() && !IsFormType(FindHeader(request, "Content-Type").value_or(""))) {
      return ErrorFor(request.path, 415, "a form must be sent as " + std::string(kFormType));
    }
  }
  FormDecoding decoded = DecodeForm(encoded);
  if (!decoded.ok()) return ErrorFor(request.path, 400, decoded.error);
  request.fields = std::move(decoded.fields);
  return std::nullopt;
}

}  // namespace backend
