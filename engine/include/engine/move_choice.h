// The program's one-move evaluation: every empty cell is valued by its own
// score weighted by the aggression, plus the other side's score, plus a small
// random term; the first strictly best cell of the column-major scan wins.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/game_state.h"
#include "engine/move_candidates.h"
#include "engine/random_source.h"

namespace GOMOKU_ENGINE_NAMESPACE {

inline constexpr int32_t centreStartValue = 4;
inline constexpr int32_t occupiedCentreStartValue = -32767;

// base + 4r rounded to the nearest integer, an exact half to the even one.
// Split into whole and fraction by hand: it is exact for 0 <= r < 1 and needs
// neither a library call nor the floating-point environment.
constexpr int32_t ScaledRealValue(int32_t base, double unit) {
  const double scaled = 4.0 * unit;
  const auto whole = static_cast<int32_t>(scaled);
  const double fraction = scaled - whole;
  const int32_t value = base + whole;
  return value + ((fraction > 0.5) | ((fraction == 0.5) & (value & 1)));
}

// ScaledRealValue of the unit u / 2^bits, in integers: 4r is u / 2^(bits - 2).
constexpr int32_t ScaledRealValueOfBits(int32_t base, uint64_t unitBits, int bits) {
  const uint64_t half = uint64_t{1} << (bits - 3);
  const uint64_t fraction = unitBits & ((half << 1) - 1);
  const int32_t value = base + static_cast<int32_t>(unitBits >> (bits - 2));
  return value + ((fraction > half) | ((fraction == half) & (value & 1)));
}

constexpr int32_t StartValue(const GameState& state) {
  return state.board[centreColumn][centreRow] == Side::None ? centreStartValue : occupiedCentreStartValue;
}

// The plain scan, for any source: one draw per empty cell, in scan order.
// Precondition: IsGameOver(state) is false.
template <RandomSource Random>
Cell ChooseMoveByScan(const GameState& state, Random& source) {
  // A local copy keeps the generator's state in a register, whatever the
  // compiler has to assume about what else the reference may reach.
  Random random = std::move(source);
  const int ownIndex = SideIndex(state.sideToMove);
  const int otherIndex = SideIndex(state.otherSide);
  const int32_t aggression = state.aggression;
  Cell best = centreCell;
  int32_t bestValue = StartValue(state);

  // The random term is fixed per edition, so its branch stays outside the scan.
  auto scan = [&](auto valueOf) {
    for (int16_t column = 1; column <= boardSize; ++column) {
      for (int16_t row = 1; row <= boardSize; ++row) {
        if (state.board[column][row] != Side::None) continue;
        const int16_t (&score)[sideSlots] = state.cellScore[column][row];
        const int32_t value = valueOf(AttackTerm(score[ownIndex], aggression) + score[otherIndex]);
        if (value > bestValue) {
          bestValue = value;
          best = Cell{column, row};
        }
      }
    }
  };
  if (state.rules.randomTerm == RandomTerm::ScaledReal) {
    scan([&](int32_t base) { return ScaledRealValue(base, NextUnit(random)); });
  } else {
    scan([&](int32_t base) {
      const int32_t draw = NextBelow(random, 4);
      return base + draw;
    });
  }
  source = std::move(random);
  return best;
}

// The same choice as ChooseMoveByScan, leaving the source in the same state:
// only the cells that can still win read their draw, which the source can
// give out of turn, and then it steps over one draw per empty cell.
template <LookAheadSource Random>
Cell ChooseMoveLookingAhead(const GameState& state, Random& random) {
  MoveCandidates found;
  FindMoveCandidates(state, found);
  Cell best = centreCell;
  int32_t bestValue = StartValue(state);
  const int bits = UnitBitsOf(random);
  const bool scaledReal = state.rules.randomTerm == RandomTerm::ScaledReal;
  for (int i = 0; i < found.count; ++i) {
    const MoveCandidate& candidate = found.cells[i];
    const uint64_t unitBits = UnitBitsAhead(random, candidate.drawIndex);
    const int32_t value = scaledReal ? ScaledRealValueOfBits(candidate.base, unitBits, bits)
                                     : candidate.base + static_cast<int32_t>(unitBits >> (bits - 2));
    if (value > bestValue) {
      bestValue = value;
      best = candidate.cell;
    }
  }
  SkipDraws(random, found.emptyCells);
  return best;
}

// Precondition: IsGameOver(state) is false. Draws once per empty cell, in scan order.
template <RandomSource Random>
Cell ChooseMove(const GameState& state, Random& random) {
  if constexpr (LookAheadSource<Random>) {
    return ChooseMoveLookingAhead(state, random);
  } else {
    return ChooseMoveByScan(state, random);
  }
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
