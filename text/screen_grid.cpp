/*
 * Edits a grid owned by the caller, writing at its cursor in its current colour. The struct gives
 * its fields no starting values, so the colour must be set and ClearGrid run before the first
 * write. Only PutGridCode takes the cursor column past 80.
 */
#include "text/screen_grid.h"

#include <algorithm>
#include <iterator>

namespace gomoku::text {


void ClearGrid(ScreenGrid& grid) {
  for (auto& line : grid.cells) {
    std::fill(std::begin(line), std::end(line), ScreenCell{blankCode, grid.colour});
  }
  grid.cursorColumn = 1;
  grid.cursorRow = 1;
}

void MoveGridCursor(ScreenGrid& grid, int column, int row) {
  grid.cursorColumn = static_cast<int16_t>(std::clamp(column, 1, consoleColumns));
  grid.cursorRow = static_cast<int16_t>(std::clamp(row, 1, consoleRows));
}

void PutGridCode(ScreenGrid& grid, uint8_t code) {
  if (grid.cursorColumn > consoleColumns) return;
  grid.cells[grid.cursorRow - 1][grid.cursorColumn - 1] = ScreenCell{code, grid.colour};
  ++grid.cursorColumn;
}

// On row 25 later writes replace what already stands there.
void EndGridLine(ScreenGrid& grid) {
  grid.cursorColumn = 1;
  if (grid.cursorRow < consoleRows) ++grid.cursorRow;
}

void ClearGridLineEnd(ScreenGrid& grid) {
  // The cursor stays put, and at column 81 nothing is cleared.
  for (int column = grid.cursorColumn; column <= consoleColumns; ++column) {
    grid.cells[grid.cursorRow - 1][column - 1] = ScreenCell{blankCode, grid.colour};
  }
}

}  // namespace gomoku::text
