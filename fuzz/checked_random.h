// A random source for the fuzzers: scripted draws, and a look at the engine
// before the moves the program chooses, so that the tables are checked
// inside the whole game autoplay plays between two keys. The move choice
// draws once per empty cell, so the first draw of each choice is found by
// counting. A fault stays in the incremental tables until the next game, so
// a look every few moves finds it at a fraction of the cost of every move.
#pragma once

#include <vector>

#include "engine/game_state.h"
#include "engine/random_source.h"
#include "engine/scripted_random.h"
#include "fuzz_bytes.h"
#include "fuzz_checks.h"

using namespace gomoku::engine;

// A key starts at most one run of program moves, which ends with the game;
// more moves than this per key means a loop that does not end.
inline constexpr long movesPerKeyLimit = boardSize * boardSize + 1;
inline constexpr long movesBetweenLooks = 8;

struct CheckedRandom {
  ScriptedRandom draws;
  const GameState* state;
  int drawsLeftInChoice = 0;
  long movesLeft = 0;
  long moves = 0;
};

inline int EmptyCells(const GameState& state) {
  int empty = 0;
  for (int column = 1; column <= boardSize; ++column)
    for (int row = 1; row <= boardSize; ++row) empty += state.board[column][row] == Side::None;
  return empty;
}

inline double NextUnit(CheckedRandom& random) {
  if (random.drawsLeftInChoice == 0) {
    if (random.moves++ % movesBetweenLooks == 0) RequireEngineInStep(*random.state);
    Require(--random.movesLeft >= 0, "the program stops playing once the game is over");
    random.drawsLeftInChoice = EmptyCells(*random.state);
  }
  --random.drawsLeftInChoice;
  return NextUnit(random.draws);
}

inline int NextBelow(CheckedRandom& random, int n) {
  return static_cast<int>(NextUnit(random) * n);
}

static_assert(RandomSource<CheckedRandom>);

// Up to 32 unit draws, each a multiple of 1/256: 0, exact halves and the
// largest value below 1 are all reachable.
inline std::vector<double> DrawScript(FuzzBytes& bytes) {
  std::vector<double> units(1 + NextChoice(bytes, 32));
  for (double& unit : units) unit = NextByte(bytes) / 256.0;
  return units;
}
