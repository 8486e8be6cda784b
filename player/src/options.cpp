/*
 * Reads the command line into ParsedOptions and writes the usage text. ParseOptions goes from left
 * to right and returns at the first bad argument with the reason in `error`; a repeated option
 * replaces its earlier value, but a second script is refused. What depends on the whole line comes
 * after the loop: the token from the environment, and the clash of a script with `-`.
 */
#include "options.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "settings/app_settings.hpp"

namespace player {

namespace {

constexpr double kMinFrameMs = 1, kMaxFrameMs = 1000;
constexpr const char* kTokenVariable = "JUBBLE_BACKEND_TOKEN";

// Within [kMinFrameMs, kMaxFrameMs]: a step near zero never reaches the next second, and an
// infinite or not-a-number one never ends a wait.
bool ParseFrameMs(const std::string& text, double& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "16ms". from_chars does accept "inf" and "nan",
  // hence the isfinite test. `out` is untouched on failure, so the default stays.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  if (value < kMinFrameMs || value > kMaxFrameMs) return false;
  out = value;
  return true;
}

std::string Lowered(std::string text) {
  // tolower is undefined for negative values, which a plain char above 0x7f may have; hence the
  // cast through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool IsHttpAddress(const std::string& text) {
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f) return false;
  const auto scheme = text.find("://");
  if (scheme == std::string::npos) return false;
  const std::string name = Lowered(text.substr(0, scheme));
  if (name != "http" && name != "https") return false;
  const std::string rest = text.substr(scheme + 3);
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  return !authority.empty() && authority.front() != ':';
}

std::string UsageText() {
  std::string text =
      "usage: jubble [options] [SCRIPT | -]\n"
      "  SCRIPT                 run a script file (default: the tour that ships with the app)\n"
      "  -                      read commands from standard input ('help' lists them)\n"
      "  --data DIR             the app's data folder (default: a new temporary folder)\n"
      "  --keep                 keep the temporary data folder at exit\n"
      "  --backend URL          use a running stand-in backend over HTTP (an http:// or https:// address)\n"
      "  --backend-token TOKEN  the control token that jubble-backend printed (or set JUBBLE_BACKEND_TOKEN)\n"
      "  --settings FILE        the app's settings (JSON, keys below)\n"
      "  --frame-ms N           the fixed frame step, 1 to 1000 ms (default 16.667)\n"
      "  --pace X               X simulated seconds per wall second (two players on one backend)\n"
      "  --quiet                print only failures and show output\n"
      "  --trace                also print every frame\n"
      "  --help                 this text\n"
      "settings keys (default):\n";
  for (const auto& entry : AppSettings{}.Entries()) {
    std::string line = "  " + std::string(entry.key);
    // Pads to column 21: a key of 10 characters makes a line of 12 and gets 9 spaces. A key too
    // long for the column still gets one.
    line.append(line.size() < 21 ? 21 - line.size() : 1, ' ');
    // The secret test comes first, so a secret's value is not printed and even an empty one shows
    // as ***.
    const std::string shown = entry.secret ? "***" : entry.value.empty() ? "(none)" : entry.value;
    text += line + "  " + shown + (entry.secret ? "  (secret)" : "") + "\n";
  }
  return text;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  auto& o = parsed.options;
  bool tokenGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like, and moves `i` past it: `--data
    // --keep` names a folder "--keep". When it returns false the error is already set and the
    // caller only has to return.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        parsed.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after --help still sets `error` beside `help`.
      parsed.help = true;
    } else if (a == "--keep") {
      o.keep = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--data") {
      if (!value(v)) return parsed;
      o.data = v;
    } else if (a == "--backend") {
      if (!value(v)) return parsed;
      if (!IsHttpAddress(v)) {
        parsed.error = "--backend: '" + v + "' is not an http:// or https:// address";
        return parsed;
      }
      o.backend = v;
    } else if (a == "--backend-token") {
      if (!value(v)) return parsed;
      if (v.empty()) {
        parsed.error = "--backend-token needs a value";
        return parsed;
      }
      o.backendToken = v;
      tokenGiven = true;
    } else if (a == "--settings") {
      if (!value(v)) return parsed;
      o.settings = v;
    } else if (a == "--frame-ms") {
      if (!value(v)) return parsed;
      if (!ParseFrameMs(v, o.frameMs)) {
        parsed.error = "--frame-ms: '" + v + "' is not a number from 1 to 1000";
        return parsed;
      }
    } else if (a == "--pace") {
      if (!value(v)) return parsed;
      char* end = nullptr;
      const double pace = std::strtod(v.c_str(), &end);
      // Written as !(pace > 0) so that NaN is refused too; pace <= 0 would be false for it. The
      // first two tests refuse empty text and trailing characters.
      if (end == v.c_str() || *end != '\0' || !(pace > 0) || pace > 1000) {
        parsed.error = "--pace: '" + v + "' is not a number above 0 and up to 1000";
        return parsed;
      }
      o.pace = pace;
    } else if (a == "-") {
      o.fromStdin = true;
    } else if (a.starts_with("--")) {
      parsed.error = "unknown option " + a;
      return parsed;
    } else if (!o.script) {
      o.script = a;
    } else {
      parsed.error = "only one script can be run";
      return parsed;
    }
  }
  // The command line wins over the environment, whose value is taken as it is.
  if (!tokenGiven)
    if (const char* token = std::getenv(kTokenVariable)) o.backendToken = token;
  if (o.fromStdin && o.script) parsed.error = "give a script or -, not both";
  return parsed;
}

}  // namespace player
