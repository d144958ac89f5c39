/*
 * Checks the pixels of stones, of the cleared board and of the highlighted winning run. The first
 * tests call the drawing functions directly after SetGraphicsScreen; the others let the main loop
 * draw after an Enter and then look at single cells. Colour numbers identify what was drawn: 11
 * for crosses, 10 for rings, 12 for the winning five and 0 for the background.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "graphic/board_drawing.h"
#include "graphic/front_end_state.h"
#include "program_harness.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::graphic;

namespace {

struct StoneCase {
  Side side;
  PixelBounds bounds;
};

void PrintTo(const StoneCase& c, std::ostream* out) { *out << "side " << SideIndex(c.side); }

class StoneOnTheCentreCell : public ::testing::TestWithParam<StoneCase> {};

TEST_P(StoneOnTheCentreCell, CoversExactlyItsPixelSpan) {
  ResetEdition();
  SetGraphicsScreen();
  // The colour is passed in and nothing else has been drawn yet, so the bounds of 11 are those of
  // the stone.
  DrawStone(10, 10, GetParam().side, 11);
  EXPECT_EQ(BoundsOfColour(11), GetParam().bounds);
}

// The cross spans 12 by 12 pixels and the ring 13 by 13, both within the lines at 174 and 190.
// Side::None and a value outside the enumeration must draw nothing, which BoundsOfColour reports
// as all -1.
INSTANTIATE_TEST_SUITE_P(Sides, StoneOnTheCentreCell,
                         ::testing::Values(StoneCase{Side::One, {177, 177, 188, 188}},
                                           StoneCase{Side::Two, {176, 176, 188, 188}},
                                           StoneCase{Side::None, {-1, -1, -1, -1}},
                                           StoneCase{static_cast<Side>(3), {-1, -1, -1, -1}}));

TEST(ClearBoardArea, BlackensTheBoardSquareAndNothingBeyondIt) {
  ResetEdition();
  SetGraphicsScreen();
  // Filling the screen with 9 first makes any black pixel the work of ClearBoardArea.
  DrawFilledBox(0, 0, 639, 479, 9);
  ClearBoardArea();
  EXPECT_EQ(BoundsOfColour(0), (PixelBounds{30, 30, 334, 334}));
  EXPECT_EQ(HeadlessPixel(29, 30), 9);
  EXPECT_EQ(HeadlessPixel(335, 334), 9);
}

TEST(Highlight, TurnsExactlyFiveStonesOfASixRunLightRed) {
  ResetEdition();
  SetUpSixInARowChance();
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_TRUE(gameState.winFound);
  // The forward end of the run is column 8, so column 3 keeps its colour.
  EXPECT_EQ(ColoursInCell(3, 10), (std::vector<int>{0, 11}));
  for (int column = 4; column <= 8; ++column) {
    EXPECT_EQ(ColoursInCell(column, 10), (std::vector<int>{0, 12})) << column;
  }
  // The ring in the corner keeps its colour, so the highlight touches only the winner's stones.
  EXPECT_EQ(ColoursInCell(1, 1), (std::vector<int>{0, 10}));
}

// The cursor's stone completes columns 15 to 19 in the top right corner, where the run ends at the
// board's edge and no cell follows.
TEST(Highlight, RedrawsAnEdgeRowWithoutLeavingTheBoard) {
  ResetEdition();
  SetUpPosition({{15, 19}, {16, 19}, {17, 19}, {18, 19}}, {{1, 1}, {3, 1}, {5, 1}, {7, 1}});
  cursorColumn = 19;
  cursorRow = 19;
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  for (int column = 15; column <= 19; ++column) {
    EXPECT_EQ(ColoursInCell(column, 19), (std::vector<int>{0, 12})) << column;
  }
  // The empty cell before the run must stay black.
  EXPECT_EQ(ColoursInCell(14, 19), (std::vector<int>{0}));
}

TEST(Stones, HaveTheirSidesColoursAfterAMoveAndItsAnswer) {
  ResetEdition();
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_EQ(StonesOnBoard(), 2);
  // The exact bounds also show that no second cross was drawn anywhere.
  EXPECT_EQ(BoundsOfColour(11), (PixelBounds{177, 177, 188, 188}));
  const Cell ring{cursorColumn, cursorRow};
  ASSERT_EQ(OwnerOf(gameState, ring), Side::Two);
  const std::vector<int> ringColours = ColoursInCell(ring.column, ring.row);
  // The cursor rests on the ring and its bar may add a colour there, so the test asks only that 10
  // is among those found.
  EXPECT_TRUE(std::find(ringColours.begin(), ringColours.end(), 10) != ringColours.end());
}

}  // namespace
