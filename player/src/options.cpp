#include "options.hpp"

#include <charconv>

namespace player {

namespace {
bool ParsePositive(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out > 0;
}
}  // namespace

std::string UsageText() {
  return "usage: jubble [options] [SCRIPT | -]\n"
         "  SCRIPT            run a script file (default: the tour that ships with the app)\n"
         "  -                 read commands from standard input ('help' lists them)\n"
         "  --data DIR        the app's data folder (default: a new temporary folder)\n"
         "  --keep            keep the temporary data folder at exit\n"
         "  --backend URL     use a running stand-in backend over HTTP\n"
         "  --settings FILE   the app's settings (JSON)\n"
         "  --frame-ms N      the fixed frame step (default 16.667)\n"
         "  --quiet           print only failures and show output\n"
         "  --trace           also print every frame\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  auto& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      o.backend = v;
    } else if (a == "--settings") {
      if (!value(v)) return parsed;
      o.settings = v;
    } else if (a == "--frame-ms") {
      if (!value(v)) return parsed;
      if (!ParsePositive(v, o.frameMs)) {
        parsed.error = "--frame-ms: '" + v + "' is not a positive number";
        return parsed;
      }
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
  if (o.fromStdin && o.script) parsed.error = "give a script or -, not both";
  return parsed;
}

}  // namespace player
