/*
 * Checks which cell ChooseMove picks, along with the arithmetic of AttackTerm and ScaledRealValue.
 * Each move test starts from a fresh GameState, shapes the position through PlaceStone or by
 * writing board and scores directly, then supplies fixed draws through a ScriptedRandom, so the
 * expected cell is exact. Empty cells are scanned column by column, rows inside, with one draw
 * each, so changing the scan order or the number of draws breaks these expectations.
 */
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "engine/move_choice.h"
#include "engine/scripted_random.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

const EditionRules bothEditions[] = {graphicsEditionRules, textEditionRules};

TEST(ChooseMove, TakesTheCentreOfAnEmptyBoardWhateverTheDraws) {
  const double scripts[][3] = {{0.0, 0.0, 0.0}, {0.999999, 0.999999, 0.999999}, {0.3, 0.9, 0.6}};
  for (const EditionRules& rules : bothEditions) {
    for (const auto& script : scripts) {
      GameState state = NewGame(rules);
      ScriptedRandom random{script[0], script[1], script[2]};
      EXPECT_EQ(ChooseMove(state, random), centreCell);
    }
  }
}

TEST(ChooseMove, AnswersTheCentreStoneOnTheFirstNeighbourInScanOrder) {
  for (const EditionRules& rules : bothEditions) {
    GameState state = NewGame(rules);
    PlaceStone(state, 10, 10);
    // All eight neighbours score 16 for side 1, so with equal draws the tie stays with the first
    // one scanned.
    ScriptedRandom random{0.0};
    EXPECT_EQ(ChooseMove(state, random), (Cell{9, 9}));
  }
}

// (3, 3) scores 100 for the mover, (15, 15) scores 110 for the opponent.
TEST(ChooseMove, AggressionDecidesBetweenAttackAndDefence) {
  const struct { int aggression; Cell expected; } cases[] = {{0, {15, 15}}, {4, {3, 3}}};
  // The lowest and highest draws must agree: at aggression 4 the attack is worth 100 * 20 / 16 =
  // 125 against 110, at 0 it stays 100, and a random term of at most 4 closes neither gap.
  const double scripts[][1] = {{0.0}, {0.999999}};
  for (const auto& c : cases) {
    for (const auto& script : scripts) {
      GameState state = NewGame(graphicsEditionRules, c.aggression);
      PlaceStone(state, 10, 10);  // occupies the centre; side 2 to move
      for (int column = 1; column <= boardSize; ++column) {
        // Clearing side 1 is enough, because the centre stone raised only its own side's scores.
        for (int row = 1; row <= boardSize; ++row) Score(state, column, row, Side::One) = 0;
      }
      Score(state, 3, 3, Side::Two) = 100;
      Score(state, 15, 15, Side::One) = 110;
      ScriptedRandom random{script[0]};
      EXPECT_EQ(ChooseMove(state, random), c.expected) << "aggression " << c.aggression;
    }
  }
}

TEST(AttackTerm, TruncatesTheWeightedScore) {
  // The values follow own * (16 + aggression) / 16 with the fraction dropped: 3 at 4 is 3.75,
  // giving 3.
  const struct { int own, aggression, attack; } cases[] = {
      {3, 4, 3}, {4, 4, 5}, {4, 15, 7}, {1100, 15, 2131}, {10000, 15, 19375}, {7, 0, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AttackTerm(c.own, c.aggression), c.attack) << c.own << " at " << c.aggression;
  }
}

TEST(ScaledRealValue, RoundsHalvesToTheEvenInteger) {
  // 10 + 4 * 0.125 = 10.5 goes down to 10, while 11.5 goes up to 12.
  const struct { int base; double unit; int value; } cases[] = {
      {10, 0.125, 10}, {11, 0.125, 12}, {10, 0.375, 12}, {10, 0.0, 10},
      {10, 0.124, 10}, {10, 0.126, 11}, {10, 0.99, 14}, {0, 0.875, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaledRealValue(c.base, c.unit), c.value) << c.base << " + 4 * " << c.unit;
  }
}

TEST(ChooseMove, TakesTheOnlyEmptyCellWhenTheCentreIsOccupied) {
  GameState state = NewGame(graphicsEditionRules);
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) state.board[column][row] = Side::One;
  }
  state.board[17][2] = Side::None;
  // Writing the board directly bypasses PlaceStone, so the turn is set by hand.
  GiveTurnTo(state, Side::Two);
  ScriptedRandom random{0.0};
  EXPECT_EQ(ChooseMove(state, random), (Cell{17, 2}));
  EXPECT_EQ(random.draws, 1);
}

TEST(ChooseMove, DrawsOncePerEmptyCell) {
  for (const EditionRules& rules : bothEditions) {
    GameState state = NewGame(rules);
    const Cell stones[] = {{10, 10}, {9, 9}, {11, 11}, {1, 1}, {19, 19}, {5, 14}, {6, 14}};
    int placed = 0;
    for (const Cell stone : stones) {
      ScriptedRandom random{0.5, 0.25, 0.75};
      ChooseMove(state, random);
      // The empty board costs all 361 draws too, although the centre is taken whatever they are.
      EXPECT_EQ(random.draws, 361 - placed);
      PlaceStone(state, stone.column, stone.row);
      ++placed;
    }
  }
}

TEST(ChooseMove, ScoresTheSmallIntegerTermAsDrawnBelowFour) {
  // All scores 0 and the centre taken: the first cell drawing the largest k wins.
  GameState state = NewGame(textEditionRules);
  PlaceStone(state, 10, 10);
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) {
      for (const Side side : playingSides) Score(state, column, row, side) = 0;
    }
  }
  std::vector<double> script(360, 0.5);  // k = 2 everywhere ...
  // Columns 1 and 2 use draws 0 to 37, so index 40 falls on column 3, row 3.
  script[40] = 0.80;                     // ... but k = 3 on the 41st empty cell, (3, 3)
  // If fractions counted, 3.96 here would beat 3.2 and (3, 4) would win.
  script[41] = 0.99;                     // a later k = 3 does not displace it
  ScriptedRandom random{script};
  EXPECT_EQ(ChooseMove(state, random), (Cell{3, 3}));
}
