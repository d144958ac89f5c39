#include "engine/table_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace GOMOKU_ENGINE_NAMESPACE {

void RebuildTablesFromBoard(GameState& state) {
  std::memset(state.segmentCount, 0, sizeof state.segmentCount);
  std::memset(state.cellScore, 0, sizeof state.cellScore);
  int taken = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    const StartRange& range = segmentStarts[direction];
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      for (int row = range.firstRow; row <= range.lastRow; ++row) {
        uint8_t (&counts)[sideSlots] = state.segmentCount[direction][column][row];
        for (int k = 0; k < segmentLength; ++k) {
          ++counts[SideIndex(state.board[column + k * step.column][row + k * step.row])];
        }
        // The tally of empty cells must not stay behind, because FirstDifference compares the
        // whole array with memcmp, this slot included.
        counts[SideIndex(Side::None)] = 0;
        // Unrolled, so that each side's indexes are constants: the benchmark's
        // baseline runs this before every move.
#pragma GCC unroll std::size(playingSides)
        for (const Side side : playingSides) {
          const int stones = counts[SideIndex(side)];
          // Counts pairs of side and segment: a segment holding stones of both sides is taken
          // twice, an untouched one not at all. openSegments therefore reaches 0 when every
          // segment holds both sides' stones.
          if (stones > 0) ++taken;
          // One opposing stone rules out a five here, so the segment adds nothing to this side's
          // scores.
          if (counts[SideIndex(Opponent(side))] != 0) continue;
          // Every cell of the segment gets the weight, occupied ones as well. With three own
          // stones and no opposing one the index is 4.
          for (int k = 0; k < segmentLength; ++k) {
            state.cellScore[column + k * step.column][row + k * step.row][SideIndex(side)] +=
                threatWeights[stones + 1];
          }
        }
      }
    }
  }
  state.openSegments = static_cast<int16_t>(openSegmentsAtStart - taken);
}

namespace {

bool HasFive(const GameState& rebuilt, int direction) {
  const StartRange& range = segmentStarts[direction];
  for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
      for (const Side side : playingSides) {
        if (rebuilt.segmentCount[direction][column][row][SideIndex(side)] == segmentLength) return true;
      }
    }
  }
  return false;
}

// From the rebuilt counts: the game is won once the board holds a five, and
// the win names the first direction, in the edition's order, that has one
// (in play every five runs through the last stone). Past an overline, which
// some rules let play go on after, a later five may come first in that
// order: then the win may name any direction that holds a five.
const char* WinFlagsDifference(const GameState& rebuilt, bool winFound, uint8_t winDirection) {
  int fives = 0;
  uint8_t first = 0;
  bool named = false;
  for (const uint8_t direction : rebuilt.rules.directionOrder) {
    if (!HasFive(rebuilt, direction)) continue;
    ++fives;
    if (first == 0) first = static_cast<uint8_t>(direction + 1);
    named |= winDirection == direction + 1;
  }
  if (winFound != (fives != 0)) return "winFound";
  if (fives <= 1 ? winDirection != first : !named) return "winDirection";
  return nullptr;
}

const char* FirstDifference(const GameState& state) {
  GameState fresh = state;
  RebuildTablesFromBoard(fresh);
  if (fresh.openSegments != state.openSegments) return "openSegments";
  if (std::memcmp(fresh.segmentCount, state.segmentCount, sizeof fresh.segmentCount) != 0) {
    return "segmentCount";
  }
  if (std::memcmp(fresh.cellScore, state.cellScore, sizeof fresh.cellScore) != 0) return "cellScore";
  if (const char* flag = WinFlagsDifference(fresh, state.winFound, state.winDirection)) return flag;
  for (int i = 0; i <= boardSize + 1; ++i) {
    for (const Side owner : {state.board[0][i], state.board[boardSize + 1][i], state.board[i][0],
                             state.board[i][boardSize + 1]}) {
      if (owner != Side::None) return "border ring";
    }
  }
  if (!IsPlayingSide(state.sideToMove)) return "sideToMove";
  if (state.otherSide != Opponent(state.sideToMove)) return "otherSide";
  return nullptr;
}

}  // namespace

bool TablesMatchBoard(const GameState& state) { return FirstDifference(state) == nullptr; }

void CheckTablesMatchBoard(const GameState& state) {
  if (const char* table = FirstDifference(state)) {
    std::fprintf(stderr, "engine tables out of step with the board: %s\n", table);
    std::abort();
  }
}

// Debug builds check every stone of every program.
#ifdef GOMOKU_CHECK_TABLES
StonePlacedHook stonePlacedHook = &CheckTablesMatchBoard;
#else
StonePlacedHook stonePlacedHook = nullptr;
#endif

}  // namespace GOMOKU_ENGINE_NAMESPACE
