// Many games of both editions, with the incremental tables compared after
// every stone against their recomputation from the board.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/autoplay.h"
#include "engine/game_flow.h"
#include "engine/table_check.h"
#include "engine/test_boards.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

namespace {

struct Snapshot {
  uint8_t counts[directionCount][boardSize + 1][boardSize + 1];
};

Snapshot CountsOf(const GameState& state, Side side) {
  Snapshot snapshot{};
  for (int d = 0; d < directionCount; ++d) {
    for (int c = 0; c <= boardSize; ++c) {
      for (int r = 0; r <= boardSize; ++r) snapshot.counts[d][c][r] = state.segmentCount[d][c][r][SideIndex(side)];
    }
  }
  return snapshot;
}

// Checks what must hold around any stone: the tables agree with the board,
// the side that did not move keeps its counts, and open segments never grow.
template <class PlaceFn>
void PlaceChecked(GameState& state, PlaceFn place) {
  const Side waiting = Opponent(state.sideToMove);
  const Snapshot otherBefore = CountsOf(state, waiting);
  const int16_t openBefore = state.openSegments;
  place();
  const Snapshot otherAfter = CountsOf(state, waiting);
  ASSERT_TRUE(TablesMatchBoard(state));
  ASSERT_EQ(std::memcmp(&otherBefore, &otherAfter, sizeof otherBefore), 0);
  ASSERT_LE(state.openSegments, openBefore);
  ASSERT_GE(state.openSegments, 0);
}

// The winner's five: on the board, all the winner's, one step apart, the stone among them.
void ExpectTracedFive(const GameState& state, Cell stone) {
  const WinningRow row = TraceWinningRow(state, stone);
  const Step step = directionStep[state.winDirection - 1];
  bool stoneListed = false;
  for (int k = 0; k < segmentLength; ++k) {
    ASSERT_TRUE(IsOnBoard(row[k]));
    EXPECT_EQ(OwnerOf(state, row[k]), OwnerOf(state, stone));
    EXPECT_EQ(row[k].column, row[0].column - k * step.column);
    EXPECT_EQ(row[k].row, row[0].row - k * step.row);
    stoneListed = stoneListed || row[k] == stone;
  }
  EXPECT_TRUE(stoneListed);
}

template <class Random>
void PlayMixedGames(const EditionRules& rules, Random random, int games) {
  GameState state = CreateGameState(rules);
  SplitMixRandom humanChoice = SeededSplitMix(7);
  for (int game = 0; game < games; ++game) {
    StartGame(state, NextBelow(humanChoice, 16));
    Cell last{};
    while (!IsGameOver(state)) {
      const Side mover = state.sideToMove;
      if (NextBelow(humanChoice, 2) == 0) {
        std::vector<Cell> empty;
        for (int16_t c = 1; c <= boardSize; ++c) {
          for (int16_t r = 1; r <= boardSize; ++r) {
            if (state.board[c][r] == Side::None) empty.push_back(Cell{c, r});
          }
        }
        last = empty[NextBelow(humanChoice, static_cast<int>(empty.size()))];
        PlaceChecked(state, [&] { ASSERT_NE(HumanTurn(state, last), TurnResult::Refused); });
      } else {
        PlaceChecked(state, [&] {
          const ProgramMove move = ProgramTurn(state, random);
          ASSERT_NE(move.result, TurnResult::Draw);
          last = move.cell;
        });
      }
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_EQ(OwnerOf(state, last), mover);
    }
    if (state.winFound) ExpectTracedFive(state, last);
  }
}

}  // namespace

TEST(RandomGames, GraphicsEditionTablesStayInStepWithTheBoard) {
  PlayMixedGames(graphicsEditionRules, SeededLcg24(1234.56), 150);
}

TEST(RandomGames, TextEditionTablesStayInStepWithTheBoard) {
  PlayMixedGames(textEditionRules, SeededSplitMix(99), 150);
}

// A pattern with no five in which every segment holds both sides: side 1 on
// the cells with (column + 2 row) mod 4 below 2 (181 cells), side 2 on the rest.
TEST(RandomGames, AFilledDrawnBoardKeepsTheTablesAndNeverWins) {
  SplitMixRandom order = SeededSplitMix(5);
  for (const EditionRules& rules : {graphicsEditionRules, textEditionRules}) {
    for (int game = 0; game < 4; ++game) {
      std::vector<Cell> cellsOf[sideSlots];
      for (int16_t c = 1; c <= boardSize; ++c) {
        for (int16_t r = 1; r <= boardSize; ++r) {
          cellsOf[SideIndex(DrawnBoardOwner(c, r))].push_back({c, r});
        }
      }
      for (const Side side : playingSides) {
        std::vector<Cell>& cells = cellsOf[SideIndex(side)];
        for (std::size_t i = cells.size(); i > 1; --i) {
          std::swap(cells[i - 1], cells[NextBelow(order, static_cast<int>(i))]);
        }
      }
      GameState state = NewGame(rules, game);
      int stonesAtZero = 0;
      for (;;) {
        std::vector<Cell>& cells = cellsOf[SideIndex(state.sideToMove)];
        if (cells.empty()) break;
        const Cell cell = cells.back();
        cells.pop_back();
        if (state.openSegments == 0) ++stonesAtZero;
        PlaceChecked(state, [&] { ASSERT_EQ(HumanTurn(state, cell), TurnResult::Placed); });
        if (::testing::Test::HasFatalFailure()) return;
      }
      EXPECT_EQ(state.openSegments, 0);
      EXPECT_GT(stonesAtZero, 0);
      EXPECT_TRUE(IsGameOver(state));
      EXPECT_FALSE(state.winFound);
    }
  }
}

// The fixed-seed games that `engine_bench --signature` prints. The value
// changes only when play changes: update it on purpose, never to make a test
// pass. It is the editions' board's value; the other sizes play other games.
#if GOMOKU_BOARD_SIZE == 19
TEST(AutoplaySignature, StaysTheSameUnlessPlayChanges) {
  EXPECT_EQ(AutoplaySignature(200), 0x288b2649c3859e4eull);
}
#endif
