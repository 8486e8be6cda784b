#include "settings/app_settings.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace {

std::map<std::string, std::string AppSettings::*> Fields() {
  return {
      {"backendHost", &AppSettings::backendHost},       {"contentHost", &AppSettings::contentHost},
      {"probeAddress", &AppSettings::probeAddress},     {"smsServiceBase", &AppSettings::smsServiceBase},
      {"smsAuthKey", &AppSettings::smsAuthKey},         {"smsTemplateId", &AppSettings::smsTemplateId},
      {"reviewAccount", &AppSettings::reviewAccount},   {"signInWebClientId", &AppSettings::signInWebClientId},
      {"analyticsAppId", &AppSettings::analyticsAppId}, {"attributionKey", &AppSettings::attributionKey},
      {"crashReportsAppId", &AppSettings::crashReportsAppId}, {"storeLink", &AppSettings::storeLink},
  };
}

}  // namespace

ReviewAccount AppSettings::Review() const {
  if (reviewAccount.size() != 15 || reviewAccount[10] != ':') return {};
  std::string number = reviewAccount.substr(0, 10), code = reviewAccount.substr(11);
  auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  if (!digits(number) || !digits(code)) return {};
  return {std::move(number), std::move(code)};
}

std::vector<std::string> AppSettings::Secrets() const { return {smsAuthKey, attributionKey}; }

AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}

std::optional<std::string> AppSettings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return "cannot read settings file " + file.string();
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "settings file " + file.string() + " is not a JSON object";
  AppSettings loaded = Current();
  const auto fields = Fields();
  for (auto& [key, value] : json.items()) {
    auto it = fields.find(key);
    if (it == fields.end()) return "settings file: unknown setting '" + key + "'";
    if (!value.is_string()) return "settings file: '" + key + "' must be a text";
    loaded.*(it->second) = value.get<std::string>();
  }
  Current() = loaded;
  return std::nullopt;
}

void AppSettings::UseServer(const std::string& baseUrl) {
  std::string base = baseUrl;
  while (base.ends_with('/')) base.pop_back();
  auto& s = Current();
  s.backendHost = s.contentHost = s.smsServiceBase = base;
  s.probeAddress = base + "/";
}
