/*
 * Plays whole games on the headless platform with scripted keys and clicks, and checks what the
 * player sees when a game, the boss screen or the program ends. A test resets the edition, may set
 * up a position, installs an observer that looks at the screen at each input read, scripts the
 * player, and then runs either from that position or from the program's start. The run reports
 * whether the program ended or was left waiting for input. The cursor, gameState and
 * resultCounters are globals shared with the program, so ResetEdition has to come first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_flow.h"
#include "engine/test_boards.h"
#include "graphic/board_geometry.h"
#include "graphic/front_end_state.h"
#include "program_harness.h"

using namespace gomoku::engine;
using namespace gomoku::graphic;

namespace {

// Sixteen characters with the leading space, which is why row 25 is read from column 1 for 16
// columns.
const std::string prompt = " New game? (Y/n)";

bool PromptShowing() { return TextAt(25, 1, 16) == prompt; }

// An extended key is a zero byte followed by its scan code. The string is built from a character
// list because a C string would end at the zero.
std::string Extended(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Rings four in a row on row 5; the program's answer completes five.
void SetUpProgramWinChance() {
  // The four in a row start at column 1, the board's edge, so only (5, 5) can complete five. The
  // cursor waits at (19, 19), where the human's stone does not block it.
  SetUpPosition({{10, 10}, {15, 15}, {10, 15}, {15, 10}}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}});
  cursorColumn = 19;
  cursorRow = 19;
}

// Every segment but the last few holds both sides; the cross on the cursor
// cell closes the rest, so the program's turn finds the draw.
void SetUpDrawChance() {
  // Fills the board from a drawn pattern, both sides in turn, each taking its own cells in order.
  // Before each stone of Side::One the move is tried on a copy; if it would close the last open
  // segment, it is left unplayed with the cursor on it, so that the scripted Enter plays it.
  StartGame(gameState, 0);
  int placed[sideSlots] = {};
  auto patternCell = [](int index, Side side) {
    int seen = 0;
    for (int16_t column = 1; column <= boardSize; ++column)
      for (int16_t row = 1; row <= boardSize; ++row) {
        // The && keeps seen counting only this side's cells: for index 2 it passes 0 and 1 and
        // returns the third one.
        if (DrawnBoardOwner(column, row) == side && seen++ == index) return Cell{column, row};
      }
    return Cell{0, 0};
  };
  for (;;) {
    const Side side = gameState.sideToMove;
    const Cell cell = patternCell(placed[SideIndex(side)], side);
    if (side == Side::One) {
      GameState trial = gameState;
      PlaceStone(trial, cell.column, cell.row);
      if (trial.openSegments <= 0) {
        cursorColumn = cell.column;
        cursorRow = cell.row;
        return;
      }
    }
    PlaceStone(gameState, cell.column, cell.row);
    ++placed[SideIndex(side)];
  }
}

struct ResultCase {
  const char* name;
  void (*setUp)();
  std::string message;
  int colour;
  // The counts expected once the result is shown, starting from the zeros of a reset edition.
  ResultCounters counters;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class ResultMessage : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultMessage, AppearsOnRow24InTheWinnersColourBeforeThePrompt) {
  ResetEdition();
  GetParam().setUp();
  const int stonesBefore = StonesOnBoard();
  // Only the move is scripted, so the run stops with the prompt unanswered and the result message
  // still on the screen.
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PromptShowing());
  const int length = static_cast<int>(GetParam().message.size());
  // The message stands between two spaces, hence length + 2 from column 1; its own letters begin
  // at column 2, where the colour check starts.
  EXPECT_EQ(TextAt(24, 1, length + 2), " " + GetParam().message + " ");
  EXPECT_TRUE(TextColourIs(24, 2, length, GetParam().colour));
  EXPECT_TRUE(TextColourIs(25, 1, 16, 7));
  EXPECT_EQ(resultCounters.humanWins, GetParam().counters.humanWins);
  // For ProgramWins, 8 stones become 8 + 1 + 1 = 10; for a human win or a draw just one is added.
  EXPECT_EQ(resultCounters.programWins, GetParam().counters.programWins);
  // The human's stone, and the program's only when it won.
  EXPECT_EQ(StonesOnBoard(), stonesBefore + 1 + GetParam().counters.programWins);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ResultMessage,
    ::testing::Values(ResultCase{"HumanWins", SetUpSixInARowChance, "Congratulations, You won!", 11,
                                 {1, 0}},
                      ResultCase{"ProgramWins", SetUpProgramWinChance, "I won!", 10, {0, 1}},
                      ResultCase{"Draw", SetUpDrawChance, "Tie game!", 12, {0, 0}}),
    [](const auto& entry) { return std::string(entry.param.name); });

struct AnswerCase {
  const char* name;
  PlayerAction answer;
  bool scrollLock;
  bool endsTheProgram;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class PromptAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PromptAnswer, EndsThroughTheCreditsOrStartsANewGame) {
  ResetEdition();
  // With Scroll Lock on, the same n key does not count as a no, as the CyrillicN case expects.
  HeadlessSetScrollLock(GetParam().scrollLock);
  SetUpSixInARowChance();
  bool creditsShown = false;
  ObserveInput([&](InputRead where) {
    if (CreditsWait(where)) creditsShown = true;
  });
  // Enter places the winning stone, and the second action then meets the prompt.
  ScriptPlayer({Keys("\r"), GetParam().answer});
  const RunOutcome outcome = RunFromPosition();
  ASSERT_TRUE(PlayerIsDone());
  if (GetParam().endsTheProgram) {
    EXPECT_EQ(outcome.ending, Ending::ProgramEnded);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(creditsShown);
  } else {
    EXPECT_EQ(outcome.ending, Ending::WaitingForInput);
    EXPECT_FALSE(creditsShown);
    EXPECT_EQ(StonesOnBoard(), 0);
    // A new game must also have wiped all 16 columns of the prompt.
    EXPECT_EQ(TextAt(25, 1, 16), std::string(16, ' '));
  }
}

// Only n, N and the right button alone mean no. Any other answer tried here starts a new game,
// Escape and both buttons together included.
INSTANTIATE_TEST_SUITE_P(
    Answers, PromptAnswer,
    ::testing::Values(AnswerCase{"LowerN", Keys("n"), false, true},
                      AnswerCase{"UpperN", Keys("N"), false, true},
                      AnswerCase{"RightClick", Click(500, 300, 2), false, true},
                      AnswerCase{"LowerY", Keys("y"), false, false},
                      AnswerCase{"UpperY", Keys("Y"), false, false},
                      AnswerCase{"Enter", Keys("\r"), false, false},
                      AnswerCase{"Escape", Keys("\x1b"), false, false},
                      AnswerCase{"OtherLetter", Keys("q"), false, false},
                      AnswerCase{"LeftClick", Click(182, 182, 1), false, false},
                      AnswerCase{"BothButtons", Click(182, 182, 3), false, false},
                      AnswerCase{"CyrillicN", Keys("n"), true, false}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST(Prompt, IgnoresTheArrowKeysAndKeepsWaiting) {
  ResetEdition();
  SetUpSixInARowChance();
  ScriptPlayer({Keys("\r"), Keys(Extended(72)), Keys(Extended(80)), Keys("6")});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  // "6" is an ordinary key: it answers yes.
  EXPECT_EQ(StonesOnBoard(), 0);

  // The second round sends arrow keys alone, to show that they leave the prompt and the 11 stones
  // of the won game as they were.
  ResetEdition();
  SetUpSixInARowChance();
  ScriptPlayer({Keys("\r"), Keys(Extended(72)), Keys(Extended(77))});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_TRUE(PromptShowing());
  EXPECT_EQ(StonesOnBoard(), 11);
}

TEST(Prompt, BlinksItsBarJustRightOfTheParenthesis) {
  ResetEdition();
  SetUpSixInARowChance();
  std::vector<std::vector<uint8_t>> polls;
  ObserveInput([&](InputRead where) {
    // Keeps the pictures of the first two polls at the prompt, one with the bar drawn and one
    // without.
    if (where == InputRead::ConsoleInput && PromptShowing() && polls.size() < 2)
      polls.push_back(Picture());
  });
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_EQ(polls.size(), 2u);
  // The prompt ends in column 16, so column 17 begins at pixel 16 * 8 = 128 and the bar covers x
  // 130 to 137. Two rows of 8 pixels, 397 and 398, give the 16 changed pixels in colour 7.
  EXPECT_EQ(Difference(polls[0], polls[1]), (BlinkDifference{{130, 397, 137, 398}, 16, 7}));
}

TEST(ScoreLine, ShowsANewCountOnlyWithTheNextGamesPanel) {
  ResetEdition();
  SetUpSixInARowChance();
  std::string scoreAtPrompt;
  ObserveInput([&](InputRead) {
    // Overwritten at each read while the prompt shows, so it holds the score as it last stood
    // there: the win is already counted but not yet drawn.
    if (PromptShowing()) scoreAtPrompt = TextAt(25, 57, 12);
  });
  ScriptPlayer({Keys("\r"), Keys("y")});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  EXPECT_EQ(scoreAtPrompt, " 0    :   0 ");
  // The human's wins are the right-hand number and the program's the left-hand one.
  EXPECT_EQ(TextAt(25, 57, 12), " 0    :   1 ");
}

TEST(Autoplay, PlaysToTheEndAndKeysTypedMeanwhileAnswerThePrompt) {
  ResetEdition();
  std::string messageAtPrompt;
  int messageColour = -1;
  ObserveInput([&](InputRead) {
    // Only the first sight of the prompt is kept; the -1 above would show that it never came.
    if (PromptShowing() && messageAtPrompt.empty()) {
      messageAtPrompt = TextAt(24, 2, 6);
      messageColour = HeadlessTextCell(24, 2).colour;
    }
  });
  // The a starts autoplay and the n stays queued until the prompt reads it, which ends the
  // program.
  ScriptPlayer({Keys("an")});
  const RunOutcome outcome = RunProgram();
  EXPECT_EQ(outcome.ending, Ending::ProgramEnded);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(messageAtPrompt, "I won!");
  EXPECT_EQ(messageColour, 10);
  EXPECT_EQ(resultCounters.programWins, 1);
  EXPECT_EQ(resultCounters.humanWins, 0);
}

TEST(Autoplay, FromTheMiddleOfAGameCountsForTheProgramAndStartsAfresh) {
  ResetEdition();
  // The first Enter plays a human stone, A hands the rest to the computer, and the last Enter
  // answers yes. PlayProgramTurn credits the program with the win whichever side made it.
  ScriptPlayer({Keys("\r"), Keys("A"), Keys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_EQ(resultCounters.programWins, 1);
  EXPECT_EQ(StonesOnBoard(), 0);
  EXPECT_EQ(TextAt(25, 57, 12), " 1    :   0 ");
}

// Leaves out a block of 17 by 17 pixels around the cursor's centre, because the blinking bar may
// be drawn in one picture and not in the other.
bool OutsideCursorCell(int x, int y) {
  const PixelPoint centre = CellCentre(cursorColumn, cursorRow);
  return x < centre.x - 8 || x > centre.x + 8 || y < centre.y - 8 || y > centre.y + 8;
}

TEST(BossScreen, BlackensEveryColourIgnoresOtherInputAndEnterBringsBackTheSamePicture) {
  ResetEdition();
  std::vector<uint8_t> pictureUnderBoss;
  bool allBlack = true;
  ObserveInput([&](InputRead where) {
    // The boss screen is recognised by palette entry 15 being black. The pixels themselves are
    // kept, which is what lets the same picture come back.
    if (where != InputRead::ReadKeyNoWait || HeadlessPaletteEntry(15) != 0) return;
    if (pictureUnderBoss.empty()) pictureUnderBoss = Picture();
    for (int colour = 0; colour < 16; ++colour) allBlack = allBlack && HeadlessPaletteEntry(colour) == 0;
  });
  // Enter puts down one stone and gets one in answer, and b opens the boss screen. The space, the
  // B and both clicks must do nothing there; the final Enter leaves it.
  ScriptPlayer({Keys("\r"), Keys("b"), BossKeys(" "), BossKeys("B"), BossClick(182, 182, 1),
                BossClick(182, 182, 2), BossKeys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_TRUE(allBlack);
  const GameState afterMove = gameState;
  // Still the two stones from before the boss screen, so nothing typed or clicked on it reached
  // the game.
  EXPECT_EQ(StonesOnBoard(), 2);
  EXPECT_EQ(afterMove.sideToMove, Side::One);
  EXPECT_EQ(OwnerOf(gameState, Cell{cursorColumn, cursorRow}), Side::Two);
  // Starts at 1 because entry 0 is black in the ordinary palette too.
  for (int colour = 1; colour < 16; ++colour) EXPECT_NE(HeadlessPaletteEntry(colour), 0u) << colour;
  ASSERT_FALSE(pictureUnderBoss.empty());
  const std::vector<uint8_t> after = Picture();
  int changed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (OutsideCursorCell(x, y) && after[y * 640 + x] != pictureUnderBoss[y * 640 + x]) ++changed;
  EXPECT_EQ(changed, 0);
}

TEST(BossScreen, OpensOnARightClickAnywhere) {
  ResetEdition();
  bool bossShown = false;
  ObserveInput([&](InputRead) { bossShown = bossShown || HeadlessPaletteEntry(15) == 0; });
  // The second right click opens the screen again after Enter has closed it, so the palette must
  // still be black when the run stops.
  ScriptPlayer({Click(600, 20, 2), BossKeys("\r"), Click(100, 100, 2)});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_TRUE(bossShown);
  EXPECT_EQ(HeadlessPaletteEntry(15), 0u);
}

TEST(BossScreen, EscapeEndsAtOnceOnTheTextScreenWithoutCredits) {
  ResetEdition();
  bool creditsShown = false;
  ObserveInput([&](InputRead where) { creditsShown = creditsShown || CreditsWait(where); });
  ScriptPlayer({Keys("B"), BossKeys("\x1b")});
  const RunOutcome outcome = RunProgram();
  EXPECT_EQ(outcome.ending, Ending::ProgramEnded);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(creditsShown);
  // Mode 3 is the standard 80-column colour text mode.
  EXPECT_EQ(HeadlessVideoMode(), 0x03);
}

// What the pointer does while no input call waits for it: on the boss
// screen, during autoplay, between the human's winning stone and the
// prompt. Clicks there are forgotten when the next call starts; a button
// still held then counts as pressed.
struct UnheardCase {
  const char* name;
  // When null, the case runs from the program's start instead of from a prepared position.
  void (*setUp)();
  std::vector<PlayerAction> script;
  void (*meanwhile)();  // at the moment the prompt's call starts, when set
  bool promptAnswered;
};

void PrintTo(const UnheardCase& c, std::ostream* out) { *out << c.name; }

class PointerUnheard : public ::testing::TestWithParam<UnheardCase> {};

TEST_P(PointerUnheard, ClicksMadeWhileNoCallWaitsAreForgottenButAHeldButtonCounts) {
  ResetEdition();
  if (GetParam().setUp) GetParam().setUp();
  const int stonesBefore = StonesOnBoard();
  bool acted = false;
  ObserveInput([&](InputRead where) {
    // This read marks the start of the prompt's input call. The acted flag makes the pointer
    // action happen once, though later reads may match as well.
    if (where == InputRead::PointerShown && PromptShowing() && GetParam().meanwhile && !acted) {
      acted = true;
      GetParam().meanwhile();
    }
  });
  ScriptPlayer(GetParam().script);
  const RunOutcome outcome = GetParam().setUp ? RunFromPosition() : RunProgram();
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_EQ(outcome.ending, Ending::WaitingForInput);
  // Only the boss screen case has no meanwhile action: its click must neither place a stone nor
  // move the cursor from (10, 10).
  if (!GetParam().meanwhile) {
    EXPECT_EQ(StonesOnBoard(), stonesBefore) << "the boss screen's click placed a stone";
    EXPECT_EQ(std::make_pair(cursorColumn, cursorRow), std::make_pair(int16_t{10}, int16_t{10}));
  } else {
    ASSERT_TRUE(acted);
    // An answered prompt is gone and its board is empty; a forgotten click leaves both the prompt
    // and the stones.
    EXPECT_EQ(!PromptShowing(), GetParam().promptAnswered);
    EXPECT_EQ(StonesOnBoard() == 0, GetParam().promptAnswered);
  }
}

// The clicks are over before the prompt listens and change nothing. In the last case button 1 is
// still down, so it counts as a yes, and the script's second action then lets it go.
INSTANTIATE_TEST_SUITE_P(
    Moments, PointerUnheard,
    ::testing::Values(
        UnheardCase{"BossScreenClick", nullptr, {Click(600, 20, 2), BossClick(86, 86, 1), BossKeys("\r")}, nullptr, false},
        UnheardCase{"AutoplayClick", nullptr, {Keys("a")}, [] { HeadlessClick(86, 86, 1); }, false},
        UnheardCase{"AutoplayRightClick", nullptr, {Keys("a")}, [] { HeadlessClick(86, 86, 2); }, false},
        UnheardCase{"ResultMessageClick", SetUpSixInARowChance, {Keys("\r")}, [] { HeadlessClick(86, 86, 1); }, false},
        UnheardCase{"ButtonHeldThroughAutoplay", nullptr, {Keys("a"), PlayerAction{[] { HeadlessSetButtons(0); }}},
                    [] { HeadlessSetButtons(1); }, true}),
    [](const auto& entry) { return std::string(entry.param.name); });

struct CreditsCase {
  const char* name;
  bool keyDuringCredits;
  // Bounds on the time from the first credits wait to the end of the run, on the headless clock.
  double minimum_s;
  double maximum_s;
};

void PrintTo(const CreditsCase& c, std::ostream* out) { *out << c.name; }

class Credits : public ::testing::TestWithParam<CreditsCase> {};

TEST_P(Credits, StandForTwoSecondsOrUntilAKeyThenTheProgramEnds) {
  ResetEdition();
  double creditsStart_s = -1;
  std::vector<std::string> rows;
  ObserveInput([&](InputRead where) {
    // Only the first wait counts: a start time of 0 or more means that the rows are already taken.
    // They must be read here, while the credits still stand.
    if (!CreditsWait(where) || creditsStart_s >= 0) return;
    creditsStart_s = HeadlessElapsedSeconds();
    for (int row = 1; row <= 30; ++row) rows.push_back(HeadlessTextRowString(row));
    EXPECT_TRUE(TextColourIs(11, 21, 39, 11));
    EXPECT_TRUE(TextColourIs(13, 21, 35, 11));
    // Pushed from inside the wait, so the key arrives while the credits are showing and not
    // before.
    if (GetParam().keyDuringCredits) HeadlessPushKey("x");
  });
  ScriptPlayer({Keys("q")});
  const RunOutcome outcome = RunProgram();
  ASSERT_EQ(outcome.ending, Ending::ProgramEnded);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(HeadlessVideoMode(), 0x03);
  // Fails if the credits never appeared, since the start would still be -1 and the time shown
  // would mean nothing.
  ASSERT_GE(creditsStart_s, 0);
  const double shown_s = HeadlessElapsedSeconds() - creditsStart_s;
  EXPECT_GE(shown_s, GetParam().minimum_s);
  EXPECT_LE(shown_s, GetParam().maximum_s);
  ASSERT_EQ(rows.size(), 30u);
  for (int row = 1; row <= 30; ++row) {
    SCOPED_TRACE(row);
    const std::string& text = rows[row - 1];
    if (row == 13) {
      // Screen columns count from 1 and string positions from 0, so position 20 is column 21,
      // where the colour check on this row began.
      EXPECT_EQ(text.substr(20, 35), "    version 3, 19/11/05, size 73810");
    } else if (row == 11 || row == 12) {
      // Text from position 20 to 58 is 58 - 20 + 1 = 39 characters, the width checked for colour
      // on row 11.
      EXPECT_EQ(text.find_first_not_of(' '), 20u);
      EXPECT_EQ(text.find_last_not_of(' '), 58u);
    } else {
      EXPECT_EQ(text, std::string(80, ' '));
    }
  }
}

// Without a key the credits stand for about two seconds, with a little slack on both sides; with a
// key they must go within 0.05 s.
INSTANTIATE_TEST_SUITE_P(Waits, Credits,
                         ::testing::Values(CreditsCase{"NoKey", false, 1.999, 2.1},
                                           CreditsCase{"KeyPressed", true, 0.0, 0.05}),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace

namespace {

struct CloseCase {
  const char* name;
  std::vector<PlayerAction> before;
  // Passed on to the closing action, to mark it as one meant for the boss screen.
  bool onBossScreen;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseButton : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseButton, EndsTheProgramAtOnceWithExitCode0AndNoCredits) {
  ResetEdition();
  SetUpSixInARowChance();
  bool creditsShown = false;
  ObserveInput([&](InputRead where) { creditsShown = creditsShown || CreditsWait(where); });
  // Copied because the case's own list is const and the closing action has to be added last.
  std::vector<PlayerAction> actions = GetParam().before;
  PlayerAction close{[] { HeadlessPressCloseButton(); }, GetParam().onBossScreen};
  actions.push_back(close);
  ScriptPlayer(actions);
  const RunOutcome outcome = RunFromPosition();
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_EQ(outcome.ending, Ending::ProgramEnded);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(creditsShown);
}

// One case for each wait the window can be closed from: the main loop before any key, the prompt
// after the winning Enter, and the boss screen opened with b.
INSTANTIATE_TEST_SUITE_P(Waits, CloseButton,
                         ::testing::Values(CloseCase{"MainLoop", {}, false},
                                           CloseCase{"Prompt", {Keys("\r")}, false},
                                           CloseCase{"BossScreen", {Keys("b")}, true}),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
