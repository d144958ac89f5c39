// The 80 x 25 picture of the text console: a code page 437 character and a
// foreground colour per cell, the cursor and the current colour. The console
// writes into one of these for all three backends: the terminal paints its
// changes, the page draws it as a picture, the memory backend leaves it to
// the tests.
#pragma once

#include <cstdint>

namespace gomoku::text {

inline constexpr int consoleColumns = 80;
inline constexpr int consoleRows = 25;

// A colour value meaning "the colours the console had at start-up".
inline constexpr int8_t startupColour = -1;

struct ScreenCell {
  uint8_t code;
  int8_t colour;
  friend constexpr bool operator==(ScreenCell, ScreenCell) = default;
};

// Positions are 1-based, row 1 at the top. A cursor column of 81 means the
// last write filled the line; further writes on that line are dropped rather
// than scrolling the screen.
struct ScreenGrid {
  ScreenCell cells[consoleRows][consoleColumns];
  int16_t cursorColumn;
  int16_t cursorRow;
  int8_t colour;
};

inline constexpr uint8_t blankCode = ' ';

constexpr const ScreenCell& CellAt(const ScreenGrid& grid, int column, int row) {
  return grid.cells[row - 1][column - 1];
}

// Every cell blank in the current colour; the cursor goes to (1, 1).
void ClearGrid(ScreenGrid& grid);
// Positions off the screen are brought to its nearest edge.
void MoveGridCursor(ScreenGrid& grid, int column, int row);
void PutGridCode(ScreenGrid& grid, uint8_t code);
// Column 1 of the next row; on the last row the cursor stays on that row.
void EndGridLine(ScreenGrid& grid);
void ClearGridLineEnd(ScreenGrid& grid);

}  // namespace gomoku::text
