#pragma once
// Everything that differs per installation: hosts, service ids, credentials. Loaded from a JSON
// file; the defaults point at the embedded stand-in backend. Secret values never reach the log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The store reviewers' login: a mobile number that signs in with a fixed code and no SMS.
struct ReviewAccount {
  std::string number;
  std::string code;
  bool empty() const { return number.empty(); }
};

struct AppSettings {
  std::string backendHost = "https://api.corvane.local";       // backend and tracking API
  std::string contentHost = "https://content.corvane.local";   // scene bundles
  std::string probeAddress = "https://api.corvane.local/";      // connectivity probe
  std::string smsServiceBase = "https://sms.corvane.local";     // one-time-password service
  std::string smsAuthKey = "stand-in-sms-auth-key";             // secret
  std::string smsTemplateId = "jubble-otp";
  std::string reviewAccount;  // optional review login, "NUMBER:CODE" (10 digits, 4 digits)
  std::string signInWebClientId = "jubble-web-client";
  std::string analyticsAppId = "jubble-analytics";
  std::string attributionKey = "stand-in-attribution-key";      // secret
  std::string crashReportsAppId = "jubble-crash-reports";
  std::string packageName = "com.corvane.jubble";  // the app's id in the store
  std::string storePage = "https://store.corvane.local/apps/details?id=com.corvane.jubble";
  std::string quizHost = "https://content.corvane.local";       // the picture quiz's content host
  std::string quizContentOnHost = "true";  // "true": quiz settings, content and pictures come from quizHost
  std::string shareLink = "https://corvane.local/jubble";  // the link a shared photo carries
  // The Ludo game's services (on backendHost) and its pages.
  std::string ludoTitleId = "E9C47";
  std::string ludoMultiplayerAppId = "7c5e2a90-b48d-4f16-a3c7-d2e91b06f4a8";
  std::string ludoChatAppId = "5d07b3e4-9a1f-4c62-b8e5-0f3a6d91c27b";
  std::string ludoPrivacyPage = "https://corvane.local/ludo/privacy";
  std::string ludoPictureHost = "https://pictures.corvane.local";  // the only host of players' pictures

  // One key of a settings file with this record's value.
  struct Entry {
    std::string_view key;
    std::string value;
    bool secret;
  };
  // Every key a settings file may hold, in the order above.
  std::vector<Entry> Entries() const;
  // `reviewAccount` read; empty when unset or malformed.
  ReviewAccount Review() const;
  bool QuizContentOnHost() const { return quizContentOnHost == "true"; }
  // The values to mask wherever requests or logs are printed.
  std::vector<std::string> Secrets() const;

  static AppSettings& Current();
  // Reads a JSON object whose keys are the field names above; unknown keys and wrong types are
  // refused with a message, and nothing is changed then.
  static std::optional<std::string> LoadFile(const std::filesystem::path& file);
  // Sets one key of the current settings, checked as a settings file's key is; why not, or nullopt.
  static std::optional<std::string> Set(std::string_view key, std::string value);
  // Points every host at one server (the player's --backend).
  static void UseServer(const std::string& baseUrl);
};
