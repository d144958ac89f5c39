/*
 * Plays whole turns through HumanTurn and ProgramTurn and checks both the reported result and the
 * state left behind. Scripted draws of 0.0 take chance out of the program's moves, so an exact
 * cell can be expected. Refused and drawn turns are compared byte for byte with a copy taken
 * before, which would show a changed table or flag.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/game_flow.h"
#include "engine/scripted_random.h"
#include "engine/test_boards.h"
#include "engine_test_support.h"
#include "win_cases.h"

using namespace gomoku::engine;

TEST(HumanTurn, RefusesAnOccupiedCellAndChangesNothing) {
  GameState state = NewGame(graphicsEditionRules);
  ASSERT_EQ(HumanTurn(state, {10, 10}), TurnResult::Placed);
  const GameState before = state;
  EXPECT_EQ(HumanTurn(state, {10, 10}), TurnResult::Refused);
  EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

TEST(HumanTurn, ReportsTheWinAndTracesItsRowForwardEndFirst) {
  for (const WinCase& win : WinCases()) {
    for (const bool graphics : {true, false}) {
      GameState state = NewGame(graphics ? graphicsEditionRules : textEditionRules);
      PlaceForSide(state, win.side, win.before);
      // Each stone placed passes the turn, so it has to be handed back before the winning one.
      GiveTurnTo(state, win.side);
      EXPECT_EQ(HumanTurn(state, win.last), TurnResult::Won) << win.what;
      EXPECT_EQ(TraceWinningRow(state, win.last), graphics ? win.graphicsRow : win.textRow) << win.what;
    }
  }
}

TEST(ProgramTurn, PlaysTheChosenCellForTheSideToMove) {
  GameState state = NewGame(graphicsEditionRules);
  ASSERT_EQ(HumanTurn(state, {10, 10}), TurnResult::Placed);
  ScriptedRandom random{0.0};
  const ProgramMove move = ProgramTurn(state, random);
  EXPECT_EQ(move.result, TurnResult::Placed);
  // The eight neighbours of 10,10 tie, each sharing four segments with it, and the first of equals
  // wins; column by column that is 9,9.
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

// The cells of the drawn board, one side's in order.
Cell FillingOrder(int index, Side side) {
  int seen = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      // The owner is tested first, so seen grows only on this side's cells: index 0 is its first
      // cell in column order.
      if (DrawnBoardOwner(column, row) == side && seen++ == index) return Cell{column, row};
    }
  }
  return Cell{0, 0};
}

TEST(ProgramTurn, FindsTheDrawOnlyWhenItsTurnComes) {
  GameState state = NewGame(graphicsEditionRules);
  int stones[sideSlots] = {};
  // openSegments counts a segment separately for each side, so at 0 every segment holds stones of
  // both and no five can follow.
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
  // The draw is reported before a move is chosen, so the random source is not advanced.
  EXPECT_EQ(random.draws, 0);
  EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

TEST(AggressionFromWins, IsHalfTheHumanWinsUpToFifteen) {
  // Halves are cut down, so 3 gives 1; 100 would give 50 and is held at 15, and -2 would give -1
  // and is held at 0.
  const struct { int16_t humanWins; int aggression; } cases[] = {
      {0, 0}, {1, 0}, {2, 1}, {3, 1}, {29, 14}, {30, 15}, {31, 15}, {100, 15}, {-2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AggressionFromWins(ResultCounters{c.humanWins, 5}), c.aggression) << c.humanWins;
  }
}
