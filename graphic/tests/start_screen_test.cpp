/*
 * Checks what the program shows before any move: grid, panel texts, score line and blinking cursor
 * bar, along with the random seed taken at the start. Most tests run the whole program without a
 * script, so it draws its screen and then idles until the run is stopped, after which pixels and
 * text cells are read back. What changes during the run, such as the bar's phases, is caught by an
 * observer at the input reads. Counters or clock have to be set before RunProgram, since the start
 * of the program uses them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "graphic/board_geometry.h"
#include "graphic/front_end_state.h"
#include "graphic/kurs/kurs.h"
#include "program_harness.h"

using namespace gomoku::engine;
using namespace gomoku::KURS;
using namespace gomoku::graphic;

namespace {

// The cursor bar blinks on the centre cell, inside its grid lines.
bool UnderCursorBar(int x, int y) { return x >= 179 && x <= 186 && y >= 177 && y <= 188; }

// The 304 pixels from 30 to 334 are 19 cells of 16, which makes 20 lines each way. For example x =
// 46 is on a line, as 16 % 16 is 0, while (100, 100) is on none, as 70 % 16 is 6.
bool OnGridLine(int x, int y) {
  const bool inSquare = x >= 30 && x <= 334 && y >= 30 && y <= 334;
  return inSquare && ((x - 30) % 16 == 0 || (y - 30) % 16 == 0);
}

class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override { ResetEdition(); }
};

TEST_F(StartScreen, DrawsTwentyGridLinesEachWayFrom30To334AndNothingElseOnTheBoard) {
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  int wrong = 0;
  // The scan goes ten pixels beyond the outer lines to catch anything drawn past them. Mismatches
  // are counted rather than reported singly, as there are over 100,000 pixels to compare.
  for (int y = 20; y <= 344; ++y)
    for (int x = 20; x <= 344; ++x) {
      if (UnderCursorBar(x, y)) continue;
      const int expected = OnGridLine(x, y) ? 7 : 0;
      if (HeadlessPixel(x, y) != expected) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(StartScreen, PrintsEveryPanelTextInItsPlaceAndColour) {
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  struct Line {
    int row, column;
    std::string text;
    int colour;
  };
  // Command lines start at column 51, with the closing bracket; the bracket and letter before it
  // have other colours to check and get their own test. A \x escape takes in all hex digits that
  // follow, so keep a space, a backslash or the closing quote after each one.
  const Line lines[] = {
      {1, 49, "V U D E R - G O M O K U", 12},
      {24, 55, "Program : Player", 12},
      {3, 51, ">uit     (Exit the program)", 7},
      {4, 51, ">utoplay (Program plays alone)", 7},
      {5, 51, ">oss     (Chief goes)", 7},
      {7, 49, "Press", 7},
      {7, 55, "<Enter> or <Space>", 15},
      {8, 49, "to make your move.", 7},
      {11, 49, "Use the keypad keys to", 7},
      {12, 49, "move the cursor:", 7},
      {14, 55, "Home  \x18  PgUp", 15},
      {16, 55, "\x1B\xC4         \xC4\x1A", 15},
      {18, 55, "End   \x19  PgDn", 15},
      {20, 45, "Pressing of a button equivalent:", 7},
      {21, 45, " left - <Enter>, right - <B>", 7},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(TextAt(line.row, line.column, static_cast<int>(line.text.size())), line.text);
    EXPECT_TRUE(TextColourIs(line.row, line.column, static_cast<int>(line.text.size()), line.colour));
  }
}

TEST_F(StartScreen, PaintsOnlyTheCommandLettersOverInYellowAndWhite) {
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  struct Letter {
    int row;
    char letter;
    int colour;
  };
  // Only the letter at column 50 differs in colour; the brackets on both sides keep the text's 7.
  for (const Letter& command : {Letter{3, 'Q', 14}, Letter{4, 'A', 15}, Letter{5, 'B', 15}}) {
    SCOPED_TRACE(command.letter);
    const std::string bracketed{'<', command.letter, '>'};
    EXPECT_EQ(TextAt(command.row, 49, 3), bracketed);
    EXPECT_EQ(HeadlessTextCell(command.row, 49).colour, 7);
    EXPECT_EQ(HeadlessTextCell(command.row, 50).colour, command.colour);
    EXPECT_EQ(HeadlessTextCell(command.row, 51).colour, 7);
  }
}

TEST_F(StartScreen, BlinksALightGreyBarOfEightByTwelveOnTheCentreCell) {
  std::vector<std::vector<uint8_t>> polls;
  ObserveInput([&](InputRead where) {
    // The first two polls fall into opposite phases of the blink, so their difference is the bar
    // alone.
    if (where == InputRead::ConsoleInput && polls.size() < 2) polls.push_back(Picture());
  });
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_EQ(polls.size(), 2u);
  // 8 by 12 pixels make the 96. The 7 is the colour in the first picture, so the bar is already
  // lit at the first poll.
  EXPECT_EQ(Difference(polls[0], polls[1]), (BlinkDifference{{179, 177, 186, 188}, 96, 7}));
}

// The bar's phases last a tenth of a second (and one step of the time of
// day: 1/256 s at 12:34), each one sleep, not a wake-up every few
// milliseconds; a key coming in the middle of one is read at once.
TEST_F(StartScreen, TheBarChangesEveryTenthOfASecondAfterOneSleepAndAKeyIsReadTheMomentItComes) {
  struct Poll {
    double at_s;
    int barPixel;
  };
  std::vector<Poll> polls;
  double keyTime_s = -1;
  ObserveInput([&](InputRead where) {
    if (where != InputRead::ConsoleInput) return;
    polls.push_back({HeadlessElapsedSeconds(), HeadlessPixel(180, 180)});
    // The twentieth poll schedules a key 0.03 s ahead, well inside the phase of about 0.104 s that
    // follows.
    if (polls.size() == 20) {
      keyTime_s = HeadlessElapsedSeconds() + 0.03;
      HeadlessAtTime(keyTime_s, [] { HeadlessPushKey("6"); });
    }
  });
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_GT(polls.size(), 22u);
  // Stops at index 19, because the key cuts the next interval short.
  for (size_t i = 1; i < 20; ++i) {
    EXPECT_NEAR(polls[i].at_s - polls[i - 1].at_s, 0.1 + 1 / 256.0, 1e-6) << "poll " << i;
    EXPECT_NE(polls[i].barPixel, polls[i - 1].barPixel) << "poll " << i;
  }
  EXPECT_NEAR(polls[20].at_s, keyTime_s, 1e-9) << "the pause ended when the key came";
  // The 6 moves the cursor from 10 to 11, so the key was acted on and did not just end the pause.
  EXPECT_EQ(cursorColumn, 11);
  const double waited_s = polls.back().at_s;
  // Phases last slightly over 0.1 s, so ten per second is more than can occur; the 2 leaves room
  // for rounding down and for the phase cut short. A wait of 2.5 s allows 27 sleeps.
  EXPECT_LE(HeadlessSleeps(), static_cast<long>(waited_s * 10) + 2) << "one sleep a phase";
}

TEST_F(StartScreen, SeedsTheRandomSourceFromTheTimeOfDay) {
  const double timeOfDay_s = 9 * 3600.0 + 0.25;
  ResetEdition(timeOfDay_s);
  // ResetEdition has already seeded the source from this same time. Without clearing it, the test
  // would pass even if the program never seeded it.
  randomSource = Lcg24Random{0};
  uint32_t seenAtFirstRead = 0;
  bool seen = false;
  ObserveInput([&](InputRead) {
    // Only the first read counts, since later random draws would move the state on.
    if (!seen) seenAtFirstRead = randomSource.state;
    seen = true;
  });
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(seenAtFirstRead, SeededLcg24(timeOfDay_s).state);
  EXPECT_EQ(pointerDriverPresent, -1);
}

struct ScoreCase {
  int16_t programWins;
  int16_t humanWins;
  // Row 25 from column 57 on.
  std::string scoreText;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.programWins << ":" << c.humanWins; }

class ScoreLine : public ::testing::TestWithParam<ScoreCase> {};

// Both numbers are left-aligned, at columns 58 and 67, and longer ones use up the padding: " 100
// :" still has its colon at 57 + 6 = 63.
TEST_P(ScoreLine, StandsUnderProgramAndPlayerWithTheColonAtColumn63) {
  ResetEdition();
  resultCounters.programWins = GetParam().programWins;
  resultCounters.humanWins = GetParam().humanWins;
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  const int length = static_cast<int>(GetParam().scoreText.size());
  EXPECT_EQ(TextAt(25, 57, length), GetParam().scoreText);
  for (int column = 57; column < 57 + length; ++column) {
    // Blanks may have any colour, so only visible characters are checked.
    if (TextAt(25, column, 1) != " ") {
      EXPECT_EQ(HeadlessTextCell(25, column).colour, 15) << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ScoreLine,
                         ::testing::Values(ScoreCase{0, 0, " 0    :   0  "},
                                           ScoreCase{3, 12, " 3    :   12 "},
                                           ScoreCase{100, 0, " 100  :   0  "}));

// The centre lies 8 pixels into the cell: column 19 gives 30 + 18 * 16 + 8 = 326. Row 1 is at the
// bottom, so its y is 326 as well. The loop then sends every centre back through PointerToCell, so
// the two conversions can't drift apart.
TEST(CellCentre, LiesInsideItsOwnCellForEveryCell) {
  EXPECT_EQ(CellCentre(1, 1), (PixelPoint{38, 326}));
  EXPECT_EQ(CellCentre(19, 19), (PixelPoint{326, 38}));
  EXPECT_EQ(CellCentre(10, 10), (PixelPoint{182, 182}));
  for (int16_t column = 1; column <= 19; ++column)
    for (int16_t row = 1; row <= 19; ++row) {
      const PixelPoint centre = CellCentre(column, row);
      EXPECT_EQ(PointerToCell(centre.x, centre.y), (Cell{column, row}));
    }
}

}  // namespace
