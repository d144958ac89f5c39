// The cells that can still win the move choice. Every empty cell is worth
// its base, the weighted own score plus the other side's score, plus a random
// term of at most 4, and the first cell of the scan with the highest value
// wins; so only the empty cells whose base lies within 4 of the best base
// can win, and only they need their draw.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

inline constexpr int32_t randomTermLimit = 4;

// The attack term own * (16 + aggression) / 16, formed in 32 bits and truncated.
constexpr int32_t AttackTerm(int32_t ownScore, int32_t aggression) {
  return ownScore * (16 + aggression) / 16;
}

constexpr int32_t BaseValue(const GameState& state, int column, int row) {
  const int16_t (&score)[sideSlots] = state.cellScore[column][row];
  return AttackTerm(score[SideIndex(state.sideToMove)], state.aggression) + score[SideIndex(state.otherSide)];
}

struct MoveCandidate {
  Cell cell;
  int16_t drawIndex;  // the empty cells before it in scan order
  int32_t base;
};

static_assert(boardSize * boardSize <= INT16_MAX, "boardSize: candidates and their draws are counted in 16 bits");

struct MoveCandidates {
  int16_t count;
  int16_t emptyCells;
  MoveCandidate cells[boardSize * boardSize];
};

// Lists, in scan order, the empty cells whose base is at least the best base
// of an empty cell minus randomTermLimit, and counts the empty cells.
void FindMoveCandidates(const GameState& state, MoveCandidates& found);

// The same by a plain loop over the cells: the reference for the fast one.
void FindMoveCandidatesPlain(const GameState& state, MoveCandidates& found);

}  // namespace GOMOKU_ENGINE_NAMESPACE
