// The search's position walked for the benchmark (bench/engine_bench.cpp):
// its make, evaluation and unmake, which the search's own speed rests on.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

struct BoardWalk {
  int64_t evaluationSum;
  uint64_t positions;
};

// From the game, each empty cell within two steps of a stone made, the
// position evaluated and the stone lifted again, `rounds` times over.
BoardWalk WalkSearchBoard(const GameState& game, int rounds);

}  // namespace GOMOKU_ENGINE_NAMESPACE
