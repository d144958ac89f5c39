// Backspace takes a move back, ? moves the cursor to a hint, and the
// computer may place the first stone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/move_choice.h"
#include "engine/stone_words.h"
#include "engine/table_check.h"
#include "graphic/front_end_state.h"
#include "program_harness.h"

using namespace gomoku::graphic;

namespace {

// The braces build the string from two characters, a zero byte and the scan code; a plain quoted
// literal would end at the zero byte.
const std::string right{'\0', 77};

Cell Cursor() { return Cell{cursorColumn, cursorRow}; }

// The first run supplies the reference picture and cursor. ResetEdition seeds the draws from the
// same default time, so the second run gets the same first answer and can be compared with it.
TEST(TakeBack, LiftsTheStoneWithItsAnswerAndDrawsTheBoardAsItStood) {
  ResetEdition();
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  const std::vector<uint8_t> afterOne = Picture();
  const Cell firstAnswer = Cursor();

  ResetEdition();
  Cell secondAnswer{};
  ScriptPlayer({Keys("\r"), Keys(right), Keys("\r"), PlayerAction{[&] {
                  // Runs inside RunProgram once the computer has answered again, while the cursor
                  // still stands on that answer.
                  secondAnswer = Cursor();
                  Keys("\b").act();
                }},
                // Then the cursor back where the picture had it, and a key
                // that does nothing, so that the bar blinks there.
                PlayerAction{[&] {
                  EXPECT_EQ(Cursor(), secondAnswer) << "the cursor stays";
                  cursorColumn = firstAnswer.column;
                  cursorRow = firstAnswer.row;
                  Keys("5").act();
                }}});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(StonesOnBoard(), 2);
  EXPECT_TRUE(TablesMatchBoard(gameState));
  EXPECT_EQ(gameState.sideToMove, Side::One);
  EXPECT_TRUE(Picture() == afterOne) << "the board is not drawn as it stood after the first answer";
  const std::vector<std::string>& said = HeadlessAnnouncements();
  // ResetEdition cleared the list, so this counts the second run alone: four lines, then the
  // take-back as the last.
  ASSERT_EQ(said.size(), 5u);
  EXPECT_EQ(said[4].rfind("Taken back: Ring ", 0), 0u) << said[4];

  // Ctrl+Backspace's DEL takes a move back too; with nothing left Backspace
  // does nothing.
  ResetEdition();
  // The DEL lifts both stones of the first exchange, so the Backspace meets an empty board.
  ScriptPlayer({Keys("\r"), Keys("\x7f"), Keys("\b")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(StonesOnBoard(), 0);
  EXPECT_EQ(gameState.openSegments, openSegmentsAtStart);
  EXPECT_EQ(Cursor(), firstAnswer);
}

TEST(Hint, MovesTheCursorToTheComputersChoiceForThePlayerAndChangesNothingElse) {
  ResetEdition();
  Cell expected{};
  uint32_t randomBefore = 0;
  ScriptPlayer({Keys("\r"), PlayerAction{[&] {
                  // The choice is made on a copy, so working out the expected cell leaves the
                  // game's own random state as it was.
                  Lcg24Random copy = randomSource;
                  expected = ChooseMove(gameState, copy);
                  randomBefore = randomSource.state;
                  Keys("?").act();
                }},
                // F2 gives the same hint from wherever the cursor stands.
                Keys(right), PlayerAction{[&] {
                  // The cursor wraps at the edge: column 3 gives 4, column boardSize gives 1. The
                  // outer parentheses keep the comma in the braces from splitting the macro's
                  // arguments.
                  EXPECT_EQ(Cursor(), (Cell{static_cast<int16_t>(expected.column % boardSize + 1), expected.row}));
                  Keys(std::string{'\0', 60}).act();
                }}});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(Cursor(), expected);
  EXPECT_EQ(randomSource.state, randomBefore) << "the computer's draws are its own";
  EXPECT_EQ(StonesOnBoard(), 2);
  EXPECT_EQ(gameState.sideToMove, Side::One);
  EXPECT_EQ(HeadlessAnnouncements().back(), WordsForHint(expected).View());
}

TEST(ComputerFirst, PlacesTheFirstStoneOfEveryGameAndThePlayerPlaysRings) {
  ResetEdition();
  // Set after ResetEdition, which clears it. Three stones follow: the computer's on the centre,
  // the player's one column to the right, and the computer's answer.
  computerFirst = true;
  ScriptPlayer({Keys(right), Keys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(OwnerOf(gameState, centreCell), Side::One);
  EXPECT_EQ(OwnerOf(gameState, Cell{11, 10}), Side::Two);
  EXPECT_EQ(StonesOnBoard(), 3);
  EXPECT_EQ(gameState.sideToMove, Side::Two);
}

}  // namespace
