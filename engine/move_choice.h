// The program's one-move evaluation: every empty cell is valued by its own
// score weighted by the aggression, plus the other side's score, plus a small
// random term; the first strictly best cell of the column-major scan wins.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/game_state.h"
#include "engine/random_source.h"

inline constexpr int32_t centreStartValue = 4;
inline constexpr int32_t occupiedCentreStartValue = -32767;

// The attack term own * (16 + aggression) / 16, formed in 32 bits and truncated.
constexpr int32_t AttackTerm(int32_t ownScore, int32_t aggression) {
  return ownScore * (16 + aggression) / 16;
}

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

// Precondition: IsGameOver(state) is false. Draws once per empty cell, in scan order.
template <RandomSource Random>
Cell ChooseMove(const GameState& state, Random& source) {
  // A local copy keeps the generator's state in a register: through the
  // reference, every board byte read could alias it and force a reload.
  Random random = std::move(source);
  const int side = state.sideToMove;
  const int other = state.otherSide;
  const int32_t aggression = state.aggression;
  Cell best = centreCell;
  int32_t bestValue =
      state.board[centreColumn][centreRow] == noSide ? centreStartValue : occupiedCentreStartValue;

  // The random term is fixed per edition, so its branch stays outside the scan.
  auto scan = [&](auto valueOf) {
    for (int16_t column = 1; column <= boardSize; ++column) {
      for (int16_t row = 1; row <= boardSize; ++row) {
        if (state.board[column][row] != noSide) continue;
        const int32_t value = valueOf(state.cellScore[column][row]);
        if (value > bestValue) {
          bestValue = value;
          best = Cell{column, row};
        }
      }
    }
  };
  if (state.rules.randomTerm == RandomTerm::ScaledReal) {
    scan([&](const int16_t (&score)[3]) {
      const int32_t base = AttackTerm(score[side], aggression) + score[other];
      return ScaledRealValue(base, NextUnit(random));
    });
  } else {
    scan([&](const int16_t (&score)[3]) {
      const int32_t draw = NextBelow(random, 4);
      return AttackTerm(score[side], aggression) + score[other] + draw;
    });
  }
  source = std::move(random);
  return best;
}
