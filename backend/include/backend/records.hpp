#pragma once
// What the backend stored, as read back from the database. The JSON form is what the
// "/_control/..." endpoints answer, so a remote reader gets the same records.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

struct StatusCheckRecord {
  std::string appVersion;
  std::optional<std::string> userId;
  bool operator==(const StatusCheckRecord&) const = default;
};

struct EventRecord {
  std::string uid;
  std::int64_t aid = 0;
  std::int64_t eid = 0;
  std::string qrcode;
  bool operator==(const EventRecord&) const = default;
};

struct DurationRecord {
  std::string uid;
  std::int64_t aid = 0;
  std::int64_t eid = 0;
  std::int64_t tid = 0;
  std::string st;
  std::string et;
  std::int64_t dur = 0;
  bool operator==(const DurationRecord&) const = default;
};

struct SessionRecord {
  std::string uid;
  std::string cSt;
  std::optional<std::string> lSt;
  std::optional<std::string> lEt;
  std::optional<std::string> lDu;  // text: the app sends whatever it kept
  bool operator==(const SessionRecord&) const = default;
};

// Keys are the form's field names; a missing optional is null.
void to_json(nlohmann::json& json, const StatusCheckRecord& record);
void from_json(const nlohmann::json& json, StatusCheckRecord& record);
void to_json(nlohmann::json& json, const EventRecord& record);
void from_json(const nlohmann::json& json, EventRecord& record);
void to_json(nlohmann::json& json, const DurationRecord& record);
void from_json(const nlohmann::json& json, DurationRecord& record);
void to_json(nlohmann::json& json, const SessionRecord& record);
void from_json(const nlohmann::json& json, SessionRecord& record);

}  // namespace backend
