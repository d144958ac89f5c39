// The board cursor's moves and their wrapping at the edges of the board.
#pragma once

#include "engine/game_state.h"

namespace gomoku::text {

// The cell the cursor goes to for the cursor command L, R, U, D, 7, 9, 1 or
// 3; any other command leaves it where it is.
engine::Cell MovedCursor(char command, engine::Cell from);

}  // namespace gomoku::text
