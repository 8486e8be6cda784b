/*
 * Builds in-memory requests and sample forms for tests to hand straight to Backend::Handle, and
 * reads the replies back as JSON. Each sample form is complete as it stands, so a test can take
 * one and spoil or drop a single field.
 */
#pragma once
// Posts forms to a Backend in-process, as the player's embedded transport does.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "backend/backend.hpp"

namespace backend {

inline constexpr const char* kCapturePath = "/corvanejubble/api/event/capture_events";
inline constexpr const char* kDurationPath = "/corvanejubble/api/event/duration_events";
inline constexpr const char* kSessionPath = "/corvanejubble/api/event/user_session_log";
inline constexpr const char* kStatusPath = "/Corvane/checkAppStatus.php";

inline Fields EventForm() { return {{"uid", "GUEST"}, {"aid", "0"}, {"eid", "56"}, {"qrcode", " "}}; }

// dur has to stay last, since a test overwrites back() to change it. Its 75 agrees with the two
// times: 10:00:00 to 10:01:15 is 60 + 15 seconds.
inline Fields DurationForm() {
  return {{"uid", "u-7"}, {"aid", "3"}, {"eid", "4"}, {"tid", "1"},
          {"st", "2024-05-01 10:00:00"}, {"et", "2024-05-01 10:01:15"}, {"dur", "75"}};
}

inline Fields SessionForm() { return {{"uid", "u-7"}, {"c_st", "2024-05-01 10:00:00"}}; }

// Values go into fields as plain text, so a test of percent-decoding has to call DecodeForm
// itself.
inline Request Post(std::string path, Fields fields) {
  Request request;
  request.method = "POST";
  request.path = std::move(path);
  request.fields = std::move(fields);
  return request;
}

inline Request Get(std::string path) {
  Request request;
  request.method = "GET";
  request.path = std::move(path);
  return request;
}

// The reply body as JSON; a test fails when it is not JSON.
inline nlohmann::json BodyOf(const Response& response) {
  // With exceptions off, bad input yields a discarded value, which the expectation reports along
  // with the body.
  nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  EXPECT_FALSE(body.is_discarded()) << response.body;
  return body;
}

}  // namespace backend
