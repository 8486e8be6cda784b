#pragma once
// The one thread that writes preferences files, so that a save costs the game a snapshot of its
// text and not a wait on the disk. Contents handed over while a file is being written collapse
// into the latest, which is written next: the last save wins and nothing older overtakes it.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class PrefsWriter {
 public:
  // Lives as long as the process; at exit it waits until everything handed over is written.
  static PrefsWriter& Instance();

  // Replaces the file atomically with `bytes`, soon; contents of it not yet started are dropped.
  void Submit(const std::filesystem::path& file, std::string bytes);
  // Waits until every contents handed over for the file are written; false when the last write
  // failed, and then the file holds what it held before that write.
  bool Wait(const std::filesystem::path& file);
  void WaitForAll();
  // The last write of the file failed and nothing newer has been written.
  bool Failed(const std::filesystem::path& file);
  // How many times the file was replaced.
  std::uint64_t WritesOf(const std::filesystem::path& file);

 private:
  struct Slot {
    std::optional<std::string> next;
    bool writing = false;
    bool failed = false;
    std::uint64_t writes = 0;
  };

  PrefsWriter() = default;
  void Loop();
  bool Idle() const;

  std::mutex mutex_;
  std::condition_variable work_, written_;
  std::map<std::string, Slot> slots_;
  bool started_ = false;
};

}  // namespace engine
