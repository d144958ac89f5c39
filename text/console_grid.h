// The grid behind the console's output operations, for the backends.
#pragma once

#include "text/screen_grid.h"

namespace gomoku::text {

extern ScreenGrid consoleGrid;

// Blank grid in the start-up colours, the cursor at (1, 1).
void ResetConsoleGrid();

}  // namespace gomoku::text
