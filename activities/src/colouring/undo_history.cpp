/*
 * Keeps a bounded list of canvas snapshots in which redoIndex_ counts the steps back from the
 * newest, so Undo and Redo move that count and delete nothing.
 */
#include "activities/colouring/undo_history.hpp"

namespace colouring {

void UndoHistory::Reset(const Snapshot& opening) {
  snapshots_.assign(1, opening);
  redoIndex_ = 0;
}

void UndoHistory::Push(const Snapshot& canvas) {
  // Drops the snapshots that were undone, so nothing can be redone after a new one is pushed.
  snapshots_.resize(snapshots_.size() - static_cast<std::size_t>(redoIndex_));
  // Unbounded snapshots ran a long session out of memory; the oldest goes, the rules stay.
  if (snapshots_.size() >= kMaxSnapshots) snapshots_.erase(snapshots_.begin());
  snapshots_.push_back(canvas);
  redoIndex_ = 0;
}

const UndoHistory::Snapshot* UndoHistory::Undo() {
  if (!CanUndo()) return nullptr;
  // With three snapshots and nothing undone this is index 1; a Redo after it returns index 2. Use
  // the pointer before the next Push or Reset.
  const Snapshot* shown = &snapshots_[static_cast<std::size_t>(Count() - redoIndex_ - 2)];
  ++redoIndex_;
  return shown;
}

const UndoHistory::Snapshot* UndoHistory::Redo() {
  if (!CanRedo()) return nullptr;
  const Snapshot* shown = &snapshots_[static_cast<std::size_t>(Count() - redoIndex_)];
  --redoIndex_;
  return shown;
}

}  // namespace colouring
