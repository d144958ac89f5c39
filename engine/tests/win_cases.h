// Every way to win the tests know, for both editions: the stones of one side
// before, the stone that wins, the direction the win names and the five
// cells the row is traced to (forward end first).
#pragma once

#include <vector>

#include "engine/game_flow.h"
#include "engine/test_boards.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// One winning position with its expected result in each edition. A test places the stones in
// before for one side, checks that there is no win yet, then adds last, which must complete the
// five.
struct WinCase {
  const char* what;
  Side side;
  // Must not contain a five already. The winning side places all of these, so they are not an
  // alternating game.
  std::vector<Cell> before;
  Cell last;
  // Counted from 1, so subtract 1 before indexing directionStep.
  uint8_t graphicsDirection, textDirection;  // direction + 1
  // Cell k lies k steps back from the first. Forward means a higher column for horizontal and
  // diagonal rows, and a higher row for vertical and anti-diagonal ones, so an anti-diagonal
  // starts at its lowest column.
  WinningRow graphicsRow, textRow;
};

// Builds a new list on each call. The coordinates are fixed and reach 19, so the cases need the 19
// by 19 board. They cover edges, corners, filled gaps and rows of six, where the five at the
// forward end is expected: rows 12 to 17 of a column trace 17 down to 13 and leave out 12.
inline std::vector<WinCase> WinCases() {
  constexpr uint8_t H = Horizontal + 1, D = Diagonal + 1, V = Vertical + 1, A = AntiDiagonal + 1;
  // Used by the last case, whose final stone at (10, 10) completes a vertical and an anti-diagonal
  // five together; there the graphics edition names the vertical and the text edition the
  // anti-diagonal, so the two expected rows share only that cell.
  const std::vector<Cell> doubleFive(doubleFiveStones.begin(), doubleFiveStones.end());
  return {
      {"an open four and its fifth", Side::One, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}, {14, 10}, H, H,
       {{{14, 10}, {13, 10}, {12, 10}, {11, 10}, {10, 10}}}, {{{14, 10}, {13, 10}, {12, 10}, {11, 10}, {10, 10}}}},
      {"a horizontal gap filled at the right edge", Side::One, {{15, 7}, {16, 7}, {18, 7}, {19, 7}}, {17, 7}, H, H,
       {{{19, 7}, {18, 7}, {17, 7}, {16, 7}, {15, 7}}}, {{{19, 7}, {18, 7}, {17, 7}, {16, 7}, {15, 7}}}},
      {"a horizontal five from the left edge", Side::Two, {{2, 10}, {3, 10}, {4, 10}, {5, 10}}, {1, 10}, H, H,
       {{{5, 10}, {4, 10}, {3, 10}, {2, 10}, {1, 10}}}, {{{5, 10}, {4, 10}, {3, 10}, {2, 10}, {1, 10}}}},
      {"a diagonal from the corner (1, 1)", Side::One, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {5, 5}, D, D,
       {{{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}}}, {{{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}}}},
      {"a diagonal into the corner (19, 19)", Side::One, {{15, 15}, {16, 16}, {17, 17}, {18, 18}}, {19, 19}, D, D,
       {{{19, 19}, {18, 18}, {17, 17}, {16, 16}, {15, 15}}}, {{{19, 19}, {18, 18}, {17, 17}, {16, 16}, {15, 15}}}},
      {"a vertical touching row 1", Side::One, {{7, 2}, {7, 3}, {7, 4}, {7, 5}}, {7, 1}, V, V,
       {{{7, 5}, {7, 4}, {7, 3}, {7, 2}, {7, 1}}}, {{{7, 5}, {7, 4}, {7, 3}, {7, 2}, {7, 1}}}},
      {"a vertical touching row 19", Side::Two, {{12, 15}, {12, 16}, {12, 17}, {12, 18}}, {12, 19}, V, V,
       {{{12, 19}, {12, 18}, {12, 17}, {12, 16}, {12, 15}}}, {{{12, 19}, {12, 18}, {12, 17}, {12, 16}, {12, 15}}}},
      {"three, a gap and two: six in a column, the forward five named", Side::Two,
       {{4, 12}, {4, 13}, {4, 14}, {4, 16}, {4, 17}}, {4, 15}, V, V,
       {{{4, 17}, {4, 16}, {4, 15}, {4, 14}, {4, 13}}}, {{{4, 17}, {4, 16}, {4, 15}, {4, 14}, {4, 13}}}},
      {"an anti-diagonal through (1, 19)", Side::One, {{2, 18}, {3, 17}, {4, 16}, {5, 15}}, {1, 19}, A, A,
       {{{1, 19}, {2, 18}, {3, 17}, {4, 16}, {5, 15}}}, {{{1, 19}, {2, 18}, {3, 17}, {4, 16}, {5, 15}}}},
      {"an anti-diagonal through (19, 1)", Side::One, {{15, 5}, {16, 4}, {17, 3}, {18, 2}}, {19, 1}, A, A,
       {{{15, 5}, {16, 4}, {17, 3}, {18, 2}, {19, 1}}}, {{{15, 5}, {16, 4}, {17, 3}, {18, 2}, {19, 1}}}},
      {"an anti-diagonal six, the forward five named", Side::Two, {{8, 3}, {7, 4}, {6, 5}, {4, 7}, {3, 8}}, {5, 6},
       A, A, {{{3, 8}, {4, 7}, {5, 6}, {6, 5}, {7, 4}}}, {{{3, 8}, {4, 7}, {5, 6}, {6, 5}, {7, 4}}}},
      {"two fives at once: each edition names its own first direction", Side::One, doubleFive, doubleFiveLastStone,
       V, A, {{{10, 10}, {10, 9}, {10, 8}, {10, 7}, {10, 6}}}, {{{10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 6}}}},
  };
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
