#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// The run's preferences file in the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.json";

// Player preferences: typed key-value pairs kept in memory and saved to one JSON file.
// A save takes a snapshot and hands it to the preferences writer thread, so a game that saves at
// every tap does not wait on the disk; the file is always whole, the old one or the new one.
class Prefs {
 public:
  // What was saved reaches the disk before the store goes.
  ~Prefs();

  // What any store saved to this file is written first. A missing file is an empty store. A damaged
  // one is moved aside to "<file>.damaged" (or ".damaged.N") so nothing is lost, the store starts
  // empty and the returned warning names both paths.
  std::optional<std::string> Load(const std::filesystem::path& file);

  // A key holding another type reads as the fallback.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Hands the store's contents over to be written: the file is replaced atomically (temporary file,
  // flush, rename), after every earlier save and before any later one. False when the store has no
  // file, or when its last write failed (the failed write left the previous file untouched; this
  // save tries again). When nothing changed since the last save or load and the file is there,
  // nothing is written.
  bool Save();
  // Waits until everything saved is on disk; false when the last write failed.
  bool Flush();
  // How many times saves of this store's file reached the disk (fewer than the saves when they come
  // faster than the disk takes them).
  std::uint64_t FilesWritten() const;

  const std::map<std::string, PrefValue>& Entries() const;

  // Floats in the shortest decimal that reads back as the same float ("0.5", "2", "1.25").
  static std::string TextOf(const PrefValue& value);

 private:
  void Put(const std::string& key, PrefValue value);

  std::filesystem::path file_;
  std::map<std::string, PrefValue> entries_;
  bool unsaved_ = false;  // an entry changed since the file was last read or written
};

}  // namespace engine
