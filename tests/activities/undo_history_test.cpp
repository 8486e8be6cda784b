/*
 * Checks the undo history on one-byte canvases, so that each snapshot can be told apart by its
 * number. Short scripts of pushes, undos and redos run against a fresh history, comparing the
 * canvas returned and both availability flags after every step. A second test fills the history
 * past its cap of 20 and walks it to both ends. Reset comes first throughout, because the opening
 * canvas is itself an entry.
 */
#include "activities/colouring/undo_history.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using colouring::UndoHistory;

namespace {

UndoHistory::Snapshot Canvas(std::uint8_t mark) { return {mark}; }

struct Step {
  char op;             // 'p' push, 'u' undo, 'r' redo
  int shown;           // the canvas undo/redo shows, -1 for none
  bool canUndo, canRedo;
};

TEST(UndoHistory, SequencesFollowTheNAndKRules) {
  struct Case {
    std::string what;
    std::vector<Step> steps;
  };
  // The opening canvas is 0; the i-th push is canvas i.
  const std::vector<Case> cases = {
      {"undo right after opening does nothing", {{'u', -1, false, false}, {'r', -1, false, false}}},
      {"a stroke, undo, redo", {{'p', -1, true, false}, {'u', 0, false, true}, {'r', 1, true, false}}},
      {"a new stroke after an undo drops the redo entries",
       {{'p', -1, true, false}, {'p', -1, true, false}, {'u', 1, true, true}, {'p', -1, true, false}, {'r', -1, true, false},
        {'u', 1, true, true}}},
  };
  for (const auto& c : cases) {
    UndoHistory history;
    history.Reset(Canvas(0));
    std::uint8_t next = 1;
    for (const auto& s : c.steps) {
      int shown = -1;
      if (s.op == 'p') history.Push(Canvas(next++));
      const UndoHistory::Snapshot* got = s.op == 'u' ? history.Undo() : s.op == 'r' ? history.Redo() : nullptr;
      // A null result means there was nothing to step to, and leaves shown at -1.
      if (got) shown = (*got)[0];
      EXPECT_EQ(shown, s.shown) << c.what;
      EXPECT_EQ(history.CanUndo(), s.canUndo) << c.what;
      EXPECT_EQ(history.CanRedo(), s.canRedo) << c.what;
    }
  }
}

TEST(UndoHistory, TheTwentyFirstSnapshotDropsTheOldestAndUndoStillWalksBackInOrder) {
  UndoHistory history;
  history.Reset(Canvas(0));
  // With the opening canvas this makes 21 snapshots, so canvas 0 drops out and 1 to 20 remain.
  for (std::uint8_t i = 1; i <= 20; ++i) history.Push(Canvas(i));
  EXPECT_EQ(history.Count(), 20);
  std::vector<int> shown;
  while (const auto* s = history.Undo()) shown.push_back((*s)[0]);
  // Undo returns the canvas before the current one, so 20 entries allow 19 steps, from 19 down to
  // 1.
  ASSERT_EQ(shown.size(), 19u);
  EXPECT_EQ(shown.front(), 19);
  EXPECT_EQ(shown.back(), 1) << "canvas 0 was the oldest and went";
  EXPECT_EQ(history.redoIndex(), 19);
  while (history.Redo()) {}
  EXPECT_EQ(history.redoIndex(), 0);
  // Three hundred strokes keep the cap.
  for (int i = 0; i < 300; ++i) history.Push(Canvas(static_cast<std::uint8_t>(i)));
  EXPECT_EQ(history.Count(), 20);
}

}  // namespace
