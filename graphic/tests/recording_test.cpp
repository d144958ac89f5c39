// What the graphics edition hands to its game record: a game when its
// message is shown, with its result, and one left unfinished when the next
// begins or the program ends.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "graphic/front_end_state.h"
#include "program_harness.h"
#include "record/game_recorder.h"

using namespace gomoku::engine;
using namespace gomoku::graphic;
using namespace gomoku::record;

namespace {

std::vector<std::string>& gameTrees = GameTreesInMemory();

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEdition();
    gameTrees.clear();
    StartRecording(&KeepGameTreeInMemory, "gomoku", "gomoku");
  }
  void TearDown() override { StopRecording(); }
};

TEST_F(Recording, AnAutoplayGameGoesOutWithItsResultAndTheUnfinishedNextOneAtTheQuit) {
  // Autoplay to the prompt, a new game, Enter on J10 and the answer, quit.
  ScriptPlayer({Keys("a"), Keys("y"), Keys("\r"), Keys("q")});
  const RunOutcome outcome = RunProgram();
  EXPECT_EQ(outcome.ending, Ending::ProgramEnded);
  ASSERT_EQ(gameTrees.size(), 1u) << "the unfinished game goes out when recording stops";
  EXPECT_TRUE(std::regex_search(gameTrees[0], std::regex(R"(AP\[gomoku:[0-9]+\.[0-9]+\.[0-9]+\])"))) << gameTrees[0];
  EXPECT_NE(gameTrees[0].find("PB[gomoku]PW[gomoku]RE["), std::string::npos) << gameTrees[0];
  EXPECT_NE(gameTrees[0].find("\n;B[jj];W["), std::string::npos) << gameTrees[0];
  StopRecording();
  ASSERT_EQ(gameTrees.size(), 2u);
  EXPECT_NE(gameTrees[1].find("PB[Player]PW[gomoku]\n;B[jj];W["), std::string::npos) << gameTrees[1];
  EXPECT_EQ(gameTrees[1].find("RE["), std::string::npos) << gameTrees[1];
  EXPECT_EQ(gameTrees[1].find(";B[", gameTrees[1].find(";W[")), std::string::npos) << "two stones only";
}

TEST_F(Recording, AutoplayInTheMiddleOfAGameIsCommentedAndItsStonesAndWinAreThePrograms) {
  // At this time of day the draws end the game with the crosses' five,
  // which the screen calls "I won!".
  StopRecording();
  ResetEdition(12 * 3600.0 + 7 * 60.0 + 9.59);
  StartRecording(&KeepGameTreeInMemory, "gomoku", "gomoku");
  // Enter on J10 and the answer, then autoplay to the prompt, which n ends.
  ScriptPlayer({Keys("\r"), Keys("a"), Keys("n")});
  EXPECT_EQ(RunProgram().ending, Ending::ProgramEnded);
  ASSERT_EQ(gameTrees.size(), 1u);
  const std::string& game = gameTrees[0];
  ASSERT_NE(game.find("RE[B+]"), std::string::npos) << game;
  EXPECT_EQ(resultCounters.programWins, 1);
  EXPECT_EQ(resultCounters.humanWins, 0);
  EXPECT_NE(game.find("PB[Player, then gomoku]PW[gomoku]RE[B+]\n;B[jj];W["), std::string::npos) << game;
  const std::size_t autoplay = game.find(";C[The player handed the game to autoplay: from here on the program plays both sides.];B[");
  EXPECT_EQ(autoplay, game.find(";", game.find(";W[") + 1)) << "the comment follows the answer: " << game;
  EXPECT_NE(game.find("C[Five in a row, the last stone placed by gomoku for B.])\n"), std::string::npos) << game;
}

TEST_F(Recording, TheHumansWinningStoneGoesOutAsAWinOfSideOne) {
  SetUpSixInARowChance();
  RecordNewGame();
  cursorColumn = 6;
  cursorRow = 10;
  ScriptPlayer({Keys("\r")});
  EXPECT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_EQ(gameTrees.size(), 1u);
  EXPECT_NE(gameTrees[0].find("RE[B+]\n;B[fj])"), std::string::npos) << gameTrees[0];
}

}  // namespace
