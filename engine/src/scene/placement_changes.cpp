#include "engine/scene/placement_changes.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace engine {

PlacementChanges::Reader PlacementChanges::AddReader() {
  cursors_.push_back(base_ + entries_.size());
  return cursors_.size() - 1;
}

// Its latest entry lies where no reader has read yet, so every reader will come to it.
bool PlacementChanges::WaitingForAll(const GameObject& object) const {
  return object.recordedAt_ != 0 && object.recordedAt_ - 1 >= newestCursor_;
}

void PlacementChanges::Append(GameObject& object, bool movedOnly) {
  if (entries_.size() >= kMaxEntries) {
    base_ += entries_.size();
    entries_.clear();
  }
  entries_.push_back({Ref<GameObject>(object), movedOnly});
  object.recordedAt_ = base_ + entries_.size();  // its sequence number, plus one
}

// The waiting entry of a moved object now stands for any change. One let go with the log needs
// nothing: its readers recheck everything.
void PlacementChanges::Widen(const GameObject& object) {
  const std::uint64_t at = object.recordedAt_ - 1;
  if (at >= base_ && at - base_ < entries_.size()) entries_[static_cast<std::size_t>(at - base_)].movedOnly = false;
}

void PlacementChanges::MarkRead(Reader reader) {
  cursors_[reader] = base_ + entries_.size();
  newestCursor_ = cursors_[reader];
  Trim();
}

// Drops what every reader has read, once that is most of the log.
void PlacementChanges::Trim() {
  const std::uint64_t oldest = *std::min_element(cursors_.begin(), cursors_.end());
  if (oldest <= base_) return;
  const auto done = static_cast<std::size_t>(std::min<std::uint64_t>(oldest - base_, entries_.size()));
  if (done == entries_.size()) {
    entries_.clear();
  } else {
    if (done * 2 < entries_.size()) return;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(done));
  }
  base_ += done;
}

}  // namespace engine
