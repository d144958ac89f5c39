#include "engine/game_state.h"

#include <cstring>

#include "engine/table_check.h"

GameState CreateGameState(const EditionRules& rules) {
  GameState state{};
  state.rules = rules;
  state.sideToMove = 1;
  state.otherSide = 2;
  return state;
}

void StartGame(GameState& state, int aggression) {
  // The border ring is never written, so clearing the whole board is the same
  // as clearing columns and rows 1 to 19.
  std::memset(state.board, 0, sizeof state.board);
  std::memset(state.segmentCount, 0, sizeof state.segmentCount);
  std::memset(state.cellScore, 0, sizeof state.cellScore);
  state.sideToMove = 1;
  state.otherSide = 2;
  state.openSegments = openSegmentsAtStart;
  state.winFound = false;
  state.winDirection = 0;
  state.aggression = static_cast<int16_t>(aggression);
}

void PlaceStone(GameState& state, int column, int row) {
  const int side = state.sideToMove;
  const int other = 3 - side;
  state.otherSide = static_cast<uint8_t>(other);
  state.winFound = false;
  state.winDirection = 0;

  for (const uint8_t direction : state.rules.directionOrder) {
    const Step step = directionStep[direction];
    for (int offset = 0; offset < segmentLength; ++offset) {
      const int startColumn = column - offset * step.column;
      const int startRow = row - offset * step.row;
      if (!IsSegmentStart(direction, startColumn, startRow)) continue;

      uint8_t (&counts)[3] = state.segmentCount[direction][startColumn][startRow];
      const int stones = ++counts[side];
      if (stones == 1) {
        --state.openSegments;
      } else if (stones == segmentLength) {
        state.winFound = true;
      }
      if (state.winFound && state.winDirection == 0) {
        state.winDirection = static_cast<uint8_t>(direction + 1);
      }

      const int otherStones = counts[other];
      int scoreSide;
      int16_t change;
      if (otherStones == 0) {
        scoreSide = side;  // still live for the mover: its weight grows
        change = static_cast<int16_t>(threatWeights[stones + 1] - threatWeights[stones]);
      } else if (stones == 1) {
        scoreSide = other;  // the mover's first stone kills it for the other side
        change = static_cast<int16_t>(-threatWeights[otherStones + 1]);
      } else {
        continue;  // already dead for both sides
      }
      for (int k = 0; k < segmentLength; ++k) {
        state.cellScore[startColumn + k * step.column][startRow + k * step.row][scoreSide] += change;
      }
    }
  }

  state.board[column][row] = static_cast<uint8_t>(side);
  if (!state.winFound) {
    state.sideToMove = static_cast<uint8_t>(other);
    state.otherSide = static_cast<uint8_t>(side);
  }
#ifdef GOMOKU_CHECK_TABLES
  CheckTablesMatchBoard(state);
#endif
}
