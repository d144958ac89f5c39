// The text edition at a level above 0: the same screens and commands, the
// computer's moves from the search, limited by nodes here so that they are
// the same on any machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/computer_player.h"
#include "record/game_recorder.h"
#include "text_test_support.h"

using namespace gomoku;

namespace {

class AtALevel : public TextEditionTest {
 protected:
  void SetUp() override {
    TextEditionTest::SetUp();
    edition().computer = level::ComputerPlayer(3);
    edition().computer.UseSearch(SearchLimits{0, 400, 0, false}, SearchLimits{0, 200, 0, false}, SearchClock{});
    record::GameTreesInMemory().clear();
    record::StartRecording(&record::KeepGameTreeInMemory, "gomoku-text", edition().computer.Name("gomoku-text"));
  }
  void TearDown() override { record::StopRecording(); }
};

TEST_F(AtALevel, KeysTypedWhileTheComputerThinksAreLostAndTheCursorStandsOnItsAnswer) {
  // The first burst comes in before the answer, the second while it thinks;
  // either, read, would move the cursor or start a new game.
  TypeKeys({enterCode});
  TypeDuringWork({extendedKeyPrefix, leftScanCode});
  TypeDuringWork({'n'});
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(UnreadKeyCodes(), 0u);
  EXPECT_EQ(StonesShown(), 2);
  EXPECT_EQ(SymbolOnCell(centre), 'X');
  EXPECT_EQ(OwnerOf(edition().state, cursor()), Side::Two);
  EXPECT_EQ(edition().state.sideToMove, Side::One);
}

TEST_F(AtALevel, AutoplayShowsEveryStoneAndTheRecordNamesTheLevelOnBothSides) {
  TypeKeys({'A'});
  for (int pass = 0; pass < 6; ++pass) TypeDuringWork({'q'});
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(UnreadKeyCodes(), 0u);
  ASSERT_TRUE(IsGameOver(edition().state));
  int stones = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) stones += OwnerOf(edition().state, Cell{column, row}) != Side::None;
  }
  EXPECT_EQ(StonesShown(), stones);
  const std::string message = ScreenText(1, 23, 10);
  EXPECT_TRUE(message == "I won!    " || message == "Tie game! ") << message;
  const std::vector<std::string>& gameTrees = record::GameTreesInMemory();
  ASSERT_EQ(gameTrees.size(), 1u);
  EXPECT_NE(gameTrees[0].find("PB[gomoku-text level 3]PW[gomoku-text level 3]RE["), std::string::npos)
      << gameTrees[0];
}

}  // namespace
