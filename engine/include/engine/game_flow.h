// The graphics edition's turns (the human's stone, the program's answer) and
// result counters, and the winning row that both editions light.
#pragma once

#include <array>
#include <cstdint>

#include "engine/game_state.h"
#include "engine/move_choice.h"

namespace GOMOKU_ENGINE_NAMESPACE {

enum class TurnResult : uint8_t { Refused, Placed, Won, Draw };

// What the program's turn did; cell is meaningful unless result is Draw.
struct ProgramMove {
  TurnResult result;
  Cell cell;
};

// The human's stone: Refused on an occupied cell; never tests for a draw.
TurnResult HumanTurn(GameState& state, Cell cell);

// The program's stone for sideToMove, or Draw when no segment is open to anyone.
template <RandomSource Random>
ProgramMove ProgramTurn(GameState& state, Random& random) {
  if (IsGameOver(state)) return ProgramMove{TurnResult::Draw, centreCell};
  const Cell cell = ChooseMove(state, random);
  PlaceStone(state, cell.column, cell.row);
  return ProgramMove{state.winFound ? TurnResult::Won : TurnResult::Placed, cell};
}

using WinningRow = std::array<Cell, segmentLength>;

// The five cells at the forward end of the winning run through cell, forward
// end first. Call right after a Won result with the winning stone's cell.
WinningRow TraceWinningRow(const GameState& state, Cell cell);

struct ResultCounters {
  int16_t humanWins;
  int16_t programWins;
};

inline constexpr int maximumAggression = 15;

constexpr int AggressionFromWins(const ResultCounters& counters) {
  const int aggression = counters.humanWins / 2;
  if (aggression < 0) return 0;  // a counter that wrapped past 32767
  return aggression < maximumAggression ? aggression : maximumAggression;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
