// The position a search walks: the engine's game with its incremental
// tables, stones placed and lifted again (LiftStone), and beside them what
// the search reads at every node, kept up to date from the same segment
// counts: for each empty cell, side and direction, how many live segments
// through the cell hold 1 to 4 of the side's stones; from those the threat a
// stone there would make, and the cells of each kind of threat as sets.
#pragma once

#include <array>
#include <cstdint>

#include "engine/game_state.h"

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
    int count = 0;
    for (const uint64_t word : words) count += BitCount(word);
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

// What a stone of one side on an empty cell would make in one line, from
// the live segments through the cell: a five; two or more fours at once
// (an open four); a four; an open three (two segments of three after it);
// a three; twos.
enum LineThreat : uint8_t {
  LineNone,
  LineTwo,
  LineOpenTwo,
  LineThree,
  LineOpenThree,
  LineFour,
  LineOpenFour,
  LineFive
};

// The same over the four lines, strongest first: a five; two fives to be
// made at once (an open four, or fours in two lines); a four with an open
// three; two open threes; a four; an open three; anything less.
enum CellThreat : uint8_t {
  ThreatNone,
  ThreatThree,
  ThreatFour,
  ThreatOpenThree,
  ThreatDoubleThree,
  ThreatFourThree,
  ThreatDoubleFour,
  ThreatFive
};

// Per-direction counts of live segments through a cell holding k of the
// side's stones, k = 1 to 4, in three bits each (at most five segments).
constexpr uint16_t SegmentCode(int stones) {
  return stones >= 1 && stones <= segmentLength - 1 ? static_cast<uint16_t>(1u << (3 * (stones - 1))) : 0;
}

class SearchBoard {
 public:
  // The game as given, and the search's tables built from its board.
  void Load(const GameState& game, bool exactFive);

  // A stone of the side to move on an empty cell, then the other side's turn.
  void Make(int index);
  // Lifts the stone of the last Make that is still on the board.
  void Unmake();
  // Hands the turn over without a stone; twice is no change.
  void PassTurn();

  Side ToMove() const { return game_.sideToMove; }
  const GameState& Game() const { return game_; }
  uint64_t Hash() const { return hash_; }
  bool IsEmpty(int index) const { return !occupied_.Has(index); }
  Side CellOwner(int index) const {
    const Cell cell = CellAt(index);
    return game_.board[cell.column][cell.row];
  }
  // The cell of the stone placed `plies` before the last one (0: the last),
  // or -1.
  int MoveBack(int plies) const { return undoCount_ > plies ? undo_[undoCount_ - 1 - plies].index : -1; }

  // For side s (0 for Side::One, 1 for Side::Two), worked out when asked:
  // the threat a stone there makes, and a value to order moves by.
  CellThreat Threat(int s, int index) const;
  int Value(int s, int index) const;
  // Empty cells where s makes a five, where a stone gives s two fives to
  // make (ThreatDoubleFour), where it makes a four, and an open three.
  const CellSet& Fives(int s) const { return fives_[s]; }
  const CellSet& DoubleFours(int s) const { return doubleFours_[s]; }
  const CellSet& Fours(int s) const { return fours_[s]; }
  const CellSet& OpenThrees(int s) const { return openThrees_[s]; }
  // Empty cells within two steps of a stone, the search's candidates.
  const CellSet& Near() const { return near_; }
  // The empty cells where s's stone counts in the segments through the
  // cells of DoubleFours(s): its open fours' makings and the fours beside
  // them, the only cells where the other side can stop them.
  CellSet DefenceCells(int s) const;
  // The sum of the weights of s's live segments.
  int32_t SegmentSum(int s) const { return segmentSum_[s]; }

  // True when every table of the search equals its rebuild from the board.
  bool TablesMatchBoard() const;

 private:
  void UpdateSegments(int column, int row, int s, int sign, bool classify);
  void Reclassify(int column, int row);
  void ClassifyCell(int index);
  void ClassifySide(int s, int index);
  // The lines' threats of a stone of s on the cell, three bits a direction,
  // and their summed values; where only exactly five win, a line whose five
  // would be an overline makes nothing.
  unsigned PackedLines(int s, int index, int* value) const;
  bool MakesExactFive(int s, int column, int row, int direction) const;

  struct Undo {
    int16_t index;
    WinFlags flags;
    CellSet near;
  };

  GameState game_;
  bool exactFive_ = false;
  uint64_t hash_ = 0;
  // The four directions' counts in 16 bits each, direction d at bit 16 d.
  uint64_t code_[2][cellCount];
  CellSet fives_[2], doubleFours_[2], fours_[2], openThrees_[2];
  uint8_t flags_[2][cellCount];  // which of the four sets hold the cell
  CellSet near_;
  CellSet occupied_;
  int32_t segmentSum_[2];
  Undo undo_[cellCount];
  int undoCount_ = 0;
};

// The side index the search uses, 0 or 1. Precondition: IsPlayingSide(side).
constexpr int SearchSide(Side side) { return SideIndex(side) - 1; }

// The hash keys of a stone of side s on a cell.
uint64_t StoneKey(int s, int index);

}  // namespace GOMOKU_ENGINE_NAMESPACE
