// The command line of `jubble`: what each option takes and refuses (a refusal is exit 2 in main).
#include "options.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "settings/app_settings.hpp"

namespace player {
namespace {

struct OptionCase {
  std::vector<std::string> args;
  std::string error;  // empty: accepted
};

// Both ends of the range are allowed; 0.999 and 1000.001 are just outside. The whole text has to
// be a number, so 16ms is refused, as are inf and nan. An empty value gets the range message,
// while a missing one gets "needs a value".
TEST(Options, FrameMsTakesOneToAThousandMilliseconds) {
  const std::vector<std::pair<std::string, double>> accepted = {
      {"1", 1}, {"16.667", 16.667}, {"1000", 1000}, {"33.3", 33.3}};
  for (const auto& [text, ms] : accepted) {
    auto parsed = ParseOptions({"--frame-ms", text});
    EXPECT_EQ(parsed.error, "") << text;
    EXPECT_DOUBLE_EQ(parsed.options.frameMs, ms) << text;
  }
  // Declared std::string, not auto, so that the + below joins strings; two char pointers cannot be
  // added.
  for (const std::string text : {"0", "0.999", "1000.001", "1e-9", "1e9", "inf", "-inf", "nan", "-5", "", "16ms", "abc"}) {
    auto parsed = ParseOptions({"--frame-ms", text});
    EXPECT_EQ(parsed.error, "--frame-ms: '" + text + "' is not a number from 1 to 1000") << text;
  }
  EXPECT_EQ(ParseOptions({"--frame-ms"}).error, "--frame-ms needs a value");
}

// The scheme is matched in either case and the address is kept as typed. A host is required, so a
// bare scheme, or one followed directly by a port or a slash, fails; so do spaces and line breaks.
TEST(Options, BackendTakesOnlyHttpAndHttpsAddresses) {
  for (const std::string url : {"http://127.0.0.1:8080", "https://api.example.com", "HTTP://localhost/base",
                                "http://[::1]:9000", "https://host:443/path?x=1"}) {
    auto parsed = ParseOptions({"--backend", url});
    EXPECT_EQ(parsed.error, "") << url;
    EXPECT_EQ(parsed.options.backend, url);
  }
  for (const std::string url : {"notaurl", "ftp://files.example.com", "", "http://", "https://:8080", "http:///x",
                                "http://a b", "file:///etc/passwd", "127.0.0.1:8080",
                                "http://host\n"}) {
    auto parsed = ParseOptions({"--backend", url});
    EXPECT_EQ(parsed.error, "--backend: '" + url + "' is not an http:// or https:// address") << url;
  }
}

// The variable belongs to the whole process: it is cleared first so the caller's environment can't
// affect the empty case, and again at the end for tests that follow.
TEST(Options, TheBackendTokenComesFromTheCommandLineOrTheEnvironment) {
  ::unsetenv("JUBBLE_BACKEND_TOKEN");
  EXPECT_EQ(ParseOptions({}).options.backendToken, "");
  EXPECT_EQ(ParseOptions({"--backend-token", "t0k"}).options.backendToken, "t0k");
  EXPECT_EQ(ParseOptions({"--backend-token", ""}).error, "--backend-token needs a value");
  EXPECT_EQ(ParseOptions({"--backend-token"}).error, "--backend-token needs a value");
  ::setenv("JUBBLE_BACKEND_TOKEN", "from-env", 1);
  EXPECT_EQ(ParseOptions({}).options.backendToken, "from-env");
  EXPECT_EQ(ParseOptions({"--backend-token", "given"}).options.backendToken, "given") << "the command line wins";
  ::unsetenv("JUBBLE_BACKEND_TOKEN");
}

TEST(Options, UsageListsEveryOptionAndEverySettingsKeyWithItsDefault) {
  const std::string usage = UsageText();
  // --backend has a trailing space so that --backend-token can't satisfy it.
  for (const std::string option : {"--data", "--keep", "--backend ", "--backend-token", "--settings", "--frame-ms",
                                   "--quiet", "--trace", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  const AppSettings defaults;
  for (const auto& entry : defaults.Entries()) {
    const std::string key(entry.key);
    // The newline and indent before the key and the space after it keep it from matching inside a
    // longer key or a description.
    const auto at = usage.find("\n  " + key + " ");
    ASSERT_NE(at, std::string::npos) << key;
    const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
    if (entry.secret) {
      EXPECT_NE(line.find("***"), std::string::npos) << line;
    } else if (!entry.value.empty()) {
      EXPECT_NE(line.find(entry.value), std::string::npos) << line;
    }
  }
  // Searches the whole text, not just the key's own line. An empty string in Secrets() would fail
  // here, since find reports it at 0.
  for (const auto& secret : defaults.Secrets()) EXPECT_EQ(usage.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace player
