/*
 * Runs one background loop that empties per-file slots onto the disk. Submit puts contents into a
 * slot and signals work_; the loop writes them and signals written_, on which the waiting methods
 * sleep. mutex_ guards the slots and is released during the write itself, so Submit does not wait
 * for the disk.
 */
#include "prefs_writer.hpp"

#include <cstdlib>
#include <span>
#include <thread>

#include "engine/core/folders.hpp"

namespace engine {

PrefsWriter& PrefsWriter::Instance() {
  // Never destroyed: a store that outlives static destruction can still wait on it.
  static PrefsWriter* writer = [] {
    auto* made = new PrefsWriter;
    // The loop's thread is detached, so without this wait the end of the process would cut off
    // pending writes.
    std::atexit([] { Instance().WaitForAll(); });
    return made;
  }();
  return *writer;
}

void PrefsWriter::Submit(const std::filesystem::path& file, std::string bytes) {
  std::lock_guard lock(mutex_);
  slots_[file.string()].next = std::move(bytes);
  if (!started_) {
    started_ = true;
    std::thread([this] { Loop(); }).detach();
  }
  work_.notify_one();
}

bool PrefsWriter::Wait(const std::filesystem::path& file) {
  std::unique_lock lock(mutex_);
  const auto found = slots_.find(file.string());
  if (found == slots_.end()) return true;
  // Slots are not erased and map nodes do not move, so the reference holds while the wait releases
  // the lock.
  const Slot& slot = found->second;
  written_.wait(lock, [&] { return !slot.next && !slot.writing; });
  return !slot.failed;
}

void PrefsWriter::WaitForAll() {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [this] { return Idle(); });
}

bool PrefsWriter::Failed(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  const auto found = slots_.find(file.string());
  return found != slots_.end() && found->second.failed;
}

std::uint64_t PrefsWriter::WritesOf(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  const auto found = slots_.find(file.string());
  return found == slots_.end() ? 0 : found->second.writes;
}

bool PrefsWriter::Idle() const {
  for (const auto& [file, slot] : slots_)
    if (slot.next || slot.writing) return false;
  return true;
}

void PrefsWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return !Idle(); });
    for (auto& [file, slot] : slots_) {
      if (!slot.next) continue;
      const std::string bytes = std::move(*slot.next);
      slot.next.reset();
      // Set before unlocking: next is already empty, so Wait would otherwise take the file for
      // finished.
      slot.writing = true;
      // A Submit may add slots meanwhile; inserting into a map leaves this loop's position valid.
      lock.unlock();
      const bool ok = ReplaceFileAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
      lock.lock();
      slot.writing = false;
      slot.failed = !ok;
      if (ok) ++slot.writes;
      written_.notify_all();
    }
  }
}

}  // namespace engine
