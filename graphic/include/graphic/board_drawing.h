// The board, its stones and the side panel with the commands and the score.
#pragma once

#include "engine/game_flow.h"
#include "engine/game_state.h"

namespace gomoku::graphic {

// Side 1 a cross, side 2 a ring, an empty cell nothing.
void DrawStone(int column, int row, engine::Side side, int colour);
// Wipes the stones and the grid of the previous game.
void ClearBoardArea();
// Panel texts, erased message rows, the score line, the grid and every stone.
void DrawBoardAndPanel(const engine::GameState& state, const engine::ResultCounters& counters);
// The five cells of the winning row through cell, redrawn light red.
void HighlightWinningRow(const engine::GameState& state, engine::Cell cell);
// The stone just placed on cell, or the winning row when it won.
void ShowPlacedStone(const engine::GameState& state, engine::Cell cell);

}  // namespace gomoku::graphic
