/*
 * Checks the cell a cursor command leads to, first against a table of single moves and then by
 * sweeping the whole board. Cells are written column first, and rows count upwards, so Up raises
 * the row. The table assumes a 19 by 19 board and includes two commands that leave the cursor
 * where it is. The sweep restates the rules as properties that must hold from each cell.
 */
#include "text/cursor_moves.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

struct CursorCase {
  const char* key;
  // L, R, U and D are the straight moves; 7, 9, 1 and 3 are Home, PgUp, End and PgDn, the
  // diagonals as they lie on the keypad.
  char command;
  Cell from;
  Cell to;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& entry) {
  return out << entry.key << " on (" << entry.from.column << ", " << entry.from.row << ")";
}

// Straight moves wrap to the other edge; a diagonal that would leave the
// board goes to the other end of its diagonal line, and a one-cell diagonal
// keeps the cursor where it is.
const CursorCase cursorCases[] = {
    {"Left inside", 'L', {10, 10}, {9, 10}},
    {"Right inside", 'R', {10, 10}, {11, 10}},
    {"Up inside", 'U', {10, 10}, {10, 11}},
    {"Down inside", 'D', {10, 10}, {10, 9}},
    {"Home inside", '7', {10, 10}, {9, 11}},
    {"PgUp inside", '9', {10, 10}, {11, 11}},
    {"End inside", '1', {10, 10}, {9, 9}},
    {"PgDn inside", '3', {10, 10}, {11, 9}},

    {"Left at the left edge", 'L', {1, 5}, {19, 5}},
    {"Right at the right edge", 'R', {19, 5}, {1, 5}},
    {"Up at the top edge", 'U', {7, 19}, {7, 1}},
    {"Down at the bottom edge", 'D', {7, 1}, {7, 19}},

    {"PgUp at the right edge", '9', {19, 4}, {16, 1}},
    {"PgUp at the top edge", '9', {4, 19}, {1, 16}},
    {"PgUp in the top right corner", '9', {19, 19}, {1, 1}},
    {"PgUp in the bottom right corner", '9', {19, 1}, {19, 1}},
    {"PgUp in the top left corner", '9', {1, 19}, {1, 19}},

    {"End at the bottom edge", '1', {5, 1}, {19, 15}},
    {"End at the left edge", '1', {1, 7}, {13, 19}},
    {"End in the bottom left corner", '1', {1, 1}, {19, 19}},
    {"End in the top left corner", '1', {1, 19}, {1, 19}},
    {"End in the bottom right corner", '1', {19, 1}, {19, 1}},

    {"Home at the left edge", '7', {1, 6}, {6, 1}},
    {"Home at the top edge", '7', {8, 19}, {19, 8}},
    {"Home in the top left corner", '7', {1, 19}, {19, 1}},
    {"Home in the bottom left corner", '7', {1, 1}, {1, 1}},
    {"Home in the top right corner", '7', {19, 19}, {19, 19}},

    {"PgDn at the right edge", '3', {19, 8}, {8, 19}},
    {"PgDn at the bottom edge", '3', {6, 1}, {1, 6}},
    {"PgDn in the bottom right corner", '3', {19, 1}, {1, 19}},
    {"PgDn in the top right corner", '3', {19, 19}, {19, 19}},
    {"PgDn in the bottom left corner", '3', {1, 1}, {1, 1}},

    {"Enter", 'E', {4, 4}, {4, 4}},
    {"P", 'P', {4, 4}, {4, 4}},
};

class CursorMoveTest : public ::testing::TestWithParam<CursorCase> {};

// For a wrapped diagonal the expected cell is found by stepping backwards to the edge: PgUp on
// (19, 4) goes down and left three cells to (16, 1), where row 1 stops it.
TEST_P(CursorMoveTest, TakesTheCursorToTheCellOfTheRule) {
  const CursorCase& entry = GetParam();
  const Cell moved = MovedCursor(entry.command, entry.from);
  EXPECT_EQ(moved.column, entry.to.column);
  EXPECT_EQ(moved.row, entry.to.row);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, CursorMoveTest, ::testing::ValuesIn(cursorCases));

TEST(CursorMoves, EveryMoveFromEveryCellStaysOnTheBoardAndDiagonalsKeepTheirLine) {
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      const Cell from{column, row};
      for (const char command : {'L', 'R', 'U', 'D', '7', '9', '1', '3'}) {
        EXPECT_TRUE(IsOnBoard(MovedCursor(command, from)))
            << command << " from " << column << "," << row;
      }
      // Home and PgDn run along lines where column plus row is constant: Home from (1, 6) lands on
      // (6, 1), and both sums are 7.
      for (const char command : {'7', '3'}) {
        const Cell to = MovedCursor(command, from);
        EXPECT_EQ(to.column + to.row, column + row) << command << " from " << column << "," << row;
      }
      // PgUp and End keep the difference instead: PgUp from (19, 4) lands on (16, 1), 15 on both.
      for (const char command : {'9', '1'}) {
        const Cell to = MovedCursor(command, from);
        EXPECT_EQ(to.column - to.row, column - row) << command << " from " << column << "," << row;
      }
    }
  }
}

}  // namespace
