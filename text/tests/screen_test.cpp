#include <gtest/gtest.h>

#include <array>
#include <string>

#include "text_test_support.h"

namespace {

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
    return column == 49 || column == 57 || column == 62 ? normalColour : frameColour;
  }
  if (row >= 2 && row <= 20 && column >= 4 && column <= 40) return frameColour;
  return labelColour;
}

TEST_F(TextEditionTest, FirstScreenShowsTheLabelledFrameTheTitleAndTheMenu) {
  EXPECT_FALSE(RunProgram());
  for (int row = 1; row <= consoleRows; ++row) {
    EXPECT_EQ(ScreenLine(row), firstScreen[row - 1]) << "screen row " << row;
    for (int column = 1; column <= consoleColumns; ++column) {
      if (CellAt(ConsoleScreen(), column, row).code == blankCode) continue;
      EXPECT_EQ(ColourAt(column, row), FirstScreenColour(column, row)) << column << "," << row;
    }
  }
  // The console cursor waits on the centre cell J10.
  EXPECT_EQ(screenCursor(), (Cell{22, 11}));
}

struct CornerCase {
  const char* name;
  int side;
  Cell cell;
  Cell screen;
};

const CornerCase cornerCases[] = {
    {"bottom left", 1, {1, 1}, {4, 20}},
    {"top right", 2, {19, 19}, {40, 2}},
    {"bottom right", 1, {19, 1}, {40, 20}},
    {"top left", 2, {1, 19}, {4, 2}},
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
  ShowStone(1, centre);
  EXPECT_EQ(ScreenText(49, 9, 6), "X J10 ");
  ShowStone(2, Cell{19, 1});
  EXPECT_EQ(ScreenText(49, 9, 32), "0 S1" + std::string(28, ' '));
  for (const int column : {49, 51, 52}) EXPECT_EQ(ColourAt(column, 9), sideColour[2]) << column;
  EXPECT_EQ(screenCursor(), (Cell{40, 20}));
}

}  // namespace
