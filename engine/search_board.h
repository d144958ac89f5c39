// The position a search walks, its own and not the engine's game: the
// stones, and for each cell and direction the line's pattern (patterns.h),
// kept as stones go down and come up again; from the patterns, for each
// empty cell and side, the threat a stone there would make in each line and
// over the four, the cells of each kind of threat as sets, and the
// evaluation's sums of the threats' weights.
#pragma once

#include <array>
#include <cstdint>

#include "engine/game_state.h"
#include "patterns.h"

namespace GOMOKU_ENGINE_NAMESPACE {

inline constexpr int cellCount = boardSize * boardSize;

// Cells are numbered column by column from (1, 1).
constexpr int CellIndex(int column, int row) { return (column - 1) * boardSize + (row - 1); }
constexpr int CellIndex(Cell cell) { return CellIndex(cell.column, cell.row); }
constexpr Cell CellAt(int index) {
  return Cell{static_cast<int16_t>(index / boardSize + 1), static_cast<int16_t>(index % boardSize + 1)};
}

struct CellSet {
  static constexpr int wordCount = (cellCount + 63) / 64;
  uint64_t words[wordCount];

  void Add(int index) { words[index >> 6] |= uint64_t{1} << (index & 63); }
  void Remove(int index) { words[index >> 6] &= ~(uint64_t{1} << (index & 63)); }
  bool Has(int index) const { return (words[index >> 6] >> (index & 63)) & 1; }
  bool Empty() const {
    uint64_t any = 0;
    for (const uint64_t word : words) any |= word;
    return any == 0;
  }
  int Count() const {
    // The search's sets are mostly empty: words without a cell are skipped.
    int count = 0;
    for (const uint64_t word : words) {
      if (word != 0) count += BitCount(word);
    }
    return count;
  }
  // By hand: without the popcnt instruction, which not every x86-64 has,
  // the builtin is a library call.
  static int BitCount(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
  }
  // The lowest index, or -1.
  int First() const {
    for (int w = 0; w < wordCount; ++w) {
      if (words[w] != 0) return w * 64 + __builtin_ctzll(words[w]);
    }
    return -1;
  }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int w = 0; w < wordCount; ++w) {
      for (uint64_t word = words[w]; word != 0; word &= word - 1) visit(w * 64 + __builtin_ctzll(word));
    }
  }
};

// By a cell's four lines' threats, three bits each: everything the search
// reads of the cell, one lookup where the lines change. The weight by role
// (the side that waits at 0, the side to move at 1) is the cell's share of
// the evaluation's sums (its lines' and its class's weights), `sets` which
// of the search's sets (SearchBoard::SetKind, a bit each) hold the cell,
// and `order` its value in the order of moves.
struct CellEntry {
  int16_t weight[2];
  int16_t order;
  uint8_t threat;
  uint8_t sets;
};
extern const std::array<CellEntry, packedLinesCount> cellTable;

// The side index the search uses, 0 or 1. Precondition: IsPlayingSide(side).
constexpr int SearchSide(Side side) { return SideIndex(side) - 1; }

class SearchBoard {
 public:
  // The game's stones and side to move as given, and the tables built from them.
  void Load(const GameState& game, bool exactFive);

  // A stone of the side to move on an empty cell, then the other side's turn.
  void Make(int index);
  // Lifts the stone of the last Make that is still on the board.
  void Unmake();
  // Hands the turn over without a stone; twice is no change.
  void PassTurn();

  Side ToMove() const { return toMove_; }
  uint64_t Hash() const { return hash_; }
  bool IsEmpty(int index) const { return stones_[index] == Side::None; }
  Side CellOwner(int index) const { return stones_[index]; }
  // The cell of the stone placed `plies` before the last one (0: the last),
  // or -1.
  int MoveBack(int plies) const { return undoCount_ > plies ? undo_[undoCount_ - 1 - plies].index : -1; }

  // For side s (0 for Side::One, 1 for Side::Two): what a stone on the cell
  // makes in a line, over its four lines, and a value to order moves by;
  // nothing on an occupied cell.
  LineThreat Line(int s, int index, int direction) const {
    return static_cast<LineThreat>((lines_[s * cellCount + index] >> (3 * direction)) & 7);
  }
  CellThreat Threat(int s, int index) const {
    return static_cast<CellThreat>(cellTable[lines_[s * cellCount + index]].threat);
  }
  int Value(int s, int index) const { return cellTable[lines_[s * cellCount + index]].order; }
  // Empty cells where s makes a five, where a stone gives s two fives to
  // make (ThreatDoubleFour), where it makes a four, and an open three.
  const CellSet& Fives(int s) const { return sets_[s][SetFives]; }
  const CellSet& DoubleFours(int s) const { return sets_[s][SetDoubleFours]; }
  const CellSet& Fours(int s) const { return sets_[s][SetFours]; }
  const CellSet& OpenThrees(int s) const { return sets_[s][SetOpenThrees]; }
  // Empty cells within two steps of a stone, the search's candidates.
  const CellSet& Near() const { return near_; }
  // The empty cells within a line's reach of the cells of DoubleFours(s)
  // where s makes a four or more: its open fours' makings and the fours
  // beside them, the only cells where the other side can stop them.
  CellSet DefenceCells(int s) const;
  // The first cell of DoubleFours(s) where s's stone leaves two fives on
  // the board; -1 if none does. Precondition: s is the side to move.
  int TwoFivesCell(int s);
  // The position's value for the side to move, from the weights of both
  // sides' threats on the empty cells (evaluation_weights.h).
  int32_t Evaluation() const;

  // True when every table of the search equals its rebuild from the stones.
  bool TablesMatchBoard() const;

 private:
  void Rebuild();
  // The line's threats of both sides on an empty cell in one direction,
  // from its key; where only exactly five win, a five only if on the board
  // it is a run of exactly five.
  // A side's lines on a cell as they were before a Make changed them, and
  // which of the sets (SetKind, a bit each) the change toggled: the lines'
  // place in lines_ in the low 11 bits, the sets at 11, the lines at 16.
  struct LinesChange {
    uint32_t bits;
    static LinesChange Of(int index, int s, unsigned sets, unsigned lines) {
      return LinesChange{static_cast<uint32_t>(s * cellCount + index) | sets << 11 | lines << 16};
    }
    int Place() const { return static_cast<int>(bits & 0x7FF); }
    unsigned Sets() const { return (bits >> 11) & 15; }
    uint16_t Lines() const { return static_cast<uint16_t>(bits >> 16); }
  };
  static_assert(2 * cellCount <= 1 << 11 && packedLinesCount <= 1u << 16);
  // A stone's changes being made: where the next goes, and the changes of
  // the evaluation's sums, added to them at the end.
  struct Pending {
    LinesChange* log;
    int32_t sum[2][2];
  };
  // One side's part of ReadLine, from the line's key's threats for both.
  template <int s, bool exactFive, int direction>
  void ReadSide(int index, unsigned both, Pending& pending);
  // The direction a template's argument, for shifts by a constant.
  template <bool exactFive, int direction>
  void ReadLine(int index, Pending& pending);
  template <bool exactFive>
  void ReadAnyLine(int index, int direction, Pending& pending);
  // A stone of side code `code` added to the keys of the cells along its
  // lines, and their lines read again: one line, then all four.
  template <bool exactFive, int direction>
  void PlaceInLine(int index, unsigned code, Pending& pending);
  template <bool exactFive>
  void PlaceInLines(int index, unsigned code, Pending& pending);
  // Side s's lines on the cell become `packed`, with the counts and sets
  // that follow; the old lines are kept for Unmake.
  void SetLines(int s, int index, unsigned packed, Pending& pending);
  void Apply(const Pending& pending);
  bool MakesExactFive(int s, int index, int direction) const;
  void CheckInDebug() const;

  // What Unmake puts back besides the changes of the lines: the sums and
  // counts are copied whole, cheaper than undoing each change.
  struct Undo {
    int16_t index;
    int32_t firstChange;
    int32_t weightSum[2][2];
    int16_t threatCount[2][cellThreatCount];
    CellSet near;
  };
  // A stone changes its own cell's lines and, for each side, those of at
  // most eight cells on each of its lines and (exactly five) one more at
  // each end.
  static constexpr int changesPerStone = 2 * (1 + directionCount * (2 * patternReach + 2));

  Side stones_[cellCount];
  Side toMove_ = Side::One;
  bool exactFive_ = false;
  uint64_t hash_ = 0;
  // Each cell's pattern key in each direction, direction by direction.
  uint16_t keys_[directionCount * cellCount];
  // Each side's threats in the four lines, three bits each, 0 on a stone;
  // side 0's cells, then side 1's.
  uint16_t lines_[2 * cellCount];
  enum SetKind { SetFives, SetDoubleFours, SetFours, SetOpenThrees, setKinds };
  CellSet sets_[2][setKinds];
  CellSet near_;
  CellSet occupied_;
  // By side and by whether that side is to move: the sum of the weights of
  // its cells' threats.
  int32_t weightSum_[2][2];
  // By side, how many cells hold each class (CellThreat).
  int16_t threatCount_[2][cellThreatCount];
  Undo undo_[cellCount];
  int undoCount_ = 0;
  LinesChange changes_[cellCount * changesPerStone];
  int changeCount_ = 0;
};


// The hash keys of a stone of side s on a cell.
uint64_t StoneKey(int s, int index);

}  // namespace GOMOKU_ENGINE_NAMESPACE
