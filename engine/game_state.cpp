#include "engine/game_state.h"

#include <array>
#include <cstring>


namespace GOMOKU_ENGINE_NAMESPACE {

GameState CreateGameState(const EditionRules& rules) {
  GameState state{};
  state.rules = rules;
  GiveTurnTo(state, Side::One);
  return state;
}

void StartGame(GameState& state, int aggression) {
  // The border ring is never written, so clearing the whole board is the same
  // as clearing columns and rows 1 to boardSize.
  std::memset(state.board, 0, sizeof state.board);
  std::memset(state.segmentCount, 0, sizeof state.segmentCount);
  std::memset(state.cellScore, 0, sizeof state.cellScore);
  GiveTurnTo(state, Side::One);
  state.openSegments = openSegmentsAtStart;
  state.winFound = false;
  state.winDirection = 0;
  state.aggression = static_cast<int16_t>(aggression);
}

namespace {

// The change to every cell of a segment when the mover's count becomes n and
// the other side has m there: its weight grows while the segment is live for
// the mover; the mover's first stone takes the other side's weight away; a
// segment dead for both changes nothing. Looked up rather than branched on,
// since which case comes next is anybody's guess.
constexpr auto scoreChange = [] {
  std::array<std::array<int16_t, segmentLength + 1>, segmentLength + 1> change{};
  for (int n = 1; n <= segmentLength; ++n) {
    change[n][0] = static_cast<int16_t>(threatWeights[n + 1] - threatWeights[n]);
    if (n == 1) {
      for (int m = 1; m <= segmentLength; ++m) change[n][m] = static_cast<int16_t>(-threatWeights[m + 1]);
    }
  }
  return change;
}();

}  // namespace

void PlaceStone(GameState& state, int column, int row) {
  const Side mover = state.sideToMove;
  const Side opponent = Opponent(mover);
  const int moverIndex = SideIndex(mover);
  const int opponentIndex = SideIndex(opponent);
  state.otherSide = opponent;
  bool winFound = false;
  uint8_t winDirection = 0;
  int opened = 0;

  for (const uint8_t direction : state.rules.directionOrder) {
    const Step step = directionStep[direction];
    const OffsetRange range = segmentOffsets[direction][column][row];
    for (int offset = range.first; offset <= range.last; ++offset) {
      const int startColumn = column - offset * step.column;
      const int startRow = row - offset * step.row;
      uint8_t (&counts)[sideSlots] = state.segmentCount[direction][startColumn][startRow];
      const int stones = ++counts[moverIndex];
      opened += stones == 1;
      winFound |= stones == segmentLength;
      const int otherStones = counts[opponentIndex];
      const int scoreIndex = otherStones == 0 ? moverIndex : opponentIndex;
      const int16_t change = scoreChange[stones][otherStones];
      for (int k = 0; k < segmentLength; ++k) {
        state.cellScore[startColumn + k * step.column][startRow + k * step.row][scoreIndex] += change;
      }
    }
    // Every five of one stone's segments in one direction names that direction.
    if (winFound && winDirection == 0) winDirection = static_cast<uint8_t>(direction + 1);
  }
  state.openSegments = static_cast<int16_t>(state.openSegments - opened);
  if (!state.winFound) {
    state.winFound = winFound;
    state.winDirection = winDirection;
  }

  state.board[column][row] = mover;
  if (!state.winFound) GiveTurnTo(state, opponent);
  if (stonePlacedHook != nullptr) stonePlacedHook(state);
}

void LiftStone(GameState& state, int column, int row, WinFlags before) {
  const Side mover = state.board[column][row];
  const int moverIndex = SideIndex(mover);
  const int opponentIndex = SideIndex(Opponent(mover));
  int closed = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    const OffsetRange range = segmentOffsets[direction][column][row];
    for (int offset = range.first; offset <= range.last; ++offset) {
      const int startColumn = column - offset * step.column;
      const int startRow = row - offset * step.row;
      uint8_t (&counts)[sideSlots] = state.segmentCount[direction][startColumn][startRow];
      // The change PlaceStone added for the count this stone made, taken away.
      const int stones = counts[moverIndex]--;
      closed += stones == 1;
      const int otherStones = counts[opponentIndex];
      const int scoreIndex = otherStones == 0 ? moverIndex : opponentIndex;
      const int16_t change = scoreChange[stones][otherStones];
      for (int k = 0; k < segmentLength; ++k) {
        state.cellScore[startColumn + k * step.column][startRow + k * step.row][scoreIndex] -= change;
      }
    }
  }
  state.openSegments = static_cast<int16_t>(state.openSegments + closed);
  state.winFound = before.winFound;
  state.winDirection = before.winDirection;
  state.board[column][row] = Side::None;
  GiveTurnTo(state, mover);
  if (stonePlacedHook != nullptr) stonePlacedHook(state);
}

void SetStonePlacedHook(StonePlacedHook hook) { stonePlacedHook = hook; }

StonePlacedHook CurrentStonePlacedHook() { return stonePlacedHook; }

}  // namespace GOMOKU_ENGINE_NAMESPACE
