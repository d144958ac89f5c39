#include "threat_search.h"

#include <algorithm>
#include <cstdlib>

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

int Distance(Cell a, Cell b) { return std::max(std::abs(a.column - b.column), std::abs(a.row - b.row)); }

// The cells where a stone of the other side can stop s's two fives to be:
// along each line in which a cell of DoubleFours(s) makes a four or more,
// the cells there where s would make a four or more. A stone off those
// lines leaves each such line's pattern, and so its fives, as they were.
CellSet Defences(const SearchBoard& board, int s) {
  CellSet makings = board.DoubleFours(s);
  for (int w = 0; w < CellSet::wordCount; ++w) makings.words[w] |= board.Fours(s).words[w];
  CellSet cells{};
  board.DoubleFours(s).ForEach([&](int index) {
    cells.Add(index);
    const Cell cell = CellAt(index);
    for (int direction = 0; direction < directionCount; ++direction) {
      if (board.Line(s, index, direction) < LineFour) continue;
      const Step step = directionStep[direction];
      for (const int sign : {+1, -1}) {
        for (int k = 1; k < segmentLength; ++k) {
          const int column = cell.column + sign * k * step.column, row = cell.row + sign * k * step.row;
          if (column < 1 || column > boardSize || row < 1 || row > boardSize) break;
          if (const int at = CellIndex(column, row); makings.Has(at)) cells.Add(at);
        }
      }
    }
  });
  return cells;
}

}  // namespace

ThreatSearch::ThreatSearch(SearchBoard& board, TimeManager& time)
    : board_(board), time_(time), table_(tableEntries) {}

void ThreatSearch::Clear() { std::fill(table_.begin(), table_.end(), Entry{}); }

bool ThreatSearch::FourWin(int ply, int depth, uint32_t nodes, int& first) {
  budget_ = nodes;
  return Fours(ply, depth, first);
}

bool ThreatSearch::ThreatWin(int ply, int maxDepth, uint32_t nodes, int& first) {
  budget_ = nodes;
  // Short wins first: most are found long before the longest depth.
  for (int depth = 3; depth <= maxDepth; depth += 2) {
    if (Attack(ply, depth, first)) return true;
    if (budget_ == 0 || time_.Stopped()) return false;
  }
  return false;
}

ThreatSearch::Step ThreatSearch::Start(int& first) {
  if (budget_ == 0 || time_.Stopping()) return Step{Step::Stopped, 0, 0, 0};
  --budget_;
  time_.CountNode();
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  if (!board_.Fives(s).Empty()) {
    first = board_.Fives(s).First();
    return Step{Step::Won, s, o, 0};
  }
  return Step{Step::GoOn, s, o, board_.Fives(o).Count()};
}

bool ThreatSearch::Fours(int ply, int depth, int& first) {
  const Step step = Start(first);
  if (step.outcome != Step::GoOn) return step.outcome == Step::Won;
  const int s = step.attacker;
  const int o = step.defender;
  const int defenderFives = step.defenderFives;
  if (defenderFives >= 2 || depth <= 0 || ply >= maxPly - 2) return false;
  // Fours first by what they make with the rest, then those nearer the
  // attack's last stone: a win by fours is a line of stones close together.
  ScoredMove* candidates = moves_[ply];
  int count = 0;
  const int last = board_.MoveBack(1);
  const Cell lastCell = last >= 0 ? CellAt(last) : centreCell;
  board_.Fours(s).ForEach([&](int index) {
    if (defenderFives == 1 && !board_.Fives(o).Has(index)) return;
    candidates[count++] =
        ScoredMove{static_cast<int16_t>(index), board_.Threat(s, index) * 64 - Distance(CellAt(index), lastCell)};
  });
  std::sort(candidates, candidates + count, Earlier);
  for (int i = 0; i < count; ++i) {
    const int index = candidates[i].index;
    board_.Make(index);
    const int fives = board_.Fives(s).Count();
    bool won = fives >= 2;
    if (fives == 1) {
      board_.Make(board_.Fives(s).First());
      int ignored;
      won = Fours(ply + 2, depth - 2, ignored);
      board_.Unmake();
    }
    board_.Unmake();
    if (won) {
      first = index;
      return true;
    }
    if (budget_ == 0 || time_.Stopped()) return false;
  }
  return false;
}

int ThreatSearch::ThreatMoves(int ply, bool attacking) {
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  ScoredMove* moves = moves_[ply];
  int count = 0;
  CellSet wanted{};
  if (attacking) {
    // Fours, and threes too unless the other side already threatens an
    // open four, which a three does not stop.
    wanted = board_.Fours(s);
    if (board_.DoubleFours(o).Empty()) {
      for (int w = 0; w < CellSet::wordCount; ++w) wanted.words[w] |= board_.OpenThrees(s).words[w];
    }
  } else {
    // Against an open three: the cells where the attacker's stone would
    // count in its lines, and every four of the defender's.
    wanted = Defences(board_, o);
    for (int w = 0; w < CellSet::wordCount; ++w) wanted.words[w] |= board_.Fours(s).words[w];
  }
  const int last = board_.MoveBack(attacking ? 1 : 0);
  const Cell lastCell = last >= 0 ? CellAt(last) : centreCell;
  wanted.ForEach([&](int index) {
    const int distance = Distance(CellAt(index), lastCell);
    // The attacker's fours before its threes: a four leaves one answer, so
    // its line costs the fewest positions.
    // The defender's fours before its blocks too: each takes the attacker's
    // move, and a counter-attack is the quickest refutation to find.
    const int order = attacking ? (board_.Fours(s).Has(index) ? 1024 : 0) + board_.Threat(s, index) * 256 +
                                      board_.Value(s, index) / 16 - 8 * distance
                                : (board_.Fours(s).Has(index) ? 1 << 20 : 0) + board_.Value(o, index) +
                                      board_.Value(s, index) / 2;
    moves[count++] = ScoredMove{static_cast<int16_t>(index), order};
  });
  std::sort(moves, moves + count, Earlier);
  return count;
}

bool ThreatSearch::Attack(int ply, int depth, int& first) {
  const Step step = Start(first);
  if (step.outcome != Step::GoOn) return step.outcome == Step::Won;
  const int s = step.attacker;
  const int o = step.defender;
  const int defenderFives = step.defenderFives;
  if (defenderFives >= 2 || ply >= maxPly - 2) return false;
  if (defenderFives == 1) {
    // A four of the defender's: blocked, and the defender moves again.
    first = board_.Fives(o).First();
    board_.Make(first);
    const bool won = Holds(ply + 1, depth - 1);
    board_.Unmake();
    return won;
  }
  if (const int twoFives = board_.TwoFivesCell(s); twoFives >= 0) {
    first = twoFives;
    return true;
  }
  if (depth <= 0) return false;
  Entry& entry = table_[board_.Hash() & (table_.size() - 1)];
  if (entry.key == board_.Hash()) {
    if (entry.move >= 0) {
      first = entry.move;
      return true;
    }
    if (entry.failedDepth >= depth) return false;
  }
  const int count = ThreatMoves(ply, true);
  for (int i = 0; i < count; ++i) {
    const int index = moves_[ply][i].index;
    board_.Make(index);
    const bool won = Holds(ply + 1, depth - 1);
    board_.Unmake();
    if (won) {
      first = index;
      entry = Entry{board_.Hash(), static_cast<int16_t>(index), 0};
      return true;
    }
    if (budget_ == 0 || time_.Stopped()) return false;
  }
  // Every threat searched to the end: no win within this depth, whichever
  // way the search came here (a win the slot held is another position's).
  entry = Entry{board_.Hash(), -1, static_cast<int16_t>(depth)};
  return false;
}

bool ThreatSearch::Holds(int ply, int depth) {
  if (budget_ == 0 || time_.Stopping()) return false;
  --budget_;
  time_.CountNode();
  const int s = SearchSide(board_.ToMove());  // the defender
  const int o = 1 - s;
  if (!board_.Fives(s).Empty()) return false;
  const int attackerFives = board_.Fives(o).Count();
  if (attackerFives >= 2) return true;
  if (ply >= maxPly - 2) return false;
  int ignored;
  if (attackerFives == 1) {
    board_.Make(board_.Fives(o).First());
    const bool won = Attack(ply + 1, depth - 1, ignored);
    board_.Unmake();
    return won;
  }
  // The attacker's last stone threatened nothing the defender must answer.
  if (board_.DoubleFours(o).Empty()) return false;
  const int count = ThreatMoves(ply, false);
  for (int i = 0; i < count; ++i) {
    board_.Make(moves_[ply][i].index);
    const bool won = Attack(ply + 1, depth - 1, ignored);
    board_.Unmake();
    if (!won) return false;
  }
  return true;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
