// Whole games played by the program against itself, and a signature of a set
// of fixed-seed games that changes only when play changes.
#pragma once

#include <cstdint>

#include "engine/game_flow.h"

namespace GOMOKU_ENGINE_NAMESPACE {

struct AutoplayOutcome {
  TurnResult result;  // Won or Draw
  int stones;
  uint64_t movesHash;  // FNV-1a over the cells played, in order
};

template <RandomSource Random>
AutoplayOutcome PlayAutoplayGame(GameState& state, Random& random, int aggression) {
  StartGame(state, aggression);
  AutoplayOutcome outcome{TurnResult::Placed, 0, 0xCBF29CE484222325ull};
  for (;;) {
    const ProgramMove move = ProgramTurn(state, random);
    if (move.result == TurnResult::Draw) break;
    ++outcome.stones;
    outcome.movesHash = (outcome.movesHash ^ static_cast<uint64_t>(move.cell.column * 32 + move.cell.row)) *
                        0x100000001B3ull;
    if (move.result == TurnResult::Won) break;
  }
  outcome.result = state.winFound ? TurnResult::Won : TurnResult::Draw;
  return outcome;
}

// Folds `games` fixed-seed games of both editions, aggression cycling 0 to 15.
uint64_t AutoplaySignature(int games);
// The games of the signature that engine_bench --signature prints.
inline constexpr int signatureGameCount = 200;

}  // namespace GOMOKU_ENGINE_NAMESPACE
