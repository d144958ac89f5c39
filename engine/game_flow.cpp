/*
 * Plays a person's stone and finds the cells of a finished row.
 */
#include "engine/game_flow.h"

namespace GOMOKU_ENGINE_NAMESPACE {

TurnResult HumanTurn(GameState& state, Cell cell) {
  if (OwnerOf(state, cell) != Side::None) return TurnResult::Refused;
  PlaceStone(state, cell.column, cell.row);
  return state.winFound ? TurnResult::Won : TurnResult::Placed;
}

WinningRow TraceWinningRow(const GameState& state, Cell cell) {
  const Side winner = OwnerOf(state, cell);
  // Directions count from 1, the table from 0. The cell must belong to the winning row.
  const Step step = directionStep[state.winDirection - 1];
  Cell end = cell;
  // The border ring is always empty, so the walk stops on the board.
  while (state.board[end.column + step.column][end.row + step.row] == winner) {
    end = Cell{static_cast<int16_t>(end.column + step.column),
               static_cast<int16_t>(end.row + step.row)};
  }
  WinningRow row{};
  // Counts back from the far end: with stones in columns 3 to 7 and a column step of 1, it starts
  // at 7.
  for (int k = 0; k < segmentLength; ++k) {
    row[k] = Cell{static_cast<int16_t>(end.column - k * step.column),
                  static_cast<int16_t>(end.row - k * step.row)};
  }
  return row;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
