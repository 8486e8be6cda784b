#pragma once
// The objects whose place in the world may have changed (moved, turned, scaled, re-parented,
// switched on or off, re-layered, a component switched or reshaped), in the order of change.
// A reader such as a physics world catches up on what changed since it last looked, instead of
// checking every object before each query; a change to a parent stands for its whole subtree.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

class GameObject;

class PlacementChanges {
 public:
  using Reader = std::size_t;

  // A new reader, which has seen everything recorded so far.
  Reader AddReader();
  bool HasReaders() const { return !cursors_.empty(); }

  // Notes that `object` changed; cheap when it is already waiting for every reader.
  void Record(GameObject& object) {
    if (cursors_.empty()) return;
    if (WaitingForAll(object)) Widen(object);
    else Append(object, false);
  }
  // Notes that `object` only moved or turned (no scale, parent, activity, layer or component
  // changed), which lets a reader leave alone what rides along unchanged.
  void RecordMove(GameObject& object) {
    if (cursors_.empty() || WaitingForAll(object)) return;
    Append(object, true);
  }
  // Notes that an object or a component went: readers holding entries for it drop them.
  void RecordDestroyed() { ++destroyed_; }
  std::uint64_t destroyed() const { return destroyed_; }

  // Calls `visit(GameObject&)`, or `visit(GameObject&, bool movedOnly)`, for every live object
  // recorded since this reader last read (an object may come more than once). False, with
  // nothing visited, when so much changed since that the log was let go: the reader must then
  // recheck everything.
  template <class Visit>
  bool Read(Reader reader, Visit&& visit) {
    const bool whole = cursors_[reader] >= base_;
    if (whole)
      for (std::size_t i = static_cast<std::size_t>(cursors_[reader] - base_); i < entries_.size(); ++i)
        if (GameObject* o = entries_[i].object.Get()) {
          if constexpr (std::is_invocable_v<Visit&, GameObject&, bool>) visit(*o, entries_[i].movedOnly);
          else visit(*o);
        }
    MarkRead(reader);
    return whole;
  }
  // Something was recorded since this reader last read.
  bool HasUnread(Reader reader) const { return cursors_[reader] != base_ + entries_.size(); }
  // Counts what was recorded up to now as read by `reader`: its own write-backs.
  void MarkRead(Reader reader);

 private:
  // A log this long is let go rather than kept for a reader that does not read.
  static constexpr std::size_t kMaxEntries = 1 << 16;

  struct Entry {
    Ref<GameObject> object;
    bool movedOnly;
  };
  bool WaitingForAll(const GameObject& object) const;
  void Append(GameObject& object, bool movedOnly);
  void Widen(const GameObject& object);
  void Trim();

  std::vector<Entry> entries_;
  std::uint64_t base_ = 0;               // the sequence number of entries_[0]
  std::vector<std::uint64_t> cursors_;   // per reader: the next sequence number it reads
  std::uint64_t newestCursor_ = 0;       // the furthest any reader has read
  std::uint64_t destroyed_ = 0;
};

}  // namespace engine
