/*
 * Keeps typed preferences in memory and stores them as a JSON object whose values each name their
 * type. Load fills the entries from disk and moves a file it cannot use aside. Setters touch only
 * memory and mark it unsaved when something really changes. Save hands a snapshot of all entries
 * to PrefsWriter, which writes on its own thread, so a failed write shows up later, in Flush or
 * the next Save.
 */
#include "engine/core/prefs.hpp"

#include "prefs_writer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// JSON has no NaN or infinity, so those floats are stored by name.
constexpr const char* kNan = "nan";
constexpr const char* kInfinity = "inf";
constexpr const char* kMinusInfinity = "-inf";

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// float.
std::string ShortestText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The file keeps the short decimal a person would write ("0.1", not "0.10000000149011612") whenever
// it reads back as exactly the same float; otherwise the float's exact value as a double.
Json FloatToJson(float value) {
  if (std::isnan(value)) return kNan;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  const std::string text = ShortestText(value);
  double shortDecimal = 0;
  std::from_chars(text.data(), text.data() + text.size(), shortDecimal);
  // 0.1f prints as "0.1", and the double 0.1 narrows back to 0.1f, so 0.1 is stored. The check is
  // needed because parsing to double and then narrowing rounds twice.
  if (static_cast<float>(shortDecimal) == value) return shortDecimal;
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& json) {
  if (json.is_string()) {
    const auto& name = json.get_ref<const std::string&>();
    if (name == kNan) return std::nanf("");
    if (name == kInfinity) return INFINITY;
    if (name == kMinusInfinity) return -INFINITY;
    return std::nullopt;
  }
  if (!json.is_number()) return std::nullopt;
  const float value = static_cast<float>(json.get<double>());
  // 1e300 is valid JSON but has no finite float, so it is refused and not turned into infinity.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> IntFromJson(const Json& json) {
  // Unsigned goes first because is_number_integer is true for unsigned numbers too, and a huge one
  // read as signed would wrap. A number written as 3.0 matches neither branch and is refused.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
  }
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
  }
  return std::nullopt;
}

std::optional<PrefValue> ValueFromJson(const Json& json) {
  // The single member's key names the type, so an empty object or a second member makes the value
  // unreadable.
  if (!json.is_object() || json.size() != 1) return std::nullopt;
  const auto member = json.begin();
  const std::string& type = member.key();
  const Json& value = member.value();
  if (type == "int") return IntFromJson(value);
  if (type == "float") return FloatFromJson(value);
  if (type == "string" && value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

Json ValueToJson(const PrefValue& value) {
  // The library reads a list of name and value pairs as an object, so the double braces give
  // {"int": 5} for 5.
  if (const int* number = std::get_if<int>(&value)) return {{"int", *number}};
  if (const float* number = std::get_if<float>(&value)) return {{"float", FloatToJson(*number)}};
  return {{"string", std::get<std::string>(value)}};
}

// Returns why the text is not a preferences file, or nullopt when it is.
std::optional<std::string> ParseEntries(const std::string& text, std::map<std::string, PrefValue>& entries) {
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return "it is not valid JSON";
  if (!json.is_object()) return "it is not a JSON object";
  for (const auto& [key, stored] : json.items()) {
    auto value = ValueFromJson(stored);
    // One bad value rejects the whole file. Entries read before it are already in the map, and the
    // caller must discard them.
    if (!value) return "the value of \"" + key + R"(" is not one of {"int": n}, {"float": x}, {"string": "s"})";
    entries.emplace(key, std::move(*value));
  }
  return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& text) {
  std::error_code error;
  // The check follows links, so a dangling link ends here too, as does a folder.
  if (!fs::is_regular_file(file, error)) return "it is not a regular file";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "it cannot be opened";
  try {
    // A read error surfaces as an exception from the stream buffer, not as a stream state.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return "it cannot be read";
  }
  if (in.bad()) return "it cannot be read";
  return std::nullopt;
}

// Tries ".damaged", then ".damaged.2", ".damaged.3" and so on, because a rename would overwrite an
// earlier damaged file. Looking at the link itself makes a dangling one count as taken.
fs::path FreeDamagedName(const fs::path& file) {
  const std::string base = file.string() + ".damaged";
  fs::path candidate = base;
  std::error_code error;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, error)); ++n) {
    candidate = base + "." + std::to_string(n);
  }
  return candidate;
}

std::string SetAside(const fs::path& file, const std::string& reason) {
  const fs::path aside = FreeDamagedName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  const std::string intro = "Preferences file \"" + file.string() + "\" is damaged (" + reason + ")";
  // After a failed rename the damaged file is still at its old place, and the message says so.
  if (error) {
    return intro + " and could not be moved to \"" + aside.string() + "\" (" + error.message() +
           "); starting with empty preferences.";
  }
  return intro + "; moved it to \"" + aside.string() + "\" and started with empty preferences.";
}

// Floats by their bits: 0 and -0 are stored differently, and a NaN is the same NaN again.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  if (x && y) return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
  return a == b;
}

}  // namespace

// Waits for contents already handed over but does not save: changes made since the last Save are
// lost.
Prefs::~Prefs() { Flush(); }

std::optional<std::string> Prefs::Load(const std::filesystem::path& file) {
  Flush();
  // Flush covered the previous file. This one may have contents pending from another store, and
  // reading too early would miss them.
  PrefsWriter::Instance().Wait(file);
  file_ = file;
  entries_.clear();
  unsaved_ = false;
  std::error_code error;
  // A missing file is a normal first start and no problem. The link itself is examined, so a
  // dangling link does not pass for a missing file.
  if (fs::symlink_status(file, error).type() == fs::file_type::not_found) return std::nullopt;

  std::string text;
  std::optional<std::string> problem = ReadWholeFile(file, text);
  if (!problem) problem = ParseEntries(text, entries_);
  if (!problem) return std::nullopt;
  // Parsing may have stored some entries before it met the bad one.
  entries_.clear();
  return SetAside(file, *problem);
}

// Types are not converted: a key stored as a float or string gives the fallback here, as in the
// other getters.
int Prefs::GetInt(const std::string& key, int fallback) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return fallback;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return fallback;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : fallback;
}

void Prefs::Put(const std::string& key, PrefValue value) {
  const auto found = entries_.find(key);
  // Storing an equal value of the same type leaves unsaved_ alone, so the next Save can skip the
  // disk. The int 1 and the float 1 count as different.
  if (found != entries_.end() && SameValue(found->second, value)) return;
  entries_[key] = std::move(value);
  unsaved_ = true;
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, value); }

void Prefs::SetFloat(const std::string& key, float value) { Put(key, value); }

void Prefs::SetString(const std::string& key, std::string value) { Put(key, std::move(value)); }

bool Prefs::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  // Deleting an absent key is no change and causes no write.
  if (entries_.erase(key) != 0) unsaved_ = true;
}

void Prefs::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  unsaved_ = true;
}

// The result cannot cover the write it starts, which happens later. False means that there is no
// file, that the text could not be built or handed over, or that the previous write failed.
bool Prefs::Save() {
  if (file_.empty()) return false;
  auto& writer = PrefsWriter::Instance();
  // Read before Submit, since the writer thread may update it as soon as the new contents are
  // written.
  const bool lastWriteFailed = writer.Failed(file_);
  std::error_code error;
  // Also writes when nothing changed but the last write failed or the file has vanished from the
  // disk.
  if (!unsaved_ && !lastWriteFailed && fs::is_regular_file(file_, error)) return true;
  try {
    Json json = Json::object();
    for (const auto& [key, value] : entries_) json[key] = ValueToJson(value);
    // Text that is not valid UTF-8 is written with replacement characters rather than losing
    // every other preference to a refused save.
    writer.Submit(file_, json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    // Cleared at the handover, not after the write; a write that fails is noticed through Failed
    // and retried by the next Save.
    unsaved_ = false;
    return !lastWriteFailed;
  } catch (const std::exception&) {
    // unsaved_ is still set after a failed handover, so a later Save tries again.
    return false;
  }
}

bool Prefs::Flush() {
  // Without a file nothing can have been handed over, which counts as success.
  if (file_.empty()) return true;
  return PrefsWriter::Instance().Wait(file_);
}

std::uint64_t Prefs::FilesWritten() const { return file_.empty() ? 0 : PrefsWriter::Instance().WritesOf(file_); }

const std::map<std::string, PrefValue>& Prefs::Entries() const { return entries_; }

std::string Prefs::TextOf(const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const float* number = std::get_if<float>(&value)) return ShortestText(*number);
  return std::get<std::string>(value);
}

}  // namespace engine
