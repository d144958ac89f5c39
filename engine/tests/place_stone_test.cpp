/*
 * Checks what PlaceStone leaves behind: scores, open segments, turn and win. A segment is five
 * cells in line and is counted once per side, so the board starts with 2 * 1020 = 2040 open; a
 * stone closes those through its cell for the other side.
 */
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/table_check.h"
#include "engine_test_support.h"
#include "win_cases.h"

using namespace gomoku::engine;

TEST(PlaceStone, CentreStoneScoresItsNeighboursAndPassesTheTurn) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceStone(state, 10, 10);

  EXPECT_EQ(state.openSegments, 2020);
  // Each of the 20 segments through the centre adds 4 to its cells.
  EXPECT_EQ(Score(state, 10, 10, Side::One), 80);
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      if (dc == 0 && dr == 0) continue;
      EXPECT_EQ(Score(state, 10 + dc, 10 + dr, Side::One), 16) << dc << "," << dr;
    }
  }
  // Cells 2, 3, 4 and 5 steps away share 3, 2, 1 and 0 segments with the stone, at 4 points each.
  const struct { int column, score; } alongTheRow[] = {{12, 12}, {13, 8}, {14, 4}, {15, 0}};
  for (const auto& cell : alongTheRow) EXPECT_EQ(Score(state, cell.column, 10, Side::One), cell.score);
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) ASSERT_EQ(Score(state, column, row, Side::Two), 0);
  }
  EXPECT_EQ(state.sideToMove, Side::Two);
  EXPECT_EQ(state.otherSide, Side::One);
}

TEST(PlaceStone, FirstStoneOpensOneSegmentPerSegmentThroughItsCell) {
  // (1, 10) lies in 1 horizontal, 5 vertical and 1 segment on each diagonal, making 8; a corner
  // has no segment on one diagonal.
  const struct { Cell cell; int segments; } cases[] = {
      {{1, 1}, 3}, {{19, 19}, 3}, {{1, 19}, 3}, {{19, 1}, 3},
      {{1, 10}, 8}, {{10, 1}, 8}, {{10, 10}, 20}, {{2, 2}, 6}, {{3, 17}, 10},
  };
  for (const auto& c : cases) {
    GameState state = NewGame(graphicsEditionRules);
    PlaceStone(state, c.cell.column, c.cell.row);
    EXPECT_EQ(openSegmentsAtStart - state.openSegments, c.segments)
        << "cell " << c.cell.column << "," << c.cell.row;
  }
}

TEST(PlaceStone, AnOpposingStoneKillsTheSegmentsItShares) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceAll(state, {{10, 10}, {11, 10}});

  EXPECT_EQ(state.openSegments, 2040 - 40);
  // Only the segment from column 6 to 10 holds both this cell and side 1's stone without reaching
  // column 11.
  EXPECT_EQ(Score(state, 9, 10, Side::One), 4);
  EXPECT_EQ(Score(state, 12, 10, Side::One), 0);
  EXPECT_EQ(Score(state, 12, 10, Side::Two), 4);
  EXPECT_EQ(Score(state, 11, 11, Side::Two), 16);
  EXPECT_TRUE(TablesMatchBoard(state));
}

TEST(PlaceStone, FourInAnOpenRowThreatenBothEnds) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceForSide(state, Side::One, {{10, 10}, {11, 10}, {12, 10}, {13, 10}});
  // Adds up the segments starting at columns 10 to 13, which hold 4, 3, 2 and 1 stones.
  EXPECT_EQ(Score(state, 14, 10, Side::One), 624);
  EXPECT_EQ(Score(state, 9, 10, Side::One), 624);
}

TEST(PlaceStone, TheStoneThatMakesFiveWinsInTheDirectionItsEditionNamesFirst) {
  for (const WinCase& win : WinCases()) {
    for (const bool graphics : {true, false}) {
      GameState state = NewGame(graphics ? graphicsEditionRules : textEditionRules);
      PlaceForSide(state, win.side, win.before);
      // Without this, a win found too early would pass as the last stone's.
      ASSERT_FALSE(state.winFound) << win.what;
      PlaceForSide(state, win.side, {win.last});
      EXPECT_TRUE(state.winFound) << win.what;
      EXPECT_EQ(state.winDirection, graphics ? win.graphicsDirection : win.textDirection) << win.what;
      // A winning stone does not pass the turn, so the winner is still the side to move.
      EXPECT_EQ(state.sideToMove, win.side) << win.what;
      EXPECT_EQ(state.otherSide, Opponent(win.side)) << win.what;
      EXPECT_TRUE(IsGameOver(state)) << win.what;
      EXPECT_TRUE(TablesMatchBoard(state)) << win.what;
    }
  }
}
