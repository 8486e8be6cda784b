/*
 * Keeps the registry of bound classes, calls their methods with arguments given as text, and
 * answers which execution order a class has. Classes register as describer functions, which
 * KnownClasses runs on request. Before a call, Complete fills in defaults, turns enum names into
 * numbers and checks each argument, so the bound function runs only with text that parses.
 * Execution orders come from a replaceable table, with the class's own value as fallback, and are
 * cached per class until the table changes.
 */
#include "engine/core/bindings.hpp"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace engine {

namespace detail {

namespace {
// Built on first use, so Register works during static initialization whatever order the
// translation units are initialized in.
std::vector<const ClassInfo& (*)()>& Registry() {
  static std::vector<const ClassInfo& (*)()> describers;
  return describers;
}

// The demangler allocates its result with malloc, hence std::free as the deleter. If it fails, the
// mangled name is returned.
std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The qualifiers before the last "::" outside template arguments, one per "::".
std::vector<std::string> Qualifiers(const std::string& full) {
  std::vector<std::string> parts;
  std::string part;
  // Counts open '<' and '(' so that a "::" inside them does not split. "game::Box<a::B>" gives
  // only "game"; the rest stays in part and is dropped as the type's own name.
  int depth = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      parts.push_back(part);
      part.clear();
      ++i;
      continue;
    }
    part += c;
  }
  return parts;
}
}  // namespace

std::string NamespaceOf(const std::type_info& type) {
  std::string joined;
  for (const auto& part : Qualifiers(Demangled(type))) {
    // Skipped so that a type hidden in an anonymous namespace is reported under the named one
    // around it.
    if (part == "(anonymous namespace)") continue;
    joined += (joined.empty() ? "" : ".") + part;
  }
  return joined;
}

bool Register(const ClassInfo& (*describe)()) {
  Registry().push_back(describe);
  return true;
}

namespace {
std::string_view KindName(ParamKind kind) {
  switch (kind) {
    case ParamKind::Int: return "an integer";
    case ParamKind::Float: return "a number";
    case ParamKind::Bool: return "true or false";
    case ParamKind::String: return "a text";
  }
  return "";
}

// The whole text must be consumed: "12a" stops early and is refused, as are "+5", " 5" and values
// outside int.
bool IsInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool IsFloat(const std::string& text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which the finite check turns away.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}
}  // namespace

bool ParseArg(const std::string& text, ParamKind kind, std::string& error) {
  bool ok = true;
  switch (kind) {
    case ParamKind::Int: ok = IsInt(text); break;
    case ParamKind::Float: ok = IsFloat(text); break;
    case ParamKind::Bool: ok = text == "true" || text == "false"; break;
    case ParamKind::String: break;
  }
  if (!ok) error = "'" + text + "' is not " + std::string(KindName(kind));
  return ok;
}

// Expects text that ParseArg has accepted; unparsable text would silently give 0.
int ToInt(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

float ToFloat(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool ToBool(const std::string& text) { return text == "true"; }

std::string ValueText(int v) { return std::to_string(v); }

std::string ValueText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string ValueText(bool v) { return v ? "true" : "false"; }

}  // namespace detail

// Works on args in place and returns the complaint, or nullopt when they are ready for the call.
// After a complaint args may already be partly changed.
std::optional<std::string> MethodBinding::Complete(std::vector<std::string>& args) const {
  // Defaults belong to the last parameters: three parameters with two defaults need one argument.
  // The min keeps the unsigned subtraction from wrapping.
  const std::size_t required = params.size() - std::min(defaults.size(), params.size());
  if (args.size() < required || args.size() > params.size())
    return name + " takes " + std::to_string(params.size()) + " argument(s), got " + std::to_string(args.size());
  // Defaults are counted from the end. With three parameters, two defaults and one argument, i = 1
  // takes defaults[0] and i = 2 takes defaults[1].
  for (std::size_t i = args.size(); i < params.size(); ++i)
    args.push_back(defaults[defaults.size() - (params.size() - i)]);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // enumNames may be shorter than params. A matching name becomes its index before ParseArg sees
    // it; other text is checked as it stands.
    if (i < enumNames.size()) {
      const auto& names = enumNames[i];
      for (std::size_t value = 0; value < names.size(); ++value)
        if (names[value] == args[i]) args[i] = std::to_string(value);
    }
    std::string error;
    if (!detail::ParseArg(args[i], params[i], error)) return name + ": argument " + std::to_string(i + 1) + ": " + error;
  }
  return std::nullopt;
}

// Takes its own copy of the arguments, so a trial leaves the caller's list unchanged.
std::optional<std::string> MethodBinding::Refusal(std::vector<std::string> args) const { return Complete(args); }

CallResult MethodBinding::Call(Behaviour& target, std::vector<std::string> args) const {
  CallResult result;
  if (auto refusal = Complete(args)) {
    result.ok = false;
    result.error = std::move(*refusal);
    return result;
  }
  result.value = call(target, args);
  return result;
}

const MethodBinding* ClassInfo::FindMethod(std::string_view method) const {
  for (auto& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

bool ClassInfo::IsNamed(std::string_view wanted) const {
  if (wanted == name) return true;
  // For "Door" in "game", "game.Door" matches too. The exact length ensures that prefix, dot and
  // name cover the text without overlap or gap.
  return !nameSpace.empty() && wanted.size() == nameSpace.size() + 1 + name.size() && wanted.starts_with(nameSpace) &&
         wanted[nameSpace.size()] == '.' && wanted.ends_with(name);
}

namespace {
struct OrderTable {
  std::vector<std::pair<std::string, int>> entries;
  std::unordered_map<const ClassInfo*, int> resolved;  // filled as classes are asked for
};
OrderTable& Orders() {
  static OrderTable table;
  return table;
}
}  // namespace

void SetExecutionOrders(std::span<const ClassOrder> table) {
  OrderTable& orders = Orders();
  orders.entries.clear();
  // Cached orders were derived from the old entries and must go with them.
  orders.resolved.clear();
  for (const ClassOrder& entry : table) orders.entries.emplace_back(std::string(entry.className), entry.order);
}

int ExecutionOrderOf(const ClassInfo& info) {
  OrderTable& orders = Orders();
  if (auto it = orders.resolved.find(&info); it != orders.resolved.end()) return it->second;
  int order = info.executionOrder;
  // No early exit: if several entries name the class, the last one wins.
  for (const auto& [name, listed] : orders.entries)
    if (info.IsNamed(name)) order = listed;
  orders.resolved.emplace(&info, order);
  return order;
}

std::vector<const ClassInfo*> KnownClasses() {
  std::vector<const ClassInfo*> classes;
  for (auto* describe : detail::Registry()) classes.push_back(&describe());
  return classes;
}

}  // namespace engine
