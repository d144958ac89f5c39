// The graphics edition at a level above 0: the same screens and keys, the
// computer's moves from the search, limited by nodes here so that they are
// the same on any machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphic/front_end_state.h"
#include "graphic/main_loop.h"
#include "level/computer_player.h"
#include "program_harness.h"
#include "record/game_recorder.h"

using namespace gomoku;
using namespace gomoku::engine;
using namespace gomoku::graphic;

namespace {

constexpr int testLevel = 3;

class AtALevel : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEdition();
    PlayAtTheTestLevel();
  }
  static void PlayAtTheTestLevel() {
    computerPlayer = level::ComputerPlayer(testLevel);
    computerPlayer.UseSearch(SearchLimits{0, 400, 0, false}, SearchLimits{0, 200, 0, false}, SearchClock{});
  }
  static void RecordInMemory() {
    record::GameTreesInMemory().clear();
    record::StartRecording(&record::KeepGameTreeInMemory, programName, computerPlayer.Name(programName));
  }
};

TEST_F(AtALevel, KeysTypedAheadWhileTheComputerAnswersAreDroppedWhenTheGameGoesOn) {
  ScriptPlayer({Keys("\r8 6")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(StonesOnBoard(), 2);
  EXPECT_EQ(OwnerOf(gameState, Cell{cursorColumn, cursorRow}), Side::Two);
  EXPECT_EQ(gameState.sideToMove, Side::One);
}

TEST_F(AtALevel, TheHumansWinsMakeTheComputerNoMoreAggressive) {
  // The same position and draws, once after no win and once after thirty.
  std::vector<Cell> answers;
  for (const int16_t wins : {0, 30}) {
    ResetEdition();
    PlayAtTheTestLevel();
    resultCounters.humanWins = wins;
    ScriptPlayer({Keys("\r"), Keys("6"), Keys("\r")});
    ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
    ASSERT_EQ(StonesOnBoard(), 4);
    answers.push_back(Cell{cursorColumn, cursorRow});
  }
  EXPECT_EQ(answers[0], answers[1]);
}

TEST_F(AtALevel, AutoplayEndsAtThePromptWhichAKeyTypedMeanwhileAnswersAndTheRecordNamesTheLevel) {
  const std::vector<std::string>& gameTrees = record::GameTreesInMemory();
  RecordInMemory();
  // "n" typed with A comes in while autoplay plays: it answers the prompt.
  ScriptPlayer({Keys("an")});
  const RunOutcome outcome = RunProgram();
  record::StopRecording();
  EXPECT_EQ(outcome.ending, Ending::ProgramEnded);
  EXPECT_TRUE(IsGameOver(gameState));
  ASSERT_EQ(gameTrees.size(), 1u);
  EXPECT_NE(gameTrees[0].find("PB[gomoku level 3]PW[gomoku level 3]RE["), std::string::npos) << gameTrees[0];
}

TEST_F(AtALevel, APlayersGameNamesTheComputerWithItsLevel) {
  const std::vector<std::string>& gameTrees = record::GameTreesInMemory();
  RecordInMemory();
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  record::StopRecording();
  ASSERT_EQ(gameTrees.size(), 1u);
  EXPECT_NE(gameTrees[0].find("PB[Player]PW[gomoku level 3]\n;B[jj];W["), std::string::npos) << gameTrees[0];
}

}  // namespace
