// The from-scratch twin of the incremental tables: the segment counts, cell
// scores and open-segment count worked out from the board alone, and the
// win flags checked against the fives the board holds. Tests, debug
// builds and the benchmark's baseline compare or use it after every stone.
#pragma once

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// Recomputes segmentCount, cellScore and openSegments of state from its board.
void RebuildTablesFromBoard(GameState& state);

// True when the incremental tables equal their recomputation from the board,
// and winFound and winDirection say what the board's fives say.
bool TablesMatchBoard(const GameState& state);

// Aborts with a message naming the first difference; for debug builds.
void CheckTablesMatchBoard(const GameState& state);

}  // namespace GOMOKU_ENGINE_NAMESPACE
