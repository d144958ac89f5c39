// What the text edition hands to its game record: each game when it ends,
// with its result, and one left unfinished when the next begins or the
// program ends.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "record/game_recorder.h"
#include "text_test_support.h"

using namespace gomoku::record;

namespace {

std::vector<std::string>& gameTrees = GameTreesInMemory();

int Count(const std::string& text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Rings only where a cross would make five: the board's filling of the
// main loop's tests, with no segment left open to anyone.
Side SparseRings(Cell cell) { return (cell.column + 2 * cell.row) % 5 == 4 ? Side::Two : Side::One; }

class RecordingTest : public TextEditionTest {
 protected:
  void SetUp() override {
    TextEditionTest::SetUp();
    gameTrees.clear();
    StartRecording(&KeepGameTreeInMemory, "gomoku-text", "gomoku-text");
  }
  void TearDown() override { StopRecording(); }
};

TEST_F(RecordingTest, EachGameGoesOutAtItsEndAndAnUnfinishedOneWhenTheProgramEnds) {
  TypeKeys({'A'});
  EXPECT_FALSE(RunProgram());
  ASSERT_TRUE(IsGameOver(edition().state));
  ASSERT_EQ(gameTrees.size(), 1u) << "the autoplay game is out as soon as it ends";
  const std::string& autoplay = gameTrees[0];
  EXPECT_NE(autoplay.find("PB[gomoku-text]PW[gomoku-text]"), std::string::npos) << autoplay;
  const char* result = edition().state.winFound ? (edition().state.sideToMove == Side::One ? "RE[B+]" : "RE[W+]")
                                                : "RE[0]";
  EXPECT_NE(autoplay.find(result), std::string::npos) << autoplay;
  EXPECT_EQ(autoplay.find(";B["), autoplay.find(";B[jj]"));
  EXPECT_EQ(Count(autoplay, ";B[") + Count(autoplay, ";W["), StonesShown());

  // A new game: J10, the answer on I9, and Enter on I9, which is taken.
  // Keys waiting when the program moves are dropped, so each goes in alone.
  TypeKeys({'n', enterCode});
  EXPECT_FALSE(RunCommands());
  TypeKeys({extendedKeyPrefix, rightScanCode, extendedKeyPrefix, leftScanCode, enterCode});
  EXPECT_FALSE(RunCommands());
  TypeKeys({'q'});
  EXPECT_TRUE(RunCommands());
  EXPECT_EQ(gameTrees.size(), 1u);
  StopRecording();
  ASSERT_EQ(gameTrees.size(), 2u);
  const std::string& unfinished = gameTrees[1];
  // The program placed the last cross: PB says so.
  EXPECT_NE(unfinished.find("PB[Player, then gomoku-text]PW[gomoku-text]\n;B[jj];W[ik];C["), std::string::npos)
      << unfinished;
  EXPECT_NE(unfinished.find("player's side, B, and from here on the player plays W.];B["), std::string::npos)
      << unfinished;
  EXPECT_EQ(unfinished.find("RE["), std::string::npos) << unfinished;
}

TEST_F(RecordingTest, AutoplayInTheMiddleOfAGameIsCommentedAndItsStonesAndWinAreThePrograms) {
  // Enter on J10 and the answer, then autoplay to the end.
  TypeKeys({enterCode});
  EXPECT_FALSE(RunProgram());
  TypeKeys({'A'});
  EXPECT_FALSE(RunCommands());
  ASSERT_EQ(gameTrees.size(), 1u);
  const std::string& game = gameTrees[0];
  // With every draw 0 the crosses make the five, and the screen says the program won.
  ASSERT_NE(game.find("RE[B+]"), std::string::npos) << game;
  EXPECT_NE(ScreenLine(23).find(programWonMessage), std::string::npos) << ScreenLine(23);
  EXPECT_NE(game.find("PB[Player, then gomoku-text]PW[gomoku-text]RE[B+]\n;B[jj];W["), std::string::npos) << game;
  const std::size_t autoplay =
      game.find(";C[The player handed the game to autoplay: from here on the program plays both sides.];B[");
  EXPECT_EQ(autoplay, game.find(";", game.find(";W[") + 1)) << "the comment follows the answer: " << game;
  EXPECT_NE(game.find("C[Five in a row, the last stone placed by gomoku-text for B.])\n"), std::string::npos)
      << game;
}

TEST_F(RecordingTest, AProgramStoneThatEndsTheGameSilentlyIsRecordedAsADraw) {
  ShowFirstScreen();
  const Cell human{19, 19};
  const Cell program{2, 1};
  FillBoard(SparseRings, {human, program}, Side::One);
  edition().cursorColumn = human.column;
  edition().cursorRow = human.row;
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  ASSERT_EQ(gameTrees.size(), 1u);
  EXPECT_NE(gameTrees[0].find("RE[0]\n;B[sa];W[bs])"), std::string::npos) << gameTrees[0];
}

TEST_F(RecordingTest, AGameWithoutAStoneIsNoGame) {
  TypeKeys({'n', 'n', 'q'});
  EXPECT_TRUE(RunProgram());
  StopRecording();
  EXPECT_TRUE(gameTrees.empty());
}

}  // namespace
