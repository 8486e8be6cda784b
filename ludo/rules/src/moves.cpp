/*
 * Decides which pawns may move for a die, carries a move out on the board and scores candidates
 * for the bots. Check is the single rule test behind CanMove and CheckMove, and ApplyMove runs it
 * again before touching anything. ApplyMove then places the pawns on their new square and calls
 * Land, which splits joints on protected squares, lets MeetOthers form joints or capture
 * elsewhere, and counts pawns home. Pawn positions and the square lists describe the same
 * placement twice, so they have to change together.
 */
#include "ludo/rules/moves.hpp"

#include <algorithm>

namespace ludomultiplayer::rules {

namespace {

constexpr int kLeaveYardDie = 6;

const SquarePawns* SquareOnPath(const Board& board, int seat, int position) {
  const int square = SquareAt(board.seats[static_cast<std::size_t>(seat)].colour, position);
  return square < 0 ? nullptr : &board.squares[static_cast<std::size_t>(square)];
}

// A joint walks half the die: a 4 moves it 2 squares. Check refuses odd dice for joints first, so
// the division loses nothing.
int Steps(const Pawn& pawn, int die) { return pawn.inJoint() ? die / 2 : die; }

PawnRef PartnerOf(const Board& board, PawnRef pawn) {
  const int partner = board.at(pawn).partner;
  return partner < 0 ? PawnRef{} : PawnRef{pawn.seat, partner};
}

void TakeOffSquare(Board& board, PawnRef pawn) {
  if (const int square = board.SquareOf(pawn); square >= 0) board.squares[static_cast<std::size_t>(square)].Remove(pawn);
}

void Unjoin(Board& board, PawnRef pawn) {
  const PawnRef partner = PartnerOf(board, pawn);
  board.at(pawn).partner = -1;
  board.at(pawn).main = false;
  if (partner.valid()) {
    board.at(partner).partner = -1;
    board.at(partner).main = false;
  }
}

int SeatPawnsOn(const SquarePawns& square, int seat) {
  return static_cast<int>(std::count_if(square.begin(), square.end(), [seat](PawnRef p) { return p.seat == seat; }));
}

// Joints and captures on an unprotected square, the others visited newest first.
void MeetOthers(Board& board, Landing& landing, int square, bool& extraRoll) {
  const PawnRef self = landing.pawn;
  // A copy, because captures remove pawns from the live list during the loop.
  const SquarePawns others = board.squares[static_cast<std::size_t>(square)];
  for (int i = others.count - 1; i >= 0; --i) {
    const PawnRef other = others.list[static_cast<std::size_t>(i)];
    // A captured joint leaves with both pawns at once, so when the copy reaches the second one it
    // is no longer here and must not be captured twice.
    if (other == self || board.SquareOf(other) != square) continue;
    if (other.seat == self.seat) {
      // Joints hold two pawns: once paired with the newest free one, self passes over further
      // pawns of its seat.
      if (JointsAllowed(board.rules) && !board.at(self).inJoint() && !board.at(other).inJoint()) {
        FormJoint(board, self, other);
        landing.formedJoint = true;
      }
      continue;
    }
    const SquarePawns& now = board.squares[static_cast<std::size_t>(square)];
    // Without joints, two or more pawns of one seat shield each other and only a lone one is
    // captured. With joints, each opposing pawn met is taken.
    if (SeatPawnsOn(now, other.seat) != 1 && !JointsAllowed(board.rules)) continue;
    extraRoll = true;
    board.seats[static_cast<std::size_t>(self.seat)].canEnterHome = true;
    // Read now, since SendToYard dissolves the joint.
    const PawnRef partner = PartnerOf(board, other);
    SendToYard(board, other);
    landing.captured.push_back(other);
    if (partner.valid()) landing.captured.push_back(partner);
  }
}

Landing Arrival(PawnRef pawn, int from, int to) {
  Landing landing;
  landing.pawn = pawn;
  landing.from = from;
  landing.to = to;
  return landing;
}

// The landing rules for one pawn that has arrived (already listed on its square).
void Land(Board& board, Landing& landing, MoveOutcome& outcome) {
  const PawnRef pawn = landing.pawn;
  const int square = board.SquareOf(pawn);
  landing.metSquare = true;
  landing.pawnsOnArrival = board.squares[static_cast<std::size_t>(square)].count;
  // Home counts as protected, so a joint arriving there splits and its two pawns are counted home
  // one at a time.
  if (IsProtected(square)) {
    if (board.at(pawn).inJoint()) {
      Unjoin(board, pawn);
      landing.splitJoint = true;
    }
  } else {
    MeetOthers(board, landing, square, outcome.extraRoll);
  }
  if (board.at(pawn).position != kHomePosition) return;
  landing.reachedHome = true;
  Seat& seat = board.seats[static_cast<std::size_t>(pawn.seat)];
  ++seat.finishedPawns;
  if (seat.finishedPawns >= PawnsToFinish(board.rules)) {
    outcome.seatFinished = true;
  } else {
    outcome.extraRoll = true;
  }
}

}  // namespace

namespace {

// The move check in its order; `note` hears each thing it looked at (nothing for CanMove).
template <class Note>
bool Check(const Board& board, PawnRef ref, int die, Note&& note) {
  if (!board.HasPawn(ref) || die < 1 || die > 6) return false;
  const Seat& seat = board.seats[static_cast<std::size_t>(ref.seat)];
  if (!seat.active) return false;
  const Pawn& pawn = board.at(ref);
  if (pawn.position == kYard) return die == kLeaveYardDie;
  if (pawn.inJoint() && die % 2 != 0) return false;
  const int steps = Steps(pawn, die);
  const int target = pawn.position + steps;
  using Kind = MoveCheckNote::Kind;
  if (const SquarePawns* landing = SquareOnPath(board, ref.seat, target)) {
    note(Kind::Destination, landing->count);
    if (landing->count == 2 && board.at(landing->list[0]).inJoint()) {
      note(Kind::InsideJoint, 0);
      // Only another seat's joint may land on a joint, and it captures both.
      if (!pawn.inJoint() || landing->list[0].seat == ref.seat) return false;
      note(Kind::JointMayLand, 0);
      return true;
    }
  }
  // Runs up to and including the target. Two loose pawns on a square let others by; it blocks when
  // it holds two or more and the first listed is in a joint.
  for (int i = 1; i <= steps; ++i) {
    const SquarePawns* passed = SquareOnPath(board, ref.seat, pawn.position + i);
    if (!passed) continue;
    note(Kind::Passed, passed->count);
    if (passed->count < 2) continue;
    note(Kind::MoreThanOne, 0);
    if (board.at(passed->list[0]).inJoint()) {
      note(Kind::Blockade, 0);
      return false;
    }
  }
  // Home needs an exact count: from two squares short, a single pawn needs a 2 and a joint a 4,
  // while a single pawn's 3 overshoots.
  if (pawn.position == kHomePosition || target > kHomePosition) return false;
  if (target < kHomeStretchStart) return true;
  return !HomeLocked(board.rules) || seat.canEnterHome;
}

}  // namespace

bool CanMove(const Board& board, PawnRef ref, int die) {
  return Check(board, ref, die, [](MoveCheckNote::Kind, int) {});
}

MoveCheck CheckMove(const Board& board, PawnRef ref, int die) {
  MoveCheck check;
  check.movable = Check(board, ref, die, [&check](MoveCheckNote::Kind kind, int count) { check.notes.push_back({kind, count}); });
  return check;
}

std::vector<PawnRef> MovablePawns(const Board& board, int seat, int die) {
  std::vector<PawnRef> movable;
  if (seat < 0 || seat >= static_cast<int>(board.seats.size())) return movable;
  for (int pawn = 0; pawn < kPawnsPerSeat; ++pawn) {
    // Both pawns of a joint get the same answer, so a movable joint appears as two refs.
    if (CanMove(board, {seat, pawn}, die)) movable.push_back({seat, pawn});
  }
  return movable;
}

MoveOutcome ApplyMove(Board& board, PawnRef pawn, int die) {
  MoveOutcome outcome;
  if (!CanMove(board, pawn, die)) return outcome;
  outcome.legal = true;
  Pawn& moved = board.at(pawn);
  if (moved.position == kYard) {
    Landing landing = Arrival(pawn, kYard, 0);
    PlacePawn(board, pawn, 0);
    Land(board, landing, outcome);
    outcome.landings.push_back(std::move(landing));
    return outcome;
  }
  outcome.steps = Steps(moved, die);
  // moved refers to the board itself, so the start is copied before PlacePawn changes it.
  const int from = moved.position;
  const PawnRef partner = PartnerOf(board, pawn);
  // The main pawn of a joint handles the landing; its partner lands on its own only after a split.
  PawnRef main = pawn;
  if (partner.valid()) {
    main = board.at(pawn).main ? pawn : partner;
    PlacePawn(board, partner, from + outcome.steps);
  }
  // Both pawns of a joint stand on the new square before Land runs, so its count includes the
  // partner.
  PlacePawn(board, pawn, from + outcome.steps);
  const PawnRef other = partner.valid() ? (main == pawn ? partner : pawn) : PawnRef{};
  Landing first = Arrival(main, from, from + outcome.steps);
  Land(board, first, outcome);
  const bool split = first.splitJoint;
  outcome.landings.push_back(std::move(first));
  if (other.valid()) {
    Landing second = Arrival(other, from, from + outcome.steps);
    if (split) Land(board, second, outcome);
    outcome.landings.push_back(std::move(second));
    // After a split the former partner continues the turn as a single pawn.
    outcome.continuesTurn = split ? 1 : 0;
  }
  // With two pawns already home and four needed, an arriving joint sets extraRoll on the third and
  // seatFinished on the fourth; a finished seat gets no further roll.
  if (outcome.seatFinished) outcome.extraRoll = false;
  return outcome;
}

void SendToYard(Board& board, PawnRef pawn) {
  if (!board.HasPawn(pawn)) return;
  const PawnRef partner = PartnerOf(board, pawn);
  Unjoin(board, pawn);
  // SquareOf depends on the position, so the pawn leaves its square's list before the position is
  // reset.
  TakeOffSquare(board, pawn);
  board.at(pawn).position = kYard;
  if (partner.valid()) {
    TakeOffSquare(board, partner);
    board.at(partner).position = kYard;
  }
}

void RemoveSeat(Board& board, int seat) {
  if (seat < 0 || seat >= static_cast<int>(board.seats.size())) return;
  Seat& leaving = board.seats[static_cast<std::size_t>(seat)];
  if (!leaving.finished) {
    // A finished seat skips this and its pawns stay where they are. A joint partner goes along
    // with the first call, and its own call then changes nothing.
    for (int pawn = 0; pawn < kPawnsPerSeat; ++pawn) SendToYard(board, {seat, pawn});
  }
  leaving.active = false;
  leaving.departed = true;
}

int MoveScore(const Board& board, PawnRef ref, int die) {
  if (!board.HasPawn(ref)) return 0;
  const Pawn& pawn = board.at(ref);
  if (pawn.position == kYard) return die == kLeaveYardDie ? 300 : 0;
  const Seat& seat = board.seats[static_cast<std::size_t>(ref.seat)];
  // In Quick after a capture, each pawn outside the yard scores 500, so BestPawn takes the first
  // such candidate.
  if (board.rules == RuleSet::Quick && seat.canEnterHome) return 500;
  const int target = pawn.position + Steps(pawn, die);
  if (target == kHomePosition) return 1000;
  const int fromSquare = SquareAt(seat.colour, pawn.position);
  const int toSquare = SquareAt(seat.colour, target);
  const bool fromProtected = IsProtected(fromSquare);
  // Tested before occupancy, so going from an open square to a protected one scores 400 even when
  // a pawn of the same seat stands there, not 700.
  if (toSquare >= 0 && !fromProtected && IsProtected(toSquare)) return 400;
  if (toSquare >= 0) {
    const SquarePawns& there = board.squares[static_cast<std::size_t>(toSquare)];
    if (SeatPawnsOn(there, ref.seat) > 0) return 700;
    if (there.count > 0) return 500;
  }
  return fromProtected ? -100 : 0;
}

PawnRef BestPawn(const Board& board, const std::vector<PawnRef>& candidates, int die) {
  PawnRef best;
  int bestScore = 0;
  for (const PawnRef pawn : candidates) {
    const int score = MoveScore(board, pawn, die);
    // The validity test lets a first candidate scoring -100 replace the initial 0. The strict
    // comparison keeps the earlier pawn on a tie.
    if (!best.valid() || score > bestScore) {
      best = pawn;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace ludomultiplayer::rules
