// The pawn rules over small boards: the move check, landings, and the bot's scores.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "fixtures.hpp"

namespace ludo_rules_test {
namespace {

// Two seats sit on the diagonal: seat 1 (colour 2) reaches seat 0's position p at p + 26.
constexpr int Across(int seat0Position) { return (seat0Position + 26) % kTrackSquares; }

// Walks all four paths square by square. The starts lie 13 squares apart and each path ends on a
// home.
TEST(LudoBoard, EveryColoursPathWalksNeighbouringSquaresIntoItsOwnHome) {
  std::set<int> squares;
  for (int colour = 0; colour < kColours; ++colour) {
    EXPECT_EQ(SquareAt(colour, 0), colour * 13);
    EXPECT_TRUE(IsHome(SquareAt(colour, kHomePosition)));
    for (int p = 0; p <= kHomePosition; ++p) {
      const int square = SquareAt(colour, p);
      squares.insert(square);
      const Cell cell = SquareCell(square);
      EXPECT_TRUE(cell.x >= 0 && cell.x < kGridSize && cell.y >= 0 && cell.y < kGridSize);
      // The first position has no square before it to compare with.
      if (p == 0) continue;
      const Cell before = SquareCell(SquareAt(colour, p - 1));
      // A step may change both x and y by one, so diagonal neighbours at the corners are allowed,
      // but no step may skip a cell.
      EXPECT_LE(std::max(std::abs(cell.x - before.x), std::abs(cell.y - before.y)), 1) << colour << " at " << p;
      EXPECT_NE(cell, before);
    }
    // Positions off the path, the yard and one past home, give -1. Callers must test for that
    // before they use the result as an index into the squares.
    EXPECT_EQ(SquareAt(colour, kYard), -1);
    EXPECT_EQ(SquareAt(colour, kPathLength), -1);
  }
  // The four paths together reach every square, so no square number is left unused.
  EXPECT_EQ(static_cast<int>(squares.size()), kSquareCount);
  // The set drops equal cells, so it reaches full size only if no two squares are drawn on the
  // same cell.
  std::set<std::pair<int, int>> cells;
  for (int square = 0; square < kSquareCount; ++square) cells.insert({SquareCell(square).x, SquareCell(square).y});
  EXPECT_EQ(static_cast<int>(cells.size()), kSquareCount);
}

// The starts are 0, 13, 26 and 39, eight further on are 8, 21, 34 and 47, and the homes are the
// last four numbers, 72 to 75.
TEST(LudoBoard, ProtectedAreTheStartsTheSquaresEightAfterThemAndTheHomes) {
  std::vector<int> protectedSquares;
  for (int square = 0; square < kSquareCount; ++square) {
    if (IsProtected(square)) protectedSquares.push_back(square);
  }
  EXPECT_EQ(protectedSquares, (std::vector<int>{0, 8, 13, 21, 26, 34, 39, 47, 72, 73, 74, 75}));
}

// Each case's answer, and where given, what the check looked at in its order (the table logs it):
// the target square first, then the squares on the way.
TEST(LudoMoveCheck, Cases) {
  using K = MoveCheckNote::Kind;
  using Notes = std::vector<std::pair<K, int>>;
  struct Case {
    const char* what;
    Board board;
    PawnRef pawn;
    int die;
    bool movable;
    // Left out, the notes are not compared at all. An empty list is a claim of its own: the check
    // answered without looking at any square.
    std::optional<Notes> notes = std::nullopt;
  };
  // Fixture only places pawns and joints, so the right to enter the home stretch is set by hand.
  // The pawn at 48 would reach 51 with a 3, the same move that the locked rows refuse.
  Board lockedWithCapture = Fixture(RuleSet::Master, 2, {{0, 0, 48}});
  lockedWithCapture.seats[0].canEnterHome = true;
  // Opponents are placed with Across: Across(12) is 38, the position at which seat 1 stands on
  // seat 0's square 12. For a pawn at 10 that throws a 3, the notes give the target 13 with 0
  // pawns, then 11 with 0 and 12 with 2, where a joint blocks the way. From 53 a 4 would end at
  // 57, past home at 56, so no Destination note comes first and only 54, 55 and 56 are noted. A
  // joint at 10 needs a 4 to reach 12, because it walks half.
  const Case cases[] = {
      {"the yard leaves on a 6", Fixture(RuleSet::Classic, 2, {}), {0, 0}, 6, true, Notes{}},
      {"the yard stays on a 5", Fixture(RuleSet::Classic, 2, {}), {0, 0}, 5, false, Notes{}},
      {"path length - 4 with a 3 reaches home", Fixture(RuleSet::Classic, 2, {{0, 0, 53}}), {0, 0}, 3, true},
      {"path length - 4 with a 4 goes past home, with no target square", Fixture(RuleSet::Classic, 2, {{0, 0, 53}}), {0, 0}, 4, false,
       Notes{{K::Passed, 0}, {K::Passed, 0}, {K::Passed, 0}}},
      {"a pawn home never moves", Fixture(RuleSet::Classic, 2, {{0, 0, kHomePosition}}), {0, 0}, 1, false},
      {"Classic opens the home stretch", Fixture(RuleSet::Classic, 2, {{0, 0, 48}}), {0, 0}, 3, true},
      {"Quick locks it before a capture", Fixture(RuleSet::Quick, 2, {{0, 0, 48}}), {0, 0}, 3, false},
      {"Master locks it before a capture", Fixture(RuleSet::Master, 2, {{0, 0, 48}}), {0, 0}, 3, false},
      {"Master opens it after one", lockedWithCapture, {0, 0}, 3, true},
      {"a locked pawn still walks the track", Fixture(RuleSet::Quick, 2, {{0, 0, 40}}), {0, 0}, 6, true},
      {"a joint stays on an odd die", Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 10, true}}), {0, 1}, 3, false, Notes{}},
      {"a joint moves on an even die", Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 10, true}}), {0, 0}, 4, true},
      {"no single pawn lands on a joint",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {1, 0, Across(12)}, {1, 1, Across(12), true}}), {0, 0}, 2, false,
       Notes{{K::Destination, 2}, {K::InsideJoint, 0}}},
      {"no single pawn passes a joint",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {1, 0, Across(12)}, {1, 1, Across(12), true}}), {0, 0}, 3, false,
       Notes{{K::Destination, 0}, {K::Passed, 0}, {K::Passed, 2}, {K::MoreThanOne, 0}, {K::Blockade, 0}}},
      {"nor its own seat's joint", Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 2, 12}, {0, 3, 12, true}}), {0, 0}, 3, false},
      {"short of a joint is fine",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {1, 0, Across(12)}, {1, 1, Across(12), true}}), {0, 0}, 1, true,
       Notes{{K::Destination, 0}, {K::Passed, 0}}},
      {"a joint lands on another seat's joint",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 10, true}, {1, 0, Across(12)}, {1, 1, Across(12), true}}), {0, 0}, 4, true,
       Notes{{K::Destination, 2}, {K::InsideJoint, 0}, {K::JointMayLand, 0}}},
      {"but not on its own seat's",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 10, true}, {0, 2, 12}, {0, 3, 12, true}}), {0, 0}, 4, false,
       Notes{{K::Destination, 2}, {K::InsideJoint, 0}}},
      {"Classic: two of one opponent do not block landing",
       Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}, {1, 1, Across(12)}}), {0, 0}, 2, true,
       Notes{{K::Destination, 2}, {K::Passed, 0}, {K::Passed, 2}, {K::MoreThanOne, 0}}},
      {"nor passing", Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}, {1, 1, Across(12)}}), {0, 0}, 3, true,
       Notes{{K::Destination, 0}, {K::Passed, 0}, {K::Passed, 2}, {K::MoreThanOne, 0}, {K::Passed, 0}}},
      {"onto a lone opponent", Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}}), {0, 0}, 2, true,
       Notes{{K::Destination, 1}, {K::Passed, 0}, {K::Passed, 1}}},
      {"a die that is no die", Fixture(RuleSet::Classic, 2, {{0, 0, 10}}), {0, 0}, 7, false, Notes{}},
      {"a seat the table lacks", Fixture(RuleSet::Classic, 2, {}), {2, 0}, 6, false, Notes{}},
      {"a pawn the seat lacks", Fixture(RuleSet::Classic, 2, {}), {0, 4}, 6, false, Notes{}},
  };
  // CanMove and CheckMove are both held to the same answer, so the plain check and the one that
  // keeps notes cannot drift apart.
  for (const Case& c : cases) {
    EXPECT_EQ(CanMove(c.board, c.pawn, c.die), c.movable) << c.what;
    const MoveCheck check = CheckMove(c.board, c.pawn, c.die);
    EXPECT_EQ(check.movable, c.movable) << c.what;
    if (!c.notes) continue;
    Notes notes;
    // Only a note's kind and count are compared, in order. A change in the order of the checks
    // therefore fails here even when the answer stays the same.
    for (const MoveCheckNote& note : check.notes) notes.emplace_back(note.kind, note.count);
    EXPECT_EQ(notes, *c.notes) << c.what;
  }
}

TEST(LudoLanding, Cases) {
  // The last two fields are seat 0's state before the move, which Fixture does not set. The fields
  // after the die, down to seatFinished, are what the move must produce.
  struct Case {
    const char* what;
    Board board;
    PawnRef pawn;
    int die;
    int captured;
    bool extraRoll;
    bool formedJoint;
    bool split;
    int finishedPawns;
    bool seatFinished;
    int homeBefore = 0;
    bool canEnterHome = false;
  };
  // The extraRoll column covers captures and pawns reaching home, not the die: two rows throw a 6
  // and still expect false, since DecideRoll reports the 6's own roll as sixRollsAgain. The joint
  // at 53 walks 6 / 2 = 3 to home at 56, splits and adds two finished pawns. A seat that finishes
  // gets no extra roll, so in Quick the first pawn home ends its play at once.
  const Case cases[] = {
      {"a lone opponent is captured", Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}}), {0, 0}, 2, 1, true, false, false, 0, false},
      {"two of one opponent protect each other outside Master",
       Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}, {1, 1, Across(12)}}), {0, 0}, 2, 0, false, false, false, 0, false},
      {"a joint landing on a joint captures both",
       Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 10, true}, {1, 0, Across(12)}, {1, 1, Across(12), true}}), {0, 0}, 4, 2, true, false, false, 0, false},
      {"nothing is captured on a protected square", Fixture(RuleSet::Classic, 2, {{0, 0, 5}, {1, 0, Across(8)}}), {0, 0}, 3, 0, false, false, false, 0, false},
      {"nor on a start left from the yard", Fixture(RuleSet::Classic, 2, {{1, 0, Across(0)}}), {0, 0}, 6, 0, false, false, false, 0, false},
      {"Master: two of a seat form a joint", Fixture(RuleSet::Master, 2, {{0, 0, 10}, {0, 1, 12}}), {0, 0}, 2, 0, false, true, false, 0, false},
      {"Classic: two of a seat stay single", Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {0, 1, 12}}), {0, 0}, 2, 0, false, false, false, 0, false},
      {"a joint splits on a protected square", Fixture(RuleSet::Master, 2, {{0, 0, 5}, {0, 1, 5, true}}), {0, 0}, 6, 0, false, false, true, 0, false},
      {"a joint arriving home splits and counts twice",
       Fixture(RuleSet::Master, 2, {{0, 0, 53}, {0, 1, 53, true}}), {0, 1}, 6, 0, true, false, true, 2, false, 0, true},
      {"home without finishing rolls again", Fixture(RuleSet::Classic, 2, {{0, 0, 55}}), {0, 0}, 1, 0, true, false, false, 1, false},
      {"Quick: the first pawn home finishes", Fixture(RuleSet::Quick, 2, {{0, 0, 55}}), {0, 0}, 1, 0, false, false, false, 1, true, 0, true},
      {"outside Quick the fourth pawn home finishes",
       Fixture(RuleSet::Classic, 2, {{0, 0, 55}, {0, 1, kHomePosition}, {0, 2, kHomePosition}, {0, 3, kHomePosition}}), {0, 0}, 1, 0, false, false, false, 4, true, 3},
  };
  // Taken by copy, because ApplyMove changes the board and the table is const.
  for (Case c : cases) {
    // The count of finished pawns is stored apart from the positions. The row with three pawns
    // already home must therefore give the 3 as well, or the fourth would not finish the seat.
    c.board.seats[0].finishedPawns = c.homeBefore;
    c.board.seats[0].canEnterHome = c.canEnterHome;
    const MoveOutcome outcome = ApplyMove(c.board, c.pawn, c.die);
    // A refused move may have no landings, and the first one is indexed below.
    ASSERT_TRUE(outcome.legal) << c.what;
    // A joint's move can give two landings, so captures and the two flags are added up over all of
    // them.
    int captured = 0, formed = 0, split = 0, continuing = 0;
    for (const Landing& landing : outcome.landings) {
      captured += static_cast<int>(landing.captured.size());
      formed += landing.formedJoint;
      split += landing.splitJoint;
      for (const PawnRef pawn : landing.captured) EXPECT_EQ(c.board.at(pawn).position, kYard) << c.what;
    }
    // This is an index into the landings, not a sum like the three numbers beside it.
    continuing = outcome.continuesTurn;
    EXPECT_EQ(captured, c.captured) << c.what;
    EXPECT_EQ(outcome.extraRoll, c.extraRoll) << c.what;
    EXPECT_EQ(formed > 0, c.formedJoint) << c.what;
    EXPECT_EQ(split > 0, c.split) << c.what;
    EXPECT_EQ(c.board.seats[0].finishedPawns, c.finishedPawns) << c.what;
    EXPECT_EQ(outcome.seatFinished, c.seatFinished) << c.what;
    // Exactly one landing carries the turn on: the split joint's second pawn, else the first.
    EXPECT_EQ(continuing, c.split ? 1 : 0) << c.what;
    // The first landing always meets its square; a joint's partner only after the split.
    EXPECT_TRUE(outcome.landings[0].metSquare) << c.what;
    if (outcome.landings.size() > 1) {
      // While the joint holds, its partner does not meet the square, so what stands there is not
      // handled a second time: a joint landing on a joint captures 2 pawns in all, not 4.
      EXPECT_EQ(outcome.landings[1].metSquare, c.split) << c.what;
    }
    // A capture opens the home stretch under each rule set, even in Classic, where the lock has no
    // effect. A right the seat already has is kept.
    EXPECT_EQ(c.board.seats[0].canEnterHome, c.canEnterHome || c.captured > 0) << c.what;
  }
}

// From 14 the joint can reach 15, 16 or 17, none of them protected, so it stays whole in each row.
// The position is read from the pawn that the call does not name, which shows that both walk.
TEST(LudoLanding, AJointWalksHalfAnEvenDieAndStaysOnAnOddOne) {
  const std::pair<int, int> rows[] = {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {5, 0}, {6, 3}};  // die, squares (0: no move)
  for (const auto& [die, squares] : rows) {
    Board board = Fixture(RuleSet::Master, 2, {{0, 0, 14}, {0, 1, 14, true}});
    const MoveOutcome outcome = ApplyMove(board, {0, 0}, die);
    EXPECT_EQ(outcome.legal, squares > 0) << die;
    EXPECT_EQ(outcome.steps, squares) << die;
    EXPECT_EQ(board.at({0, 1}).position, 14 + squares) << die;
  }
}

// The joint goes from 5 to 8 on a 6. Square 8 is protected, so the joint breaks up there, and seat
// 1's pawn at 34 stands on the same square.
TEST(LudoLanding, ASplitJointLeavesTwoSinglePawnsOnTheSquareAndTheSquaresListMatchesThePawns) {
  Board board = Fixture(RuleSet::Master, 2, {{0, 0, 5}, {0, 1, 5, true}, {1, 0, Across(8)}});
  const MoveOutcome outcome = ApplyMove(board, {0, 0}, 6);
  ASSERT_TRUE(outcome.legal);
  ASSERT_EQ(outcome.landings.size(), 2u);
  EXPECT_FALSE(board.at({0, 0}).inJoint());
  EXPECT_FALSE(board.at({0, 1}).inJoint());
  const SquarePawns& there = board.squares[SquareAt(0, 8)];
  EXPECT_EQ(there.count, 3);  // the opponent stays: the square is protected
  // Both landings report all three pawns, so the count is taken with both halves of the joint
  // already on the square, not one after the other.
  EXPECT_EQ(outcome.landings[0].pawnsOnArrival, 3);
  EXPECT_EQ(outcome.landings[1].pawnsOnArrival, 3);
  // A pawn's place is kept twice, as its own position and in the list of its square. Code that
  // moves a pawn must change both, or this loop finds a pawn listed where it does not stand.
  for (int square = 0; square < kSquareCount; ++square) {
    for (const PawnRef pawn : board.squares[square]) EXPECT_EQ(board.SquareOf(pawn), square);
  }
}

// Leaving must also clear the seat's pawns from the lists of the squares. If seat 1's pawn were
// still listed on 12, the move would capture it and earn an extra roll.
TEST(LudoLanding, ADepartedSeatsPawnsNoLongerStandAnywhere) {
  Board board = Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}});
  RemoveSeat(board, 1);
  EXPECT_EQ(board.at({1, 0}).position, kYard);
  const MoveOutcome outcome = ApplyMove(board, {0, 0}, 2);
  EXPECT_TRUE(outcome.landings[0].captured.empty());
  EXPECT_FALSE(outcome.extraRoll);
  EXPECT_EQ(board.squares[SquareAt(0, 12)].count, 1);
}

TEST(LudoBotScore, Cases) {
  struct Case {
    const char* what;
    Board board;
    PawnRef pawn;
    int die;
    int score;
  };
  // The score depends on the home being open. The same move from 10 with a 2 scores 0 in the
  // Classic row called "anything else" and 500 here.
  Board quickReady = Fixture(RuleSet::Quick, 2, {{0, 0, 10}});
  quickReady.seats[0].canEnterHome = true;
  // Scores follow the square where the move ends. The last row shows why the die must be halved
  // first: 5 + 3 is 8, a protected square worth 400, while a whole 6 would end at 11, an empty
  // square worth nothing. Leaving a protected square costs 100, which makes that move worse than
  // one that gains nothing.
  const Case cases[] = {
      {"the yard on a 6", Fixture(RuleSet::Classic, 2, {}), {0, 0}, 6, 300},
      {"the yard on a 5", Fixture(RuleSet::Classic, 2, {}), {0, 0}, 5, 0},
      {"Quick once the home is open", quickReady, {0, 0}, 2, 500},
      {"home", Fixture(RuleSet::Classic, 2, {{0, 0, 52}}), {0, 0}, 4, 1000},
      {"onto a protected square", Fixture(RuleSet::Classic, 2, {{0, 0, 5}}), {0, 0}, 3, 400},
      {"onto its own pawn", Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {0, 1, 12}}), {0, 0}, 2, 700},
      {"onto an opponent", Fixture(RuleSet::Classic, 2, {{0, 0, 10}, {1, 0, Across(12)}}), {0, 0}, 2, 500},
      {"off a protected square", Fixture(RuleSet::Classic, 2, {{0, 0, 8}}), {0, 0}, 2, -100},
      {"anything else", Fixture(RuleSet::Classic, 2, {{0, 0, 10}}), {0, 0}, 2, 0},
      {"a joint counts half the die", Fixture(RuleSet::Master, 2, {{0, 0, 5}, {0, 1, 5, true}}), {0, 0}, 6, 400},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveScore(c.board, c.pawn, c.die), c.score) << c.what;
}

// On the first board pawn 1 goes from 6 to 12 and captures for 500, against 300 for each pawn in
// the yard. On the second, pawn 0 (24 to 30) and pawn 2 (6 to 12) both capture for 500, and pawn 0
// is listed first. The order that MovablePawns gives is thus part of the result, and devices that
// replay a bot must share it.
TEST(LudoBotScore, TheCaptureBeatsLeavingTheYardAndTiesGoToTheFirstListed) {
  const Board captureOrYard = Fixture(RuleSet::Classic, 2, {{0, 1, 6}, {1, 0, Across(12)}});
  EXPECT_EQ(BestPawn(captureOrYard, MovablePawns(captureOrYard, 0, 6), 6), (PawnRef{0, 1}));
  const Board twoCaptures = Fixture(RuleSet::Classic, 2, {{0, 0, 24}, {0, 2, 6}, {1, 0, Across(12)}, {1, 1, Across(30)}});
  EXPECT_EQ(BestPawn(twoCaptures, MovablePawns(twoCaptures, 0, 6), 6), (PawnRef{0, 0}));
  // With no pawn to choose from, the result is an invalid reference, which a caller must test
  // before using it on the board.
  EXPECT_FALSE(BestPawn(twoCaptures, {}, 6).valid());
}

}  // namespace
}  // namespace ludo_rules_test
