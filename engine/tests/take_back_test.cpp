// Moves taken back: the tables lifted exactly as if the stones had never
// been placed, the player's stone with the computer's answer to it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/game_flow.h"
#include "engine/move_choice.h"
#include "engine/random_source.h"
#include "engine/table_check.h"
#include "engine/take_back.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

namespace {

// Compares field by field with EXPECT, so one failure names every table or flag that differs
// instead of stopping at the first. The stone count only labels the failure.
void ExpectSameState(const GameState& actual, const GameState& expected, int stones) {
  SCOPED_TRACE(testing::Message() << "after " << stones << " stones");
  EXPECT_EQ(std::memcmp(actual.board, expected.board, sizeof actual.board), 0);
  EXPECT_EQ(std::memcmp(actual.segmentCount, expected.segmentCount, sizeof actual.segmentCount), 0);
  EXPECT_EQ(std::memcmp(actual.cellScore, expected.cellScore, sizeof actual.cellScore), 0);
  EXPECT_EQ(actual.openSegments, expected.openSegments);
  EXPECT_EQ(actual.sideToMove, expected.sideToMove);
  EXPECT_EQ(actual.otherSide, expected.otherSide);
  EXPECT_EQ(actual.winFound, expected.winFound);
  EXPECT_EQ(actual.winDirection, expected.winDirection);
  // Both states were built by placing stones, so they could agree and still share an error; this
  // check goes back to the board itself.
  EXPECT_TRUE(TablesMatchBoard(actual));
}

// The win flags have to be read before PlaceStone, which may set them: the note keeps the earlier
// flags so that a take-back can restore them. The note itself is made from the state after the
// stone.
void PlayNoted(GameState& state, PlayedStones& played, Cell cell, PlacedBy by) {
  const WinFlags before = WinFlagsOf(state);
  PlaceStone(state, cell.column, cell.row);
  NotePlayedStone(played, state, cell, before, by);
}

// A whole game of the classic choice, the player's and the computer's stones
// alternating from the player's first.
std::vector<Cell> PlayedGame(uint64_t seed) {
  GameState state = NewGame(textEditionRules, 4);
  SplitMixRandom random = SeededSplitMix(seed);
  std::vector<Cell> cells;
  while (!IsGameOver(state)) {
    const Cell cell = ChooseMove(state, random);
    PlaceStone(state, cell.column, cell.row);
    cells.push_back(cell);
  }
  return cells;
}

// Builds the expected position by placing only the first stones of the game on a new board, with
// no lifting involved. It starts from the same NewGame arguments as PlayedGame, so any difference
// comes from the take-back.
GameState StatePlayed(const std::vector<Cell>& cells, std::size_t stones) {
  GameState state = NewGame(textEditionRules, 4);
  for (std::size_t i = 0; i < stones; ++i) PlaceStone(state, cells[i].column, cells[i].row);
  return state;
}

}  // namespace

TEST(TakeBack, LiftsEveryMoveExactlyAndReplaysToTheSameTables) {
  for (const uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const std::vector<Cell> game = PlayedGame(seed);
    // No win can come sooner than the ninth stone: five of the first side and four of the other.
    ASSERT_GE(game.size(), 9u);
    GameState state = NewGame(textEditionRules, 4);
    PlayedStones played{};
    for (std::size_t i = 0; i < game.size(); ++i) {
      PlayNoted(state, played, game[i], i % 2 == 0 ? PlacedBy::Player : PlacedBy::Computer);
    }
    const GameState finished = state;
    // A finished game first: the win, or the last stone of a draw.
    while (played.count > 0) {
      // TakeBackMove lowers the count, so the old one is kept to work out what should have been
      // lifted.
      const int before = played.count;
      const TakenBack taken = TakeBackMove(state, played);
      // The player's stone alone only when it ended the game unanswered.
      const int expected = before % 2 == 1 ? 1 : 2;
      // Being an ASSERT, this also leaves the test when nothing was lifted, where the loop would
      // otherwise never end.
      ASSERT_EQ(taken.count, expected) << "from " << before << " stones";
      EXPECT_EQ(taken.stones[0].cell, game[before - 1]);
      ExpectSameState(state, StatePlayed(game, played.count), played.count);
      EXPECT_EQ(state.sideToMove, Side::One);
    }
    // Replays into the same state and record that were just emptied, so anything a take-back left
    // behind would show against the finished game.
    for (std::size_t i = 0; i < game.size(); ++i) {
      PlayNoted(state, played, game[i], i % 2 == 0 ? PlacedBy::Player : PlacedBy::Computer);
    }
    ExpectSameState(state, finished, played.count);
  }
}

TEST(TakeBack, AWonGameReopensBeforeThePlayersLastStone) {
  const struct {
    const char* what;
    PlacedBy lastBy;
    int lifted;
  } cases[] = {
      {"the player's five", PlacedBy::Player, 1},
      {"the computer's five answering the player", PlacedBy::Computer, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = NewGame(graphicsEditionRules);
    PlayedStones played{};
    // The winner places first and also last, so the side that starts is the one named by lastBy.
    const PlacedBy first = c.lastBy == PlacedBy::Player ? PlacedBy::Player : PlacedBy::Computer;
    const PlacedBy second = first == PlacedBy::Player ? PlacedBy::Computer : PlacedBy::Player;
    // The winner's stones on row 10, the loser's on row 12.
    for (int16_t column = 3; column <= 7; ++column) {
      PlayNoted(state, played, Cell{column, 10}, first);
      // The loser gets no stone in column 7, which leaves the five as the ninth and last stone of
      // the game.
      if (column < 7) PlayNoted(state, played, Cell{column, 12}, second);
    }
    ASSERT_TRUE(state.winFound);
    const TakenBack taken = TakeBackMove(state, played);
    ASSERT_EQ(taken.count, c.lifted);
    EXPECT_EQ(taken.stones[0].cell, (Cell{7, 10}));
    EXPECT_FALSE(state.winFound);
    EXPECT_EQ(state.winDirection, 0);
    EXPECT_TRUE(TablesMatchBoard(state));
    // Lifted stones are listed latest first, so the final entry is the earliest one, and that must
    // be the player's in both cases.
    EXPECT_EQ(taken.stones[taken.count - 1].by, PlacedBy::Player);
    // One lifted stone leaves eight and Side One to move; two leave seven and Side Two to move.
    // Either way it is the player's turn again.
    EXPECT_EQ(state.sideToMove, first == PlacedBy::Player ? Side::One : Side::Two) << "the player to move";
  }
}

TEST(TakeBack, ALoneComputerStoneGoesAloneAndAnEmptyGameHasNothingToLift) {
  GameState state = NewGame(textEditionRules, 4);
  PlayedStones played{};
  EXPECT_EQ(TakeBackMove(state, played).count, 0);
  // The computer's first stone, then a stone it placed for the player's side.
  PlayNoted(state, played, centreCell, PlacedBy::Computer);
  PlayNoted(state, played, Cell{4, 4}, PlacedBy::Player);
  PlayNoted(state, played, Cell{5, 5}, PlacedBy::Computer);
  PlayNoted(state, played, Cell{6, 6}, PlacedBy::Computer);
  // Who placed a stone decides, not its side. (6, 6) follows another computer stone and goes
  // alone, (5, 5) goes with the player's (4, 4), the centre stone goes alone, and then nothing is
  // left.
  const int lifted[] = {1, 2, 1, 0};
  for (const int expected : lifted) EXPECT_EQ(TakeBackMove(state, played).count, expected);
  ExpectSameState(state, NewGame(textEditionRules, 4), 0);
}
