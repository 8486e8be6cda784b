/*
 * Reads, lists and changes the settings through one table, which ties each key to a string member
 * of AppSettings. LoadFile and Set find the field by key and refuse unknown keys or bad switch
 * values before the shared record returned by Current is touched; Entries and Secrets walk the
 * same table. UseServer bypasses the table and assigns host fields directly.
 */
#include "settings/app_settings.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

struct Field {
  std::string_view key;
  std::string AppSettings::*member;
  bool secret = false;
  bool isSwitch = false;  // "true" or "false"
};

// A member without a row here cannot be loaded, set or listed, and the row order is the order
// Entries returns. The third value marks a secret, the fourth a switch.
constexpr Field kFields[] = {
    {"backendHost", &AppSettings::backendHost},
    {"contentHost", &AppSettings::contentHost},
    {"probeAddress", &AppSettings::probeAddress},
    {"smsServiceBase", &AppSettings::smsServiceBase},
    {"smsAuthKey", &AppSettings::smsAuthKey, true},
    {"smsTemplateId", &AppSettings::smsTemplateId},
    {"reviewAccount", &AppSettings::reviewAccount},
    {"signInWebClientId", &AppSettings::signInWebClientId},
    {"analyticsAppId", &AppSettings::analyticsAppId},
    {"attributionKey", &AppSettings::attributionKey, true},
    {"crashReportsAppId", &AppSettings::crashReportsAppId},
    {"packageName", &AppSettings::packageName},
    {"storePage", &AppSettings::storePage},
    {"quizHost", &AppSettings::quizHost},
    {"quizContentOnHost", &AppSettings::quizContentOnHost, false, true},
    {"shareLink", &AppSettings::shareLink},
    {"ludoTitleId", &AppSettings::ludoTitleId},
    {"ludoMultiplayerAppId", &AppSettings::ludoMultiplayerAppId},
    {"ludoChatAppId", &AppSettings::ludoChatAppId},
    {"ludoPrivacyPage", &AppSettings::ludoPrivacyPage},
    {"ludoPictureHost", &AppSettings::ludoPictureHost},
};

const Field* FindField(std::string_view key) {
  for (const Field& field : kFields)
    if (field.key == key) return &field;
  return nullptr;
}

// Why `value` cannot be the field's, or nullopt.
std::optional<std::string> Refusal(const Field& field, const std::string& value) {
  if (field.isSwitch && value != "true" && value != "false")
    return "'" + std::string(field.key) + "' must be true or false, not '" + value + "'";
  return std::nullopt;
}

}  // namespace

std::vector<AppSettings::Entry> AppSettings::Entries() const {
  std::vector<Entry> entries;
  for (const Field& field : kFields) entries.push_back({field.key, this->*field.member, field.secret});
  return entries;
}

std::vector<std::string> AppSettings::Secrets() const {
  std::vector<std::string> secrets;
  for (const Field& field : kFields)
    if (field.secret) secrets.push_back(this->*field.member);
  return secrets;
}

ReviewAccount AppSettings::Review() const {
  // Ten digits, a colon and four digits make 15 characters with the colon at index 10:
  // "0123456789:4321" gives number "0123456789" and code "4321". Any other shape gives an empty
  // account.
  if (reviewAccount.size() != 15 || reviewAccount[10] != ':') return {};
  std::string number = reviewAccount.substr(0, 10), code = reviewAccount.substr(11);
  auto digits = [](const std::string& s) {
    // isdigit is undefined for most negative values, which a plain char can hold, hence unsigned
    // char.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  if (!digits(number) || !digits(code)) return {};
  return {std::move(number), std::move(code)};
}


AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}

std::optional<std::string> AppSettings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return "cannot read settings file " + file.string();
  // With exceptions off, a syntax error gives a discarded value to test instead of a throw.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "settings file " + file.string() + " is not a JSON object";
  // Works on a copy, so a refusal halfway through the file leaves the current settings untouched.
  // Keys the file omits keep their current values, not the defaults.
  AppSettings loaded = Current();
  for (auto& [key, value] : json.items()) {
    const Field* field = FindField(key);
    if (!field) return "settings file: unknown setting '" + key + "'";
    // A switch may be written as JSON true or as the text "true"; both are stored as text.
    if (field->isSwitch && value.is_boolean()) {
      loaded.*(field->member) = value.get<bool>() ? "true" : "false";
      continue;
    }
    if (!value.is_string()) return "settings file: '" + key + "' must be a text";
    if (auto refusal = Refusal(*field, value.get<std::string>())) return "settings file: " + *refusal;
    loaded.*(field->member) = value.get<std::string>();
  }
  Current() = loaded;
  return std::nullopt;
}

std::optional<std::string> AppSettings::Set(std::string_view key, std::string value) {
  const Field* field = FindField(key);
  if (!field) return "unknown setting '" + std::string(key) + "'";
  if (auto refusal = Refusal(*field, value)) return refusal;
  Current().*(field->member) = std::move(value);
  return std::nullopt;
}

void AppSettings::UseServer(const std::string& baseUrl) {
  std::string base = baseUrl;
  while (base.ends_with('/')) base.pop_back();
  auto& s = Current();
  s.backendHost = s.contentHost = s.smsServiceBase = s.quizHost = base;
  // The probe address gets exactly one slash back, however many the given base ended in.
  s.probeAddress = base + "/";
}
