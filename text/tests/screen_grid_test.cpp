/*
 * Checks the console grid's edge and colour rules: writes stop at the right edge, moves are
 * clamped to the 80 by 25 screen, and clearing uses the current colour. Each test starts from
 * BlankGrid and reads cells back with CellAt.
 */
#include "text/screen_grid.h"

#include <gtest/gtest.h>

using namespace gomoku::text;

namespace {

ScreenGrid BlankGrid() {
  ScreenGrid grid{};
  grid.colour = startupColour;
  ClearGrid(grid);
  return grid;
}

TEST(ScreenGrid, WritesPastTheLineEndAreDroppedInsteadOfWrappingOrScrolling) {
  ScreenGrid grid = BlankGrid();
  MoveGridCursor(grid, 79, consoleRows);
  for (const char code : {'a', 'b', 'c', 'd'}) PutGridCode(grid, static_cast<uint8_t>(code));
  EXPECT_EQ(CellAt(grid, 79, consoleRows).code, 'a');
  EXPECT_EQ(CellAt(grid, 80, consoleRows).code, 'b');
  EXPECT_EQ(CellAt(grid, 1, 1).code, blankCode);
  // On the last row a line end just returns to column 1, since moving on would need a scroll.
  EndGridLine(grid);
  EXPECT_EQ(grid.cursorRow, consoleRows);
  EXPECT_EQ(grid.cursorColumn, 1);
}

TEST(ScreenGrid, PositionsOffTheScreenGoToItsNearestEdge) {
  struct Case {
    int column, row, expectedColumn, expectedRow;
  };
  // Each coordinate is clamped by itself: {-5, 12} becomes {1, 12}, with the row kept.
  const Case cases[] = {{0, 0, 1, 1}, {81, 26, 80, 25}, {-5, 12, 1, 12}, {40, 99, 40, 25}};
  for (const Case& entry : cases) {
    ScreenGrid grid = BlankGrid();
    MoveGridCursor(grid, entry.column, entry.row);
    EXPECT_EQ(grid.cursorColumn, entry.expectedColumn) << entry.column << "," << entry.row;
    EXPECT_EQ(grid.cursorRow, entry.expectedRow) << entry.column << "," << entry.row;
  }
}

TEST(ScreenGrid, ClearingToTheLineEndKeepsWhatStandsLeftOfTheCursor) {
  ScreenGrid grid = BlankGrid();
  grid.colour = 12;
  for (int column = 1; column <= consoleColumns; ++column) PutGridCode(grid, '#');
  // Eighty writes have left the cursor past the end of row 1, so it must come back before the
  // clear.
  MoveGridCursor(grid, 50, 1);
  grid.colour = 7;
  ClearGridLineEnd(grid);
  EXPECT_EQ(CellAt(grid, 49, 1), (ScreenCell{'#', 12}));
  EXPECT_EQ(CellAt(grid, 50, 1), (ScreenCell{blankCode, 7}));
  EXPECT_EQ(CellAt(grid, 80, 1), (ScreenCell{blankCode, 7}));
}

}  // namespace
