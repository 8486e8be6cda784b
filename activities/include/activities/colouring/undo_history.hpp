#pragma once
// The painting's snapshots for undo and redo: n snapshots, the last k of them undone. At most
// kMaxSnapshots are kept (each is a whole canvas, 2.4 MB on a blank page); the oldest goes first,
// which leaves the undo and redo rules as they were for the snapshots that remain.
#include <cstdint>
#include <vector>

namespace colouring {

class UndoHistory {
 public:
  static constexpr std::size_t kMaxSnapshots = 20;
  using Snapshot = std::vector<std::uint8_t>;

  // One snapshot, nothing undone.
  void Reset(const Snapshot& opening);
  // Drops the undone snapshots, appends `canvas`, nothing undone.
  void Push(const Snapshot& canvas);
  bool CanUndo() const { return Count() - redoIndex_ > 1; }
  bool CanRedo() const { return Count() >= 1 && redoIndex_ > 0; }
  // The snapshot to show, or nullptr when there is nothing to undo / redo.
  const Snapshot* Undo();
  const Snapshot* Redo();

  int Count() const { return static_cast<int>(snapshots_.size()); }
  int redoIndex() const { return redoIndex_; }

 private:
  std::vector<Snapshot> snapshots_;
  int redoIndex_ = 0;
};

}  // namespace colouring
