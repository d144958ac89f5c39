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
        counts[SideIndex(Side::None)] = 0;
        // Unrolled, so that each side's indexes are constants: the benchmark's
        // baseline runs this before every move.
#pragma GCC unroll std::size(playingSides)
        for (const Side side : playingSides) {
          const int stones = counts[SideIndex(side)];
          if (stones > 0) ++taken;
          if (counts[SideIndex(Opponent(side))] != 0) continue;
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

const char* FirstDifference(const GameState& state) {
  GameState fresh = state;
  RebuildTablesFromBoard(fresh);
  if (fresh.openSegments != state.openSegments) return "openSegments";
  if (std::memcmp(fresh.segmentCount, state.segmentCount, sizeof fresh.segmentCount) != 0) {
    return "segmentCount";
  }
  if (std::memcmp(fresh.cellScore, state.cellScore, sizeof fresh.cellScore) != 0) return "cellScore";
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

#ifdef GOMOKU_CHECK_TABLES
// Debug builds check every stone of every program; the engine target makes
// the linker keep this object (see engine/CMakeLists.txt).
// One symbol per board size, as each size's engine installs its own check.
extern "C" const bool GOMOKU_ENGINE_JOIN(gomokuTableCheckInstalled, GOMOKU_BOARD_SIZE) =
    (SetStonePlacedHook(&CheckTablesMatchBoard), true);
#endif

}  // namespace GOMOKU_ENGINE_NAMESPACE
