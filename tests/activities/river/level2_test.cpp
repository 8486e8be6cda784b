// Tiger, goat and carrot on the simulated clock: one guard for all three and one place aboard.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/run.hpp"
#include "engine/testing/test_run.hpp"
#include "river/level2.hpp"
#include "river/scenes.hpp"

using River::BoatMovementLevel2;
using River::CharacterLevel2;

namespace {

class RiverLevel2 : public ::testing::Test {
 protected:
  // The run is built here rather than as a member initialiser, hence the double step in the
  // helpers: the first dereference reaches the TestRun, the arrow after it the engine's run.
  void SetUp() override {
    auto build = std::make_shared<engine::BuildList>();
    build->Add(0, River::kLevel2Scene, River::BuildLevel2);
    t = std::make_unique<engine::testing::TestRun>(build);
    t->Frames(2);
  }
  CharacterLevel2& Level() { return *(*t)->FindObjectOfType<CharacterLevel2>(); }
  BoatMovementLevel2& Boat() { return *(*t)->FindObjectOfType<BoatMovementLevel2>(); }
  bool Showing(const char* path) { return (*t)->Find(path) != nullptr; }

  std::unique_ptr<engine::testing::TestRun> t;
};

// The count stays at 1 for two different reasons. The goat's first tap comes while the carrot's
// guard is still up; its second, after 1.3 seconds, is past the guard but finds the single place
// taken. Place 0 is the carrot's and place 1 the goat's.
TEST_F(RiverLevel2, OneGuardCoversAllThree) {
  Level().Carrot();
  Level().Goat();
  EXPECT_EQ(*CharacterLevel2::passengerCount, 1);
  EXPECT_TRUE(Level().places[0].boarded);
  EXPECT_FALSE(Level().places[1].boarded);
  t->Wait(1.3);
  Level().Goat();  // the boat is full
  EXPECT_EQ(*CharacterLevel2::passengerCount, 1);
  EXPECT_FALSE(Level().places[1].boarded);
}

// Nobody boards, so tiger, goat and carrot stay together. Both puffs of smoke show within two
// frames, while the panel follows during the next second.
TEST_F(RiverLevel2, CrossingEmptyBesideGoatAndCarrotLoses) {
  Boat().Go();
  t->Frames(2);
  EXPECT_TRUE(Showing("smokeCarrot"));
  EXPECT_TRUE(Showing("smokeGoat"));
  EXPECT_FALSE(Showing("Canvas/gameover"));
  t->Wait(1);
  EXPECT_TRUE(Showing("Canvas/gameover"));
}

TEST_F(RiverLevel2, EveryoneBoardsFromTheFarBankWhenTheBoatIsEmpty) {
  // The goat goes first because tiger and carrot can be left together without a loss.
  Level().Goat();
  t->Wait(1.3);
  Boat().Go();
  t->Wait(2);
  ASSERT_TRUE(*BoatMovementLevel2::reachedPoint);
  Level().Goat();  // onto the far bank
  t->Wait(1.3);
  EXPECT_TRUE(Level().places[1].far);
  Level().Goat();  // back aboard from the far bank
  EXPECT_FALSE(Level().places[1].far);
  EXPECT_EQ(*CharacterLevel2::passengerCount, 1);
}

}  // namespace
