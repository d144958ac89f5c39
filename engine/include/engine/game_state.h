// One game of five in a row on a square board (19 x 19 in both editions),
// with the per-segment stone counts and per-cell threat scores that every
// stone updates incrementally.
#pragma once

#include <array>
#include <cstdint>

// The board's size is fixed when the engine is compiled: 19 unless the build
// gives GOMOKU_BOARD_SIZE (engine/CMakeLists.txt builds the other sizes the
// protocol brain plays). Each size's engine lives in a namespace of its own
// inside gomoku::engine, so that builds of two sizes can share a program and
// code compiled for one size cannot link against the engine of another.
#ifndef GOMOKU_BOARD_SIZE
#define GOMOKU_BOARD_SIZE 19
#endif
#define GOMOKU_ENGINE_JOIN_(a, b) a##b
#define GOMOKU_ENGINE_JOIN(a, b) GOMOKU_ENGINE_JOIN_(a, b)
#define GOMOKU_ENGINE_SIZE_TAG GOMOKU_ENGINE_JOIN(board, GOMOKU_BOARD_SIZE)
#define GOMOKU_ENGINE_NAMESPACE gomoku::engine::inline GOMOKU_ENGINE_SIZE_TAG

namespace GOMOKU_ENGINE_NAMESPACE {

// Every size below follows boardSize, or a static_assert says why it cannot.
inline constexpr int boardSize = GOMOKU_BOARD_SIZE;
inline constexpr int segmentLength = 5;
inline constexpr int directionCount = 4;
static_assert(boardSize >= segmentLength, "boardSize: a board narrower than a segment has no five to make");
static_assert(boardSize < INT8_MAX, "boardSize: the start cells of the segments are held in 8 bits");

// The middle cell; on an even board the lower left of the middle four.
inline constexpr int centreColumn = (boardSize + 1) / 2;
inline constexpr int centreRow = (boardSize + 1) / 2;

// Column 1 is the left edge, row 1 the bottom edge; both run 1 to boardSize.
struct Cell {
  int16_t column;
  int16_t row;
  friend constexpr bool operator==(Cell, Cell) = default;
};

inline constexpr Cell centreCell{centreColumn, centreRow};

// The two sides, and None for a board cell that holds no stone. Side One has
// the first stone of every game.
enum class Side : uint8_t { None = 0, One = 1, Two = 2 };

inline constexpr Side playingSides[] = {Side::One, Side::Two};

constexpr bool IsPlayingSide(Side side) { return side == Side::One || side == Side::Two; }

// The other playing side. Precondition: IsPlayingSide(side).
constexpr Side Opponent(Side side) { return side == Side::One ? Side::Two : Side::One; }

// Where a side's entry lies in the per-side tables below; index 0 is unused.
constexpr int SideIndex(Side side) { return static_cast<int>(side); }
inline constexpr int sideSlots = SideIndex(Side::Two) + 1;

enum Direction : uint8_t { Horizontal = 0, Diagonal = 1, Vertical = 2, AntiDiagonal = 3 };

struct Step {
  int8_t column;
  int8_t row;
};

inline constexpr Step directionStep[directionCount] = {{+1, 0}, {+1, +1}, {0, +1}, {-1, +1}};

// Start cells whose segment lies wholly on the board, per direction: a
// forward step needs room for the four further cells before the far edge, a
// backward step before the near one.
struct StartRange {
  int8_t firstColumn, lastColumn, firstRow, lastRow;
};

inline constexpr std::array<StartRange, directionCount> segmentStarts = [] {
  auto first = [](int step) { return static_cast<int8_t>(step < 0 ? segmentLength : 1); };
  auto last = [](int step) { return static_cast<int8_t>(step > 0 ? boardSize - segmentLength + 1 : boardSize); };
  std::array<StartRange, directionCount> starts{};
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    starts[direction] = {first(step.column), last(step.column), first(step.row), last(step.row)};
  }
  return starts;
}();

inline constexpr int segmentTotal = [] {
  int total = 0;
  for (const StartRange& range : segmentStarts) {
    total += (range.lastColumn - range.firstColumn + 1) * (range.lastRow - range.firstRow + 1);
  }
  return total;
}();
static_assert(2 * segmentTotal <= INT16_MAX,
              "boardSize: openSegments counts two per segment in 16 bits, too few for this board");
inline constexpr int16_t openSegmentsAtStart = 2 * segmentTotal;

constexpr bool IsSegmentStart(int direction, int column, int row) {
  const StartRange& range = segmentStarts[direction];
  return column >= range.firstColumn && column <= range.lastColumn && row >= range.firstRow &&
         row <= range.lastRow;
}

// The offsets back along a direction at which a segment through a cell
// starts; empty (first > last) for a corner's missing diagonal.
struct OffsetRange {
  int8_t first, last;
};

constexpr auto segmentOffsets = [] {
  std::array<std::array<std::array<OffsetRange, boardSize + 1>, boardSize + 1>, directionCount> ranges{};
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    for (int column = 1; column <= boardSize; ++column) {
      for (int row = 1; row <= boardSize; ++row) {
        OffsetRange range{segmentLength, -1};
        for (int offset = segmentLength - 1; offset >= 0; --offset) {
          if (!IsSegmentStart(direction, column - offset * step.column, row - offset * step.row)) continue;
          range.first = static_cast<int8_t>(offset);
          if (range.last < 0) range.last = static_cast<int8_t>(offset);
        }
        ranges[direction][column][row] = range;
      }
    }
  }
  return ranges;
}();

// Weight of a live segment holding n stones of a side is threatWeights[n + 1].
inline constexpr int16_t threatWeights[7] = {0, 0, 4, 20, 100, 500, 0};

enum class RandomTerm : uint8_t { ScaledReal, SmallInteger };

struct EditionRules {
  RandomTerm randomTerm;
  std::array<uint8_t, directionCount> directionOrder;
};

inline constexpr EditionRules graphicsEditionRules{RandomTerm::ScaledReal, {0, 1, 2, 3}};
inline constexpr EditionRules textEditionRules{RandomTerm::SmallInteger, {0, 1, 3, 2}};
// The text edition plays every game at one aggression.
inline constexpr int textEditionAggression = 4;

// Tables are indexed from 1 like the board's coordinates, and by SideIndex;
// index 0 of a column, row or side is unused. The board alone has the border
// ring (columns and rows 0 and boardSize + 1), always empty, so walks stop at
// the edge.
struct GameState {
  EditionRules rules;
  Side board[boardSize + 2][boardSize + 2];
  uint8_t segmentCount[directionCount][boardSize + 1][boardSize + 1][sideSlots];
  int16_t cellScore[boardSize + 1][boardSize + 1][sideSlots];
  int16_t openSegments;
  int16_t aggression;
  Side sideToMove;
  Side otherSide;  // always Opponent(sideToMove)
  bool winFound;
  uint8_t winDirection;  // direction + 1 of the completed five, 0 for none
};

// A record with every table zero and the given rules; StartGame readies it for play.
GameState CreateGameState(const EditionRules& rules);

void StartGame(GameState& state, int aggression);

constexpr bool IsGameOver(const GameState& state) {
  return state.winFound || state.openSegments <= 0;
}

constexpr Side OwnerOf(const GameState& state, Cell cell) {
  return state.board[cell.column][cell.row];
}

// Precondition: IsPlayingSide(side).
constexpr void GiveTurnTo(GameState& state, Side side) {
  state.sideToMove = side;
  state.otherSide = Opponent(side);
}

constexpr bool IsOnBoard(Cell cell) {
  return cell.column >= 1 && cell.column <= boardSize && cell.row >= 1 && cell.row <= boardSize;
}

// Puts the stone of sideToMove on an empty cell of a game not yet won. A
// stone placed after a five (which only a rule where an overline wins
// nothing allows) keeps the first five's flags: winFound says the board
// holds a five.
void PlaceStone(GameState& state, int column, int row);

// What PlaceStone changes besides the tables and the board, for LiftStone.
struct WinFlags {
  bool winFound;
  uint8_t winDirection;
};

constexpr WinFlags WinFlagsOf(const GameState& state) { return WinFlags{state.winFound, state.winDirection}; }

// The exact reverse of the PlaceStone that put the stone on (column, row),
// when no stone came after it: every table as it was before that stone, the
// flags as they were (before), and the turn to the stone's side. Calls the
// stone hook as PlaceStone does. It lets a search go back without replaying.
void LiftStone(GameState& state, int column, int row, WinFlags before);

// Called with the state after every PlaceStone; null calls nothing. Debug
// builds set it to the from-scratch check of the tables (table_check.h), so
// the tables never depend on their checker.
using StonePlacedHook = void (*)(const GameState& state);
void SetStonePlacedHook(StonePlacedHook hook);
StonePlacedHook CurrentStonePlacedHook();
// The hook itself, defined beside the check (table_check.cpp) so that it is
// set before any code runs and every program that places a stone links it.
extern StonePlacedHook stonePlacedHook;

}  // namespace GOMOKU_ENGINE_NAMESPACE
