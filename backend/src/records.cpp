/*
 * Converts the record types to and from JSON through pairs of to_json and from_json overloads,
 * which nlohmann::json finds by argument-dependent lookup. Both halves of a pair use the same
 * keys, so what one writes the other can read; a key changed on one side must change on the other.
 * Plain fields are read with at() and get_to, which throw on a missing key or a value of the wrong
 * type, and the record may be partly filled by then.
 */
#include "backend/records.hpp"

namespace backend {
namespace {

nlohmann::json OptionalJson(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// The key must be present even when there is no value: at() throws if it is missing, and only an
// explicit null gives nullopt. So {"l_st": null} reads as absent, while {"l_st": ""} reads as a
// present, empty text.
std::optional<std::string> OptionalFrom(const nlohmann::json& json, const char* key) {
  const nlohmann::json& value = json.at(key);
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

void to_json(nlohmann::json& json, const StatusCheckRecord& record) {
  json = {{"app_version", record.appVersion}, {"user_id", OptionalJson(record.userId)}};
}

void from_json(const nlohmann::json& json, StatusCheckRecord& record) {
  json.at("app_version").get_to(record.appVersion);
  record.userId = OptionalFrom(json, "user_id");
}

void to_json(nlohmann::json& json, const EventRecord& record) {
  json = {{"uid", record.uid}, {"aid", record.aid}, {"eid", record.eid}, {"qrcode", record.qrcode}};
}

void from_json(const nlohmann::json& json, EventRecord& record) {
  json.at("uid").get_to(record.uid);
  json.at("aid").get_to(record.aid);
  json.at("eid").get_to(record.eid);
  json.at("qrcode").get_to(record.qrcode);
}

void to_json(nlohmann::json& json, const DurationRecord& record) {
  json = {{"uid", record.uid}, {"aid", record.aid}, {"eid", record.eid}, {"tid", record.tid},
          {"st", record.st},   {"et", record.et},   {"dur", record.dur}};
}

void from_json(const nlohmann::json& json, DurationRecord& record) {
  json.at("uid").get_to(record.uid);
  json.at("aid").get_to(record.aid);
  json.at("eid").get_to(record.eid);
  json.at("tid").get_to(record.tid);
  json.at("st").get_to(record.st);
  json.at("et").get_to(record.et);
  json.at("dur").get_to(record.dur);
}

void to_json(nlohmann::json& json, const SessionRecord& record) {
  json = {{"uid", record.uid},
          {"c_st", record.cSt},
          {"l_st", OptionalJson(record.lSt)},
          {"l_et", OptionalJson(record.lEt)},
          {"l_du", OptionalJson(record.lDu)}};
}

void from_json(const nlohmann::json& json, SessionRecord& record) {
  json.at("uid").get_to(record.uid);
  json.at("c_st").get_to(record.cSt);
  record.lSt = OptionalFrom(json, "l_st");
  record.lEt = OptionalFrom(json, "l_et");
  record.lDu = OptionalFrom(json, "l_du");
}

}  // namespace backend
