#include <gtest/gtest.h>

#include <cstring>

#include "engine/game_flow.h"
#include "engine/scripted_random.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

TEST(HumanTurn, RefusesAnOccupiedCellAndChangesNothing) {
  GameState state = NewGame(graphicsEditionRules);
  ASSERT_EQ(HumanTurn(state, {10, 10}), TurnResult::Placed);
  const GameState before = state;
  EXPECT_EQ(HumanTurn(state, {10, 10}), TurnResult::Refused);
  EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

TEST(HumanTurn, ReportsTheWinOfTheFifthStone) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceForSide(state, Side::One, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  GiveTurnTo(state, Side::One);
  EXPECT_EQ(HumanTurn(state, {5, 5}), TurnResult::Won);
  EXPECT_EQ(state.winDirection, Diagonal + 1);
}

TEST(ProgramTurn, PlaysTheChosenCellForTheSideToMove) {
  GameState state = NewGame(graphicsEditionRules);
  ASSERT_EQ(HumanTurn(state, {10, 10}), TurnResult::Placed);
  ScriptedRandom random{0.0};
  const ProgramMove move = ProgramTurn(state, random);
  EXPECT_EQ(move.result, TurnResult::Placed);
  EXPECT_EQ(move.cell, (Cell{9, 9}));
  EXPECT_EQ(OwnerOf(state, {9, 9}), Side::Two);
  EXPECT_EQ(state.sideToMove, Side::One);
}

TEST(ProgramTurn, CompletesItsOwnFourAndWins) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceForSide(state, Side::Two, {{6, 2}, {7, 2}, {8, 2}, {9, 2}});
  PlaceForSide(state, Side::One, {{5, 2}});  // blocks one end; side 2 to move
  ASSERT_EQ(state.sideToMove, Side::Two);
  ScriptedRandom random{0.0};
  const ProgramMove move = ProgramTurn(state, random);
  EXPECT_EQ(move.result, TurnResult::Won);
  EXPECT_EQ(move.cell, (Cell{10, 2}));
}

// A drawn pattern: no five anywhere, every segment holds both sides.
Cell FillingOrder(int index, Side side) {
  int seen = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      const Side owner = (column + 2 * row) % 4 < 2 ? Side::One : Side::Two;
      if (owner == side && seen++ == index) return Cell{column, row};
    }
  }
  return Cell{0, 0};
}

TEST(ProgramTurn, FindsTheDrawOnlyWhenItsTurnComes) {
  GameState state = NewGame(graphicsEditionRules);
  int stones[sideSlots] = {};
  while (state.openSegments > 0) {
    const Side side = state.sideToMove;
    ASSERT_EQ(HumanTurn(state, FillingOrder(stones[SideIndex(side)]++, side)), TurnResult::Placed);
  }
  // The stone that closed the last segment was accepted as Placed; one more
  // stone at 0 is allowed and cannot win.
  const Side side = state.sideToMove;
  EXPECT_EQ(HumanTurn(state, FillingOrder(stones[SideIndex(side)]++, side)), TurnResult::Placed);
  EXPECT_EQ(state.openSegments, 0);
  EXPECT_FALSE(state.winFound);

  ScriptedRandom random{0.0};
  const GameState before = state;
  EXPECT_EQ(ProgramTurn(state, random).result, TurnResult::Draw);
  EXPECT_EQ(random.draws, 0);
  EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

TEST(TraceWinningRow, ListsTheForwardEndFirstAndStopsAtTheEdge) {
  GameState state = NewGame(graphicsEditionRules);
  PlaceForSide(state, Side::One, {{15, 7}, {16, 7}, {18, 7}, {19, 7}});
  PlaceForSide(state, Side::One, {{17, 7}});
  ASSERT_TRUE(state.winFound);
  const WinningRow expected{{{19, 7}, {18, 7}, {17, 7}, {16, 7}, {15, 7}}};
  EXPECT_EQ(TraceWinningRow(state, {17, 7}), expected);
}

TEST(TraceWinningRow, NamesTheFiveAtTheForwardEndOfASixRun) {
  GameState state = NewGame(textEditionRules);
  PlaceForSide(state, Side::Two, {{8, 3}, {7, 4}, {6, 5}, {4, 7}, {3, 8}});
  PlaceForSide(state, Side::Two, {{5, 6}});
  ASSERT_EQ(state.winDirection, AntiDiagonal + 1);
  const WinningRow expected{{{3, 8}, {4, 7}, {5, 6}, {6, 5}, {7, 4}}};
  EXPECT_EQ(TraceWinningRow(state, {5, 6}), expected);
}

TEST(TraceWinningRow, FollowsTheRecordedDirectionOfADoubleFive) {
  const struct { EditionRules rules; WinningRow row; } cases[] = {
      {graphicsEditionRules, {{{10, 10}, {10, 9}, {10, 8}, {10, 7}, {10, 6}}}},
      {textEditionRules, {{{10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 6}}}},
  };
  for (const auto& c : cases) {
    GameState state = NewGame(c.rules);
    PlaceForSide(state, Side::One, {{10, 6}, {10, 7}, {10, 8}, {10, 9}, {14, 6}, {13, 7}, {12, 8}, {11, 9}});
    PlaceForSide(state, Side::One, {{10, 10}});
    EXPECT_EQ(TraceWinningRow(state, {10, 10}), c.row);
  }
}

TEST(AggressionFromWins, IsHalfTheHumanWinsUpToFifteen) {
  const struct { int16_t humanWins; int aggression; } cases[] = {
      {0, 0}, {1, 0}, {2, 1}, {3, 1}, {29, 14}, {30, 15}, {31, 15}, {100, 15}, {-2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AggressionFromWins(ResultCounters{c.humanWins, 5}), c.aggression) << c.humanWins;
  }
}
