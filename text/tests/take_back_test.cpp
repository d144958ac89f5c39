// Backspace takes a move back, ? moves the cursor to a hint, and the
// computer may place the first stone; each acts only where the key would
// otherwise mean nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table_check.h"
#include "level/computer_player.h"
#include "record/game_recorder.h"
#include "text_test_support.h"

using namespace gomoku;

namespace {

// Every row of the screen, followed by the colour of each cell that is not
// blank (a blank looks the same in any colour).
std::vector<std::string> WholeScreen() {
  std::vector<std::string> screen;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = ScreenText(1, row, 80);
    std::string line = text + "|";
    for (int column = 1; column <= 80; ++column) {
      // Columns count from 1 and the string from 0, hence column - 1. The colour is added to 'a',
      // so colour 0 reads as "a" and 7 as "h", and a failed comparison prints as readable text.
      // The cursor is not part of a line, so two screens can be equal with the cursor on different
      // cells.
      line += text[column - 1] == ' ' ? ' ' : static_cast<char>('a' + ColourAt(column, row));
    }
    screen.push_back(line);
  }
  return screen;
}

// An extended key comes in as two codes, the prefix and then the scan code, so the pair has to be
// typed together and in this order.
const std::vector<int> rightKey{extendedKeyPrefix, rightScanCode};

// Takes codes by value, so appending to it leaves the caller's vector as it was.
std::vector<int> Then(std::vector<int> codes, const std::vector<int>& more) {
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

// Plays two rounds and keeps the screen before each. The first key must bring back the screen with
// two stones, the second the empty one. Comparing whole screens also catches a stone or last-move
// text left behind.
TEST_F(TextEditionTest, TakeBackLiftsTheStoneWithItsAnswerAndDrawsThePositionAsItStood) {
  ShowFirstScreen();
  const std::vector<std::string> empty = WholeScreen();
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  const std::vector<std::string> afterOne = WholeScreen();
  TypeKeys(rightKey);
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  ASSERT_EQ(StonesShown(), 4);
  const Cell cursorBefore = cursor();

  for (const int backspace : {backspaceCode, deleteCharacterCode}) {
    TypeKeys({backspace});
    EXPECT_FALSE(RunCommands());
    EXPECT_EQ(cursor(), cursorBefore) << "the cursor stays";
    EXPECT_EQ(WholeScreen(), backspace == backspaceCode ? afterOne : empty);
  }
  // The latest stone is named first: the answer on I9, then the player's J10.
  EXPECT_EQ(Announcements().back(), "Taken back: Ring I9, Cross J10.");
  // The screen could be right while the engine's state is not, so the count of open segments, the
  // turn and the tables are checked as well.
  EXPECT_EQ(edition().state.openSegments, openSegmentsAtStart);
  EXPECT_EQ(edition().state.sideToMove, Side::One);
  EXPECT_TRUE(TablesMatchBoard(edition().state));

  // Nothing left to take back: the key is ignored with what was typed after it.
  TypeKeys(Then({backspaceCode}, rightKey));
  EXPECT_FALSE(RunCommands());
  // Had Right been read, the cursor would have left this cell.
  EXPECT_EQ(cursor(), cursorBefore);
}

TEST_F(TextEditionTest, TakeBackAfterTheEndReopensTheGameBeforeItsLastStone) {
  TypeKeys({'A'});
  EXPECT_FALSE(RunProgram());
  ASSERT_TRUE(IsGameOver(edition().state));
  const int stones = StonesShown();
  TypeKeys({backspaceCode});
  EXPECT_FALSE(RunCommands());
  EXPECT_FALSE(IsGameOver(edition().state));
  // Only the last stone goes here, whereas in the running game above a stone goes together with
  // its answer.
  EXPECT_EQ(StonesShown(), stones - 1);
  EXPECT_EQ(ScreenLine(23), "") << "the result is gone with the stone";
  EXPECT_TRUE(TablesMatchBoard(edition().state));
  // The game goes on: Enter places the player's stone and the computer answers.
  const Cell free = [&] {
    // The lifted stone has left at least one cell empty, so the scan finds one. The return of
    // centre after it only gives the lambda a value on every path.
    for (int16_t column = 1; column <= boardSize; ++column) {
      for (int16_t row = 1; row <= boardSize; ++row) {
        if (OwnerOf(edition().state, Cell{column, row}) == Side::None) return Cell{column, row};
      }
    }
    return centre;
  }();
  // Enter acts on the cell under the cursor and places no player's stone on a taken one, so the
  // cursor is set on the free cell first.
  edition().cursorColumn = free.column;
  edition().cursorRow = free.row;
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  EXPECT_NE(OwnerOf(edition().state, free), Side::None);
}

TEST_F(TextEditionTest, HintMovesTheCursorToTheComputersChoiceForThePlayerAndChangesNothingElse) {
  TypeKeys({enterCode});
  EXPECT_FALSE(RunProgram());
  const std::vector<std::string> before = WholeScreen();
  // Choosing may use up draws, so the expected move is worked out on a copy; random then still
  // shows whether the hint itself drew.
  ScriptedRandom copy = random;
  const Cell expected = ChooseMove(edition().state, copy);
  const long draws = random.draws;
  // Right moves one column on and wraps at the edge: column 10 gives 11, and boardSize gives 1.
  const Cell moved{static_cast<int16_t>(expected.column % boardSize + 1), expected.row};
  // The second hint starts from the cell the first one left the cursor on, and must still reach
  // the same cell, since the choice depends on the position and not on the cursor.
  for (const std::vector<int>& hint : {std::vector<int>{'?'}, std::vector<int>{extendedKeyPrefix, f2ScanCode}}) {
    TypeKeys(Then(hint, rightKey));
    EXPECT_FALSE(RunCommands());
    EXPECT_EQ(cursor(), moved) << "the hint, then Right typed after it";
  }
  EXPECT_EQ(random.draws, draws) << "the computer's draws are its own";
  EXPECT_EQ(StonesShown(), 2);
  EXPECT_EQ(edition().state.sideToMove, Side::One);
  EXPECT_EQ(Announcements().back(), WordsForHint(expected).View());
  // Only the cursor moved.
  std::vector<std::string> after = WholeScreen();
  EXPECT_EQ(after, before);
}

TEST_F(TextEditionTest, HintAfterTheEndIsIgnoredWithWhatWasTypedAfterIt) {
  TypeKeys({'A'});
  TypeKeys(Then({'?'}, rightKey));
  EXPECT_FALSE(RunProgram());
  EXPECT_TRUE(IsGameOver(edition().state)) << "no new game";
  EXPECT_NE(StonesShown(), 0);
}

TEST_F(TextEditionTest, TheComputerFirstPlacesTheFirstStoneOfEveryGame) {
  edition().computerFirst = true;
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(SymbolOnCell(centre), 'X');
  EXPECT_EQ(cursor(), centre);
  EXPECT_EQ(ScreenText(49, 9, 6), "X J10 ");
  TypeKeys(rightKey);
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(SymbolOnCell(Cell{11, 10}), '0') << "the player plays the rings";
  // The opening cross, the player's ring and the computer's answer.
  EXPECT_EQ(StonesShown(), 3);
  TypeKeys({'n'});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(StonesShown(), 1);
  EXPECT_EQ(SymbolOnCell(centre), 'X');
  EXPECT_EQ(edition().state.sideToMove, Side::Two);
}

class HintAtALevel : public TextEditionTest {
 protected:
  // A new player at level 3, its search limited by nodes alone.
  static level::ComputerPlayer LevelThree() {
    level::ComputerPlayer player(3);
    // A limit by time would let the choice vary with the machine's speed, and the reference player
    // could then differ from the edition's.
    player.UseSearch(SearchLimits{0, 400, 0, false}, SearchLimits{0, 200, 0, false}, SearchClock{});
    return player;
  }
};

TEST_F(HintAtALevel, IsTheLevelsOwnChoiceForThePlayer) {
  edition().computer = LevelThree();
  TypeKeys({enterCode});
  TypeKeys(rightKey);
  TypeKeys({enterCode});
  EXPECT_FALSE(RunProgram());
  // The reference must start from what the hint will see: the same position, the same draws and a
  // fresh search table. The copy is therefore taken after the two rounds, which may have used
  // draws.
  ScriptedRandom copy = random;
  level::ComputerPlayer reference = LevelThree();
  const Cell expected = reference.ChooseMove(edition().state, copy, level::Pace::Answer);
  edition().computer = LevelThree();  // the search's table as the reference found it
  TypeKeys({'?'});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(cursor(), expected);
  EXPECT_EQ(StonesShown(), 4);
}

}  // namespace
