// What must hold after every step of a fuzzed run. A failed check aborts, so
// that libFuzzer records the input as a crash with this message.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/game_state.h"
#include "engine/table_check.h"

using namespace gomoku::engine;

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void RequireEngineInStep(const GameState& state) {
  Require(TablesMatchBoard(state), "the engine's tables match a recomputation from the board");
}

inline void RequireCursorOnBoard(Cell cursor) {
  Require(IsOnBoard(cursor), "the board cursor is on the board");
}
