// The search's position: stones placed and lifted again leave every table,
// the engine's and the search's own, exactly as a rebuild from the board.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/random_source.h"
#include "engine/table_check.h"
#include "engine_test_support.h"
#include "search_board.h"

using namespace gomoku::engine;

namespace {

// Random cells near the middle, so that games crowd and threats appear.
int NearbyEmptyCell(const SearchBoard& board, SplitMixRandom& random) {
  for (;;) {
    const int column = centreColumn + NextBelow(random, 9) - 4;
    const int row = centreRow + NextBelow(random, 9) - 4;
    const int index = CellIndex(column, row);
    if (board.IsEmpty(index)) return index;
  }
}

}  // namespace

TEST(LiftStone, PutsEveryTableBackAsItWasBeforeTheStone) {
  SplitMixRandom random{7};
  for (int game = 0; game < 20; ++game) {
    GameState state = NewGame(game % 2 == 0 ? graphicsEditionRules : textEditionRules);
    for (int stone = 0; stone < 60; ++stone) {
      int column, row;
      do {
        column = 1 + NextBelow(random, boardSize);
        row = 1 + NextBelow(random, boardSize);
      } while (state.board[column][row] != Side::None);
      const GameState before = state;
      PlaceStone(state, column, row);
      const GameState placed = state;
      LiftStone(state, column, row, WinFlagsOf(before));
      ASSERT_EQ(std::memcmp(&state, &before, sizeof state), 0) << "game " << game << " stone " << stone;
      state = placed;
      // Past a five play goes on only where an overline wins nothing; the
      // turn is handed on by hand there.
      GiveTurnTo(state, Opponent(OwnerOf(state, Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)})));
      ASSERT_TRUE(TablesMatchBoard(state));
    }
  }
}

TEST(SearchBoard, AfterEveryMakeAndUnmakeEqualsItsRebuildFromTheBoard) {
  for (const bool exactFive : {false, true}) {
    SplitMixRandom random{exactFive ? 11u : 5u};
    auto board = std::make_unique<SearchBoard>();
    for (int game = 0; game < 6; ++game) {
      board->Load(NewGame(textEditionRules), exactFive);
      int depth = 0;
      for (int step = 0; step < 120; ++step) {
        // Down two thirds of the time, back up the rest: long lines with
        // many unmakes, through positions full of fours and fives.
        if (depth > 0 && (NextBelow(random, 3) == 0 || depth > 70)) {
          board->Unmake();
          --depth;
        } else {
          board->Make(NearbyEmptyCell(*board, random));
          ++depth;
        }
        ASSERT_TRUE(board->TablesMatchBoard()) << "exact " << exactFive << " game " << game << " step " << step;
      }
    }
  }
}

TEST(SearchBoard, NamesTheFirstCellWhereAStoneLeavesTwoFivesAsPlacingEachStoneShows) {
  // Random lines of play crowded enough for open fours and double fours;
  // under either rule the cell named for the side to move is the first
  // that, placed, leaves two fives on the board.
  for (const bool exactFive : {false, true}) {
    SplitMixRandom random{exactFive ? 23u : 29u};
    auto board = std::make_unique<SearchBoard>();
    int seen = 0;
    for (int game = 0; game < 20; ++game) {
      board->Load(NewGame(textEditionRules), exactFive);
      for (int stone = 0; stone < 50; ++stone) {
        const int s = SearchSide(board->ToMove());
        int expected = -1;
        for (int index = 0; index < cellCount && expected < 0; ++index) {
          if (!board->DoubleFours(s).Has(index)) continue;
          ++seen;
          board->Make(index);
          if (board->Fives(s).Count() >= 2) expected = index;
          board->Unmake();
        }
        ASSERT_EQ(board->TwoFivesCell(s), expected) << "exact " << exactFive << " game " << game << " stone " << stone;
        if (!board->Fives(0).Empty() || !board->Fives(1).Empty()) break;
        board->Make(NearbyEmptyCell(*board, random));
      }
    }
    EXPECT_GT(seen, 20) << "too few double fours to tell, exact " << exactFive;
  }
}

TEST(SearchBoard, AStoneFiveAwayTurnsAFiveIntoAnOverlineOnlyUnderExactFive) {
  // Side One's four on row 7, columns 3 to 6: column 7 makes five, until a
  // stone on column 2 would make it six.
  const int row = 7;
  const int five = CellIndex(7, row);
  for (const bool exactFive : {false, true}) {
    GameState game = NewGame(textEditionRules);
    PlaceForSide(game, Side::One, {{3, row}, {4, row}, {5, row}, {6, row}});
    GiveTurnTo(game, Side::One);
    auto board = std::make_unique<SearchBoard>();
    board->Load(game, exactFive);
    ASSERT_TRUE(board->Fives(0).Has(five));
    board->Make(CellIndex(2, row));
    EXPECT_EQ(board->Fives(0).Has(five), !exactFive) << "exact " << exactFive;
    EXPECT_TRUE(board->TablesMatchBoard());
    board->Unmake();
    EXPECT_TRUE(board->Fives(0).Has(five)) << "exact " << exactFive;
    EXPECT_TRUE(board->TablesMatchBoard());
  }
}

TEST(SearchBoard, EvaluatesTheSamePositionWithTheColoursSwappedTheSame) {
  // The weights know the side to move and the side that waits, not the
  // colours: the same stones with the colours and the turn swapped score
  // the same, along a line of play and back.
  SplitMixRandom random{17};
  auto board = std::make_unique<SearchBoard>();
  auto swapped = std::make_unique<SearchBoard>();
  for (int game = 0; game < 4; ++game) {
    GameState state = NewGame(textEditionRules);
    board->Load(state, false);
    for (int stone = 0; stone < 40; ++stone) {
      const int index = NearbyEmptyCell(*board, random);
      const Cell cell = CellAt(index);
      board->Make(index);
      PlaceStone(state, cell.column, cell.row);
      if (state.winFound) break;
      GameState mirror = state;
      for (int column = 1; column <= boardSize; ++column) {
        for (int row = 1; row <= boardSize; ++row) {
          if (IsPlayingSide(mirror.board[column][row])) mirror.board[column][row] = Opponent(mirror.board[column][row]);
        }
      }
      mirror.sideToMove = Opponent(state.sideToMove);
      swapped->Load(mirror, false);
      ASSERT_EQ(board->Evaluation(), swapped->Evaluation()) << "game " << game << " stone " << stone;
    }
  }
}
