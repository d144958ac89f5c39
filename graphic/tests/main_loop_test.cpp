/*
 * Checks how mouse and keyboard input become cursor moves, stones or nothing at all, and how the
 * score sets the program's aggression. The pointer mapping and the cursor keys are tested by
 * direct calls; the remaining tests queue a scripted player and run the program or its main loop
 * on the headless backend. They share the front end's globals, such as gameState and the cursor,
 * so a test that uses these calls ResetEdition first, then sets its own values, then runs. A run
 * that stops at WaitingForInput leaves those globals as they were for the checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "graphic/board_geometry.h"
#include "graphic/front_end_state.h"
#include "graphic/main_loop.h"
#include "program_harness.h"

using namespace gomoku::graphic;

namespace {

struct PointerCase {
  int x, y;
  // Empty when the point lies outside the board square.
  std::optional<Cell> cell;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PointerCase; failures then name the point instead of dumping bytes.
void PrintTo(const PointerCase& c, std::ostream* out) { *out << "(" << c.x << ", " << c.y << ")"; }

class PointerToCellAt : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerToCellAt, GivesTheCellRightOfAndBelowAGridLine) {
  EXPECT_EQ(PointerToCell(GetParam().x, GetParam().y), GetParam().cell);
}

// The expected cells follow column = (x - 30) / 16 + 1 and row = 19 - (y - 30) / 16. So 45 still
// gives column 1 and row 19, 46 gives 2 and 18, and 182 gives 152 / 16 = 9, thus 10 and 10. A cell
// owns the grid line at its left and top, which is why 30 is inside and 334, the last line, is
// outside.
INSTANTIATE_TEST_SUITE_P(
    Borders, PointerToCellAt,
    ::testing::Values(PointerCase{30, 30, Cell{1, 19}}, PointerCase{45, 45, Cell{1, 19}},
                      PointerCase{46, 46, Cell{2, 18}}, PointerCase{318, 318, Cell{19, 1}},
                      PointerCase{333, 333, Cell{19, 1}}, PointerCase{182, 182, Cell{10, 10}},
                      PointerCase{29, 100, std::nullopt}, PointerCase{100, 29, std::nullopt},
                      PointerCase{334, 100, std::nullopt}, PointerCase{100, 334, std::nullopt},
                      PointerCase{0, 0, std::nullopt}, PointerCase{500, 200, std::nullopt},
                      PointerCase{639, 479, std::nullopt}));

struct KeyCase {
  std::string key;
  Cell from;
  Cell to;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  // The step through uint8_t keeps bytes above 127 positive: 0xFF prints as 255, not -1.
  for (const char byte : c.key) *out << static_cast<int>(static_cast<uint8_t>(byte)) << " ";
  *out << "on (" << c.from.column << ", " << c.from.row << ")";
}

// The braces pick the initializer-list constructor, which keeps the leading zero byte; built from
// a C string, the key would come out empty.
std::string Extended(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

class CursorKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CursorKey, MovesTheCursorAndWrapsEachCoordinateOnItsOwn) {
  ResetEdition();
  cursorColumn = GetParam().from.column;
  cursorRow = GetParam().from.row;
  keyString = GetParam().key;
  // back() needs a key of at least one byte. For an extended key it yields the scan code, which
  // may equal an ordinary character: 81 is also ASCII Q. Only keyString still holds the zero byte
  // that tells them apart, so both globals are set before HandleKey.
  commandCode = static_cast<uint8_t>(keyString.back());
  HandleKey();
  EXPECT_EQ((Cell{cursorColumn, cursorRow}), GetParam().to);
}

// Keypad digits and the scan codes of the cursor keys, from the centre, off
// every edge and off every corner.
INSTANTIATE_TEST_SUITE_P(
    Keys, CursorKey,
    ::testing::Values(
        KeyCase{"8", {10, 10}, {10, 11}}, KeyCase{"2", {10, 10}, {10, 9}},
        KeyCase{"4", {10, 10}, {9, 10}}, KeyCase{"6", {10, 10}, {11, 10}},
        KeyCase{"7", {10, 10}, {9, 11}}, KeyCase{"9", {10, 10}, {11, 11}},
        KeyCase{"1", {10, 10}, {9, 9}}, KeyCase{"3", {10, 10}, {11, 9}},
        KeyCase{Extended(72), {10, 10}, {10, 11}}, KeyCase{Extended(80), {10, 10}, {10, 9}},
        KeyCase{Extended(75), {10, 10}, {9, 10}}, KeyCase{Extended(77), {10, 10}, {11, 10}},
        KeyCase{Extended(71), {10, 10}, {9, 11}}, KeyCase{Extended(73), {10, 10}, {11, 11}},
        KeyCase{Extended(79), {10, 10}, {9, 9}}, KeyCase{Extended(81), {10, 10}, {11, 9}},
        KeyCase{Extended(77), {19, 7}, {1, 7}}, KeyCase{"4", {1, 7}, {19, 7}},
        KeyCase{"8", {7, 19}, {7, 1}}, KeyCase{"2", {7, 1}, {7, 19}},
        KeyCase{Extended(71), {1, 19}, {19, 1}}, KeyCase{Extended(73), {19, 19}, {1, 1}},
        KeyCase{Extended(79), {1, 1}, {19, 19}}, KeyCase{Extended(81), {19, 1}, {1, 19}},
        KeyCase{"7", {5, 19}, {4, 1}}, KeyCase{"3", {19, 5}, {1, 4}},
        KeyCase{"5", {10, 10}, {10, 10}}, KeyCase{"x", {10, 10}, {10, 10}},
        KeyCase{Extended(59), {10, 10}, {10, 10}},
        KeyCase{std::string(3, '\xFF'), {10, 10}, {10, 10}}));

// SetUpPosition leaves the cursor on the centre, so Enter and Space both hit the cross on (10,
// 10). The click, at pixel (198, 166), hits the ring on (11, 11) and may move the cursor there,
// but nothing else.
TEST(Confirming, AnOccupiedCellChangesNothingNotEvenTheSideToMove) {
  ResetEdition();
  SetUpPosition({{10, 10}}, {{11, 11}});
  const GameState before = gameState;
  const Lcg24Random randomBefore = randomSource;
  const PixelPoint centre = CellCentre(11, 11);
  ScriptPlayer({Keys("\r"), Keys(" "), Click(centre.x, centre.y)});
  ASSERT_EQ(RunFromPosition().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  // A bytewise comparison also covers fields that this test doesn't name.
  EXPECT_EQ(std::memcmp(&before, &gameState, sizeof gameState), 0);
  EXPECT_EQ(randomSource.state, randomBefore.state);
  EXPECT_EQ((Cell{cursorColumn, cursorRow}), (Cell{11, 11}));
}

TEST(Clicking, BesideTheBoardOrOnThePanelDoesNothing) {
  // The points at 29 and 334 lie just outside the square, which spans 30 to 333 for the pointer.
  ResetEdition();
  ScriptPlayer({Click(10, 10), Click(29, 182), Click(334, 182), Click(182, 334), Click(450, 100),
                Click(600, 400)});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_EQ(StonesOnBoard(), 0);
  EXPECT_EQ((Cell{cursorColumn, cursorRow}), centreCell);
  // An all-black palette is how the boss screen shows itself, so a colour that is still lit proves
  // it did not come up.
  EXPECT_NE(HeadlessPaletteEntry(7), 0u);
}

TEST(Clicking, OnACellPlacesACrossThereAndTheRingAnswersWithTheCursorOnIt) {
  ResetEdition();
  ScriptPlayer({Click(46, 46)});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(OwnerOf(gameState, Cell{2, 18}), Side::One);
  EXPECT_EQ(StonesOnBoard(), 2);
  EXPECT_EQ(OwnerOf(gameState, Cell{cursorColumn, cursorRow}), Side::Two);
}

// The point is the empty centre cell, where a plain click would place a stone, so only the button
// value 3 can be what stops it. The palette check rules out the boss screen, which the right
// button alone asks for.
TEST(Clicking, WithBothButtonsDoesNothing) {
  ResetEdition();
  ScriptPlayer({Click(182, 182, 3)});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_TRUE(PlayerIsDone());
  EXPECT_EQ(StonesOnBoard(), 0);
  EXPECT_NE(HeadlessPaletteEntry(7), 0u);
}

TEST(Typing, AheadWhileTheProgramAnswersIsDroppedWhenTheGameGoesOn) {
  ResetEdition();
  // One action queues all four keys together, so the last three are already waiting while the
  // program works out its answer. If they were read later, 8 and 6 would take the cursor off the
  // ring and the space between them could add stones.
  ScriptPlayer({Keys("\r8 6")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(StonesOnBoard(), 2);
  EXPECT_EQ(OwnerOf(gameState, Cell{cursorColumn, cursorRow}), Side::Two);
  EXPECT_EQ(gameState.sideToMove, Side::One);
}

TEST(Typing, LowerCaseCommandLettersWorkAndCyrillicOnesDoNot) {
  ResetEdition();
  ScriptPlayer({Keys("b")});
  bool bossShown = false;
  // The blackened palette is sampled at input reads during the run, because the screen may have
  // changed again by the time the run is over.
  ObserveInput([&](InputRead) { bossShown = bossShown || HeadlessPaletteEntry(15) == 0; });
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_TRUE(bossShown);

  ResetEdition();
  HeadlessSetScrollLock(true);
  // With Scroll Lock on, neither letter may act as a command: b would blacken the palette and q
  // would end the program. The 8 at the end shows that the main loop still takes keys.
  ScriptPlayer({Keys("b"), Keys("q"), Keys("8")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_NE(HeadlessPaletteEntry(15), 0u);
  EXPECT_EQ((Cell{cursorColumn, cursorRow}), (Cell{10, 11}));
}

struct AggressionCase {
  int16_t humanWins;
  int16_t aggression;
};

void PrintTo(const AggressionCase& c, std::ostream* out) { *out << c.humanWins << " wins"; }

class NewGameAggression : public ::testing::TestWithParam<AggressionCase> {};

// The counter is set after ResetEdition, which zeroes it, and before RunProgram, which starts the
// game that takes its aggression from it. The expected value is half the wins, rounded down: 3
// gives 1 and 31 gives 15.
TEST_P(NewGameAggression, GrowsWithEverySecondHumanWinUpTo15) {
  ResetEdition();
  resultCounters.humanWins = GetParam().humanWins;
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(gameState.aggression, GetParam().aggression);
}

INSTANTIATE_TEST_SUITE_P(HumanWins, NewGameAggression,
                         ::testing::Values(AggressionCase{0, 0}, AggressionCase{1, 0},
                                           AggressionCase{2, 1}, AggressionCase{3, 1},
                                           AggressionCase{30, 15}, AggressionCase{31, 15}));

}  // namespace
