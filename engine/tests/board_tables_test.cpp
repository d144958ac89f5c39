#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/table_check.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

TEST(StartGame, ResetsEveryTableAndFlag) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceAll(state, {{10, 10}, {11, 10}, {10, 11}});
  StartGame(state, 7);

  EXPECT_EQ(state.openSegments, 2040);
  EXPECT_EQ(state.sideToMove, Side::One);
  EXPECT_EQ(state.otherSide, Side::Two);
  EXPECT_FALSE(state.winFound);
  EXPECT_EQ(state.winDirection, 0);
  EXPECT_EQ(state.aggression, 7);
  EXPECT_FALSE(IsGameOver(state));
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) {
      ASSERT_EQ(state.board[column][row], Side::None);
      ASSERT_EQ(Score(state, column, row, Side::One), 0);
      ASSERT_EQ(Score(state, column, row, Side::Two), 0);
    }
  }
  EXPECT_TRUE(TablesMatchBoard(state));
}

TEST(SegmentStarts, CountTheSegmentsOfEachDirection) {
  const int expected[directionCount] = {285, 225, 285, 225};
  int total = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    int starts = 0;
    for (int column = -5; column <= boardSize + 5; ++column) {
      for (int row = -5; row <= boardSize + 5; ++row) {
        if (!IsSegmentStart(direction, column, row)) continue;
        ++starts;
        const Step step = directionStep[direction];
        const Cell end{static_cast<int16_t>(column + 4 * step.column),
                       static_cast<int16_t>(row + 4 * step.row)};
        EXPECT_TRUE(IsOnBoard(Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)}));
        EXPECT_TRUE(IsOnBoard(end)) << "direction " << direction << " start " << column << "," << row;
      }
    }
    EXPECT_EQ(starts, expected[direction]) << "direction " << direction;
    total += starts;
  }
  EXPECT_EQ(2 * total, openSegmentsAtStart);
}

TEST(StartGame, AfterAWonGameClearsTheWinAndKeepsTheRules) {
  GameState state = NewGame(textEditionRules);
  PlaceForSide(state, Side::One, {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
  ASSERT_TRUE(state.winFound);
  StartGame(state, 4);
  EXPECT_FALSE(state.winFound);
  EXPECT_EQ(state.winDirection, 0);
  EXPECT_EQ(state.rules.randomTerm, RandomTerm::SmallInteger);
  EXPECT_EQ(state.rules.directionOrder, textEditionRules.directionOrder);
}

// Debug builds (no NDEBUG) install the from-scratch check as the stone hook.
#ifndef NDEBUG
TEST(TableCheckDeathTest, ADebugBuildStopsAtTheFirstStoneAfterATableGoesWrong) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceAll(state, {{10, 10}});
  ++Score(state, 1, 1, Side::One);
  EXPECT_DEATH(PlaceStone(state, 5, 5), "out of step with the board: cellScore");
}
#endif

TEST(StonePlacedHook, SeesEveryStoneAndCanBeCleared) {
  static int calls;
  calls = 0;
  const StonePlacedHook before = CurrentStonePlacedHook();
  SetStonePlacedHook([](const GameState&) { ++calls; });
  GameState state = NewGame(textEditionRules);
  PlaceAll(state, {{10, 10}, {11, 11}, {12, 12}});
  SetStonePlacedHook(nullptr);
  PlaceAll(state, {{1, 1}});
  SetStonePlacedHook(before);
  EXPECT_EQ(calls, 3);
}
