/*
 * Plays the text edition on the in-memory console and checks the characters, colours and cursor it
 * leaves on the screen. Tests either run the program with scripted keys, where a false result
 * means it waits for a key the script lacks, or call ShowFirstScreen and then place stones
 * directly. Board cell (column, row) appears at screen column 2 * column + 2 and screen row 21 -
 * row, so board rows count upwards and screen rows downwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/test_boards.h"
#include "text_test_support.h"

using namespace gomoku::text;

namespace {

// Index 0 holds screen row 1, in the form ScreenLine returns: UTF-8 with trailing blanks dropped,
// so the four unused rows at the bottom are empty strings.
const std::array<std::string, consoleRows> firstScreen = {
    "   A B C D E F G H I J K L M N O P Q R S        V U D E R - G O M O K U",
    "19 ┌─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┐ 19",
    "18 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 18     Newgame Quit Autoplay",
    "17 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 17",
    "16 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 16",
    "15 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 15",
    "14 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 14",
    "13 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 13",
    "12 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 12",
    "11 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 11",
    "10 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤ 10",
    " 9 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  9",
    " 8 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  8",
    " 7 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  7",
    " 6 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  6",
    " 5 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  5",
    " 4 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  4",
    " 3 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  3",
    " 2 ├─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┼─┤  2",
    " 1 └─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┘  1",
    "   A B C D E F G H I J K L M N O P Q R S",
    "",
    "",
    "",
    "",
};

// The colour of every cell that shows a character on the first screen.
int FirstScreenColour(int column, int row) {
  if (row == 1 && column >= 49) return titleColour;
  if (row == 3 && column >= 49) {
    // These columns hold the N, Q and A of the menu words: Newgame starts at 49, Quit 8 further on
    // at 57 and Autoplay 5 further on at 62.
    return column == 49 || column == 57 || column == 62 ? normalColour : frameColour;
  }
  // Board columns 1 to 19 lie on screen columns 4 to 40, so the row numbers on both sides fall
  // through to the label colour.
  if (row >= 2 && row <= 20 && column >= 4 && column <= 40) return frameColour;
  return labelColour;
}

TEST_F(TextEditionTest, FirstScreenShowsTheLabelledFrameTheTitleAndTheMenu) {
  EXPECT_FALSE(RunProgram());
  for (int row = 1; row <= consoleRows; ++row) {
    EXPECT_EQ(ScreenLine(row), firstScreen[row - 1]) << "screen row " << row;
    for (int column = 1; column <= consoleColumns; ++column) {
      // A blank shows no foreground, and FirstScreenColour does not describe it.
      if (CellAt(ConsoleScreen(), column, row).code == blankCode) continue;
      EXPECT_EQ(ColourAt(column, row), FirstScreenColour(column, row)) << column << "," << row;
    }
  }
  // The console cursor waits on the centre cell J10.
  EXPECT_EQ(screenCursor(), (Cell{22, 11}));
}

// One stone on a corner: cell is its board position, screen the console position expected for it.
// Cell {19, 19} gives 2 * 19 + 2 = 40 and 21 - 19 = 2.
struct CornerCase {
  const char* name;
  Side side;
  Cell cell;
  Cell screen;
};

const CornerCase cornerCases[] = {
    {"bottom left", Side::One, {1, 1}, {4, 20}},
    {"top right", Side::Two, {19, 19}, {40, 2}},
    {"bottom right", Side::One, {19, 1}, {40, 20}},
    {"top left", Side::Two, {1, 19}, {4, 2}},
};

TEST_F(TextEditionTest, StonesOnCornerCellsReplaceTheCornerPieceOnly) {
  ShowFirstScreen();
  for (const CornerCase& corner : cornerCases) {
    ShowStone(corner.side, corner.cell);
    const ScreenCell shown = CellAt(ConsoleScreen(), corner.screen.column, corner.screen.row);
    EXPECT_EQ(shown.code, static_cast<uint8_t>(sideSymbol[corner.side])) << corner.name;
    EXPECT_EQ(shown.colour, sideColour[corner.side]) << corner.name;
    EXPECT_EQ(screenCursor(), corner.screen) << corner.name;
  }
  EXPECT_EQ(ScreenLine(2), "19 0─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─0 19");
  EXPECT_EQ(ScreenLine(20), " 1 X─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─X  1");
}

TEST_F(TextEditionTest, LastMoveLineShowsTheStoneAndClearsALongerEarlierEntry) {
  ShowFirstScreen();
  ShowStone(Side::One, centre);
  EXPECT_EQ(ScreenText(49, 9, 6), "X J10 ");
  ShowStone(Side::Two, Cell{19, 1});
  // J10 fills columns 51 to 53 and S1 just 51 and 52, so without the clear the 0 of J10 would stay
  // in column 53. The 32 cells from column 49 reach the right edge.
  EXPECT_EQ(ScreenText(49, 9, 32), "0 S1" + std::string(28, ' '));
  for (const int column : {49, 51, 52}) EXPECT_EQ(ColourAt(column, 9), sideColour[Side::Two]) << column;
  EXPECT_EQ(screenCursor(), (Cell{40, 20}));
}

}  // namespace

namespace {

// One win by the player's crosses: earlierCrosses are placed first, winningStone is then entered
// by key, and highlighted lists the five cells that must change colour.
struct WinningCase {
  const char* name;
  std::vector<Cell> earlierCrosses;
  Cell winningStone;
  std::vector<Cell> highlighted;
};

// The stone just placed is among the five cells of the winning row, and a
// run of six lights only its forward five.
const WinningCase winningCases[] = {
    {"six in a row from a filled gap",
     {{3, 7}, {4, 7}, {5, 7}, {7, 7}, {8, 7}},
     {6, 7},
     {{8, 7}, {7, 7}, {6, 7}, {5, 7}, {4, 7}}},
    {"a diagonal ending in the top right corner",
     {{15, 15}, {16, 16}, {17, 17}, {18, 18}},
     {19, 19},
     {{19, 19}, {18, 18}, {17, 17}, {16, 16}, {15, 15}}},
    {"vertical and anti-diagonal fives at once: the anti-diagonal lights",
     {doubleFiveStones.begin(), doubleFiveStones.end()},
     doubleFiveLastStone,
     {{10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 6}}},
};

// GoogleTest prints a failing parameter through this, so the report names the case.
std::ostream& operator<<(std::ostream& out, const WinningCase& win) { return out << win.name; }

class WinningRowTest : public TextEditionTest, public ::testing::WithParamInterface<WinningCase> {};

TEST_P(WinningRowTest, ExactlyTheFiveListedCellsTurnLightRed) {
  const WinningCase& win = GetParam();
  ShowFirstScreen();
  for (const Cell cell : win.earlierCrosses) ShowStone(Side::One, cell);
  edition().cursorColumn = win.winningStone.column;
  edition().cursorRow = win.winningStone.row;
  // A stone takes the side that sideToMove names, so the turn is set to the crosses before Enter
  // is read.
  GiveTurnTo(edition().state, Side::One);
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());

  // The whole board is counted so that a sixth lit cell fails too: in the first case D7 to H7
  // light, and C7 keeps its ordinary colour.
  int lightRed = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      if (ColourOnCell(Cell{column, row}) == highlightColour[Side::One]) ++lightRed;
    }
  }
  EXPECT_EQ(lightRed, 5);
  for (const Cell cell : win.highlighted) {
    EXPECT_EQ(SymbolOnCell(cell), 'X');
    EXPECT_EQ(ColourOnCell(cell), highlightColour[Side::One]) << cell.column << "," << cell.row;
  }
  for (const Cell cell : win.earlierCrosses) {
    if (std::find(win.highlighted.begin(), win.highlighted.end(), cell) == win.highlighted.end()) {
      EXPECT_EQ(ColourOnCell(cell), sideColour[Side::One]) << cell.column << "," << cell.row;
    }
  }
  // The last-move line announces the winning stone in light red.
  EXPECT_EQ(ScreenText(49, 9, 1), "X");
  EXPECT_EQ(ColourAt(49, 9), highlightColour[Side::One]);
  // Column 6 gives 64 + 6 = 70, the letter F.
  EXPECT_EQ(ScreenText(50, 9, 2),
            std::string(" ") + static_cast<char>(64 + win.winningStone.column));
  EXPECT_EQ(ScreenText(1, 23, 26), "Congratulations, You won! ");
  EXPECT_EQ(ColourAt(1, 23), normalColour);
  EXPECT_EQ(StonesShown(), static_cast<int>(win.earlierCrosses.size()) + 1) << "no program stone";
  // Waiting for the next key, the cursor stands on the winning stone.
  EXPECT_EQ(screenCursor(), (Cell{static_cast<int16_t>(2 * win.winningStone.column + 2),
                                  static_cast<int16_t>(21 - win.winningStone.row)}));
}

INSTANTIATE_TEST_SUITE_P(Wins, WinningRowTest, ::testing::ValuesIn(winningCases));

TEST_F(TextEditionTest, NewGameWipesStonesAndLinesButKeepsTheTitleAndMenu) {
  ShowFirstScreen();
  ShowStone(Side::One, centre);
  ShowStone(Side::Two, Cell{1, 1});
  ShowMessage(tieMessage);
  // Marks beside the title and menu show that a later game does not draw them again.
  GoToPosition(75, 1);
  WriteText("#");
  GoToPosition(75, 3);
  WriteText("#");

  BeginGame(edition(), false);

  EXPECT_EQ(StonesShown(), 0);
  for (int row = 2; row <= 21; ++row) {
    // The menu row carries the # mark and is compared with it below.
    if (row != menuPosition.row) {
      EXPECT_EQ(ScreenLine(row), firstScreen[row - 1]) << row;
    }
  }
  EXPECT_EQ(ScreenLine(1), firstScreen[0] + "   #");
  EXPECT_EQ(ScreenLine(3), firstScreen[2] + "     #");
  EXPECT_EQ(ScreenText(49, 9, 32), std::string(32, ' '));
  EXPECT_EQ(ScreenLine(23), "");
  EXPECT_EQ(cursor(), centre);
  // Two stones were placed before the restart, which must bring the segment counts back to their
  // opening values.
  EXPECT_EQ(edition().state.openSegments, openSegmentsAtStart);
}

TEST_F(TextEditionTest, StonesNeverCoverTheLinesBetweenCells) {
  TypeKeys({'A'});
  EXPECT_FALSE(RunProgram());
  ASSERT_TRUE(IsGameOver(edition().state));
  for (int row = 2; row <= 20; ++row) {
    // Cells stand on the even screen columns 4 to 40, so the odd ones from 5 to 39 hold the
    // connecting lines, with the same piece in every frame row.
    for (int column = 5; column <= 39; column += 2) {
      EXPECT_EQ(CellAt(ConsoleScreen(), column, row).code, topPieces[1]) << column << "," << row;
    }
  }
}

}  // namespace
