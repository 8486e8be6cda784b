/*
 * Checks how CanvasGroup settings on ancestors combine for an object below them, and how
 * ignoreParentGroups cuts that chain.
 */
#include "engine/ui/canvas_group.hpp"

#include <gtest/gtest.h>

#include "engine/testing/test_run.hpp"

namespace {

TEST(CanvasGroup, SwitchesHoldThroughTheHierarchyUntilAGroupIgnoresItsParents) {
  engine::testing::TestRun run;
  auto& scene = *run->activeScene();
  auto& top = scene.CreateObject("Top");
  auto& middle = scene.CreateObject("Middle", top);
  auto& leaf = scene.CreateObject("Leaf", middle);
  EXPECT_FLOAT_EQ(engine::GroupAlpha(leaf), 1);
  EXPECT_TRUE(engine::GroupInteractable(leaf));

  auto& outer = top.AddComponent<engine::CanvasGroup>();
  outer.alpha = 0.5f;
  outer.interactable = false;
  outer.blocksRaycasts = false;
  auto& inner = middle.AddComponent<engine::CanvasGroup>();
  inner.alpha = 0.5f;
  // Alphas multiply, 0.5 * 0.5 = 0.25, while a switch turned off in the outer group stays off
  // although the inner group leaves it on.
  EXPECT_FLOAT_EQ(engine::GroupAlpha(leaf), 0.25f);
  EXPECT_FALSE(engine::GroupInteractable(leaf));
  EXPECT_FALSE(engine::GroupBlocksRaycasts(leaf));

  inner.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(engine::GroupAlpha(leaf), 0.5f);
  EXPECT_TRUE(engine::GroupInteractable(leaf));
  EXPECT_TRUE(engine::GroupBlocksRaycasts(leaf));
  // The cut works downwards from "Middle"; "Top" still answers to its own group.
  EXPECT_FALSE(engine::GroupInteractable(top));
}

}  // namespace
