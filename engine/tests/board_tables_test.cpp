/*
 * Tests the tables behind a game: restarting after play, the number and extent of the segments,
 * and the from-scratch check with the hook that can run it. The check's own cases begin with a
 * sound position and then alter a score or flag by hand, so that one known fault explains the
 * failure.
 */
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/table_check.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

TEST(StartGame, ResetsEveryTableAndFlag) {
  GameState state = NewGame(graphicsEditionRules);
  // An odd number of stones leaves Side::Two to move, so the turn must be reset along with the
  // tables.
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
  // A straight line of 19 cells has 15 starts for a five, giving 15 * 19 = 285; a diagonal is
  // limited both ways, giving 15 * 15 = 225.
  const int expected[directionCount] = {285, 225, 285, 225};
  int total = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    int starts = 0;
    // The scan reaches past the board, so a start wrongly accepted outside it is caught too.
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

// Debug builds install the from-scratch check as the stone hook.
TEST(TableCheckDeathTest, ADebugBuildStopsAtTheFirstStoneAfterATableGoesWrong) {
  if (CurrentStonePlacedHook() != &CheckTablesMatchBoard) GTEST_SKIP() << "only Debug builds check every stone";
  GameState state = NewGame(graphicsEditionRules);
  PlaceAll(state, {{10, 10}});
  // Only this score is off by one. The counts and openSegments are compared earlier and still
  // agree, so the message names cellScore.
  ++Score(state, 1, 1, Side::One);
  EXPECT_DEATH(PlaceStone(state, 5, 5), "out of step with the board: cellScore");
}

TEST(TableCheck, NamesAMissedOrMisdirectedFive) {
  GameState won = NewGame(graphicsEditionRules);
  PlaceForSide(won, Side::One, {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}});
  ASSERT_TRUE(won.winFound);
  ASSERT_TRUE(TablesMatchBoard(won));
  // The wrong direction is the next of the four, wrapping round: 1 becomes 2 and 4 becomes 1, so
  // it stays in range but differs from the true one.
  const struct {
    const char* what;
    bool winFound;
    uint8_t winDirection;
  } faults[] = {
      {"a five not seen", false, 0},
      {"a five in the wrong direction", true, static_cast<uint8_t>(won.winDirection % directionCount + 1)},
      {"a win without a direction", true, 0},
  };
  for (const auto& fault : faults) {
    GameState state = won;
    state.winFound = fault.winFound;
    state.winDirection = fault.winDirection;
    EXPECT_FALSE(TablesMatchBoard(state)) << fault.what;
  }
  GameState open = NewGame(graphicsEditionRules);
  PlaceAll(open, {{10, 10}});
  open.winFound = true;
  open.winDirection = 1;
  EXPECT_FALSE(TablesMatchBoard(open)) << "a win with no five on the board";
}

TEST(StonePlacedHook, SeesEveryStoneAndCanBeCleared) {
  // The hook is a plain function pointer, so its lambda cannot capture. A static needs no capture,
  // but it outlives the test body and is zeroed for repeated runs.
  static int calls;
  calls = 0;
  const StonePlacedHook before = CurrentStonePlacedHook();
  SetStonePlacedHook([](const GameState&) { ++calls; });
  GameState state = NewGame(textEditionRules);
  PlaceAll(state, {{10, 10}, {11, 11}, {12, 12}});
  SetStonePlacedHook(nullptr);
  PlaceAll(state, {{1, 1}});
  // Where the table check is the installed hook, leaving it cleared would switch the check off for
  // later tests.
  SetStonePlacedHook(before);
  EXPECT_EQ(calls, 3);
}
