/*
 * Plays the text edition through typed key codes and checks the screen, the cursor, the
 * announcements and the game state afterwards. RunProgram starts a session and works through the
 * typed keys, returning true if one of them quits; RunCommands goes on with the game already set
 * up, which lets tests build a position first. Keys in one TypeKeys call form one burst, and that
 * matters: an ignored key, or a stone that is answered, discards the rest of its burst, while a
 * later burst is still read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "text_test_support.h"

using namespace gomoku::text;

namespace {

// One key as the console delivers it: one code, or 0 and a scan code.
struct Key {
  const char* name;
  std::vector<int> codes;
};

std::ostream& operator<<(std::ostream& out, const Key& key) { return out << key.name; }

void Type(const Key& key) { TypeKeys(key.codes); }

const Key left{"Left", {extendedKeyPrefix, leftScanCode}};
const Key right{"Right", {extendedKeyPrefix, rightScanCode}};
const Key up{"Up", {extendedKeyPrefix, upScanCode}};
const Key down{"Down", {extendedKeyPrefix, downScanCode}};
const Key home{"Home", {extendedKeyPrefix, homeScanCode}};
const Key end{"End", {extendedKeyPrefix, endScanCode}};
const Key pageUp{"PgUp", {extendedKeyPrefix, pageUpScanCode}};
const Key pageDown{"PgDn", {extendedKeyPrefix, pageDownScanCode}};
const Key enter{"Enter", {enterCode}};

// Cell is reused here for a screen column and row, so that the result can be compared with
// screenCursor(). J10, board cell (10, 10), gives (22, 11).
Cell ScreenCellOf(Cell cell) {
  const ScreenPosition position = ScreenPositionOf(cell);
  return Cell{static_cast<int16_t>(position.column), static_cast<int16_t>(position.row)};
}

TEST_F(TextEditionTest, EnterPutsACrossOnTheCentreAndTheProgramAnswersAtOnce) {
  TypeKeys({enterCode});
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(SymbolOnCell(centre), 'X');
  EXPECT_EQ(ColourOnCell(centre), sideColour[Side::One]);
  // With every draw 0 the eight neighbours tie and I9 comes first in the scan.
  const Cell reply{9, 9};
  EXPECT_EQ(SymbolOnCell(reply), '0');
  EXPECT_EQ(ColourOnCell(reply), sideColour[Side::Two]);
  EXPECT_EQ(cursor(), reply);
  EXPECT_EQ(screenCursor(), ScreenCellOf(reply));
  EXPECT_EQ(ScreenText(49, 9, 5), "0 I9 ");
}

TEST_F(TextEditionTest, AnnouncesEachStoneAndAutoplayInOneLineBeforeItsResult) {
  TypeKeys({enterCode});
  // A burst of its own: typed together with the Enter, it would be lost during the answer.
  TypeKeys({'a'});
  EXPECT_FALSE(RunProgram());
  const std::vector<std::string>& said = Announcements();
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[0], "Cross J10");
  EXPECT_EQ(said[1], "Ring I9");
  // The last stone the summary names is the one the last-move line shows.
  const std::string last = ScreenText(49, 9, 6) + " ";
  // The two stones already announced are not counted again. The space added to last guarantees
  // that the search from index 2 finds an end: in "0 I9 " it stops at 4 and cuts out "I9".
  EXPECT_EQ(said[2], "Autoplay placed " + std::to_string(StonesShown() - 2) + " stones, the last " +
                         (last[0] == 'X' ? "Cross " : "Ring ") + last.substr(2, last.find(' ', 2) - 2) + ".");
  EXPECT_TRUE(said[3] == "I won!" || said[3] == "Tie game!") << said[3];
}

// Each key is followed, in the same burst, by Right: an accepted key leaves
// it to move the cursor one column on, an ignored key discards it.
struct KeyCase {
  Key key;
  // Counted from J10 after both keys. Up then Right gives (11, 11); P is accepted without moving,
  // so Right alone gives (11, 10); Escape is ignored and takes Right with it, leaving (10, 10).
  Cell cursorAfter;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& entry) { return out << entry.key; }

const KeyCase keyCases[] = {
    {left, {10, 10}},
    {right, {12, 10}},
    {up, {11, 11}},
    {down, {11, 9}},
    {home, {10, 11}},
    {pageUp, {12, 11}},
    {end, {10, 9}},
    {pageDown, {12, 9}},
    {{"P", {'P'}}, {11, 10}},
    {{"h", {'h'}}, {11, 10}},
    {{"e", {'e'}}, {10, 10}},
    {{"E", {'E'}}, {10, 10}},
    {{"u", {'u'}}, {10, 10}},
    {{"L", {'L'}}, {10, 10}},
    {{"8", {'8'}}, {10, 10}},
    {{"7", {'7'}}, {10, 10}},
    {{"Escape", {27}}, {10, 10}},
    {{"F1", {extendedKeyPrefix, f1ScanCode}}, {10, 10}},
    {{"keypad 5", {extendedKeyPrefix, keypadCentreScanCode}}, {10, 10}},
    {{"Delete", {extendedKeyPrefix, deleteScanCode}}, {10, 10}},
};

class KeyTest : public TextEditionTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, AcceptedKeysDiscardNothingAndIgnoredKeysDiscardWhatWasTypedAhead) {
  std::vector<int> burst = GetParam().key.codes;
  // Joined into one burst, since an ignored key can discard only what has been typed by then.
  burst.insert(burst.end(), right.codes.begin(), right.codes.end());
  TypeKeys(burst);
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(cursor(), GetParam().cursorAfter);
  EXPECT_EQ(screenCursor(), ScreenCellOf(GetParam().cursorAfter));
  EXPECT_EQ(StonesShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(keyCases));

TEST_F(TextEditionTest, ConfirmingAnOccupiedCellLetsTheProgramPlayTheHumansSide) {
  TypeKeys({enterCode});  // X on J10, the program's 0 on I9, the cursor with it
  // Out and back, so the cursor is on the program's stone at I9 again when Enter is typed.
  Type(right);
  Type(left);
  Type(enter);  // I9 is taken: the program places the X instead
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(SymbolOnCell(Cell{9, 9}), '0');
  EXPECT_EQ(SymbolOnCell(cursor()), 'X');
  EXPECT_EQ(ColourOnCell(cursor()), sideColour[Side::One]);
  EXPECT_EQ(StonesShown(), 3);
  EXPECT_EQ(edition().state.sideToMove, Side::Two);

  // The sides stay swapped: the human's next stone is a 0.
  Type(pageUp);
  Type(pageUp);
  Type(pageUp);
  EXPECT_FALSE(RunCommands());
  const Cell target = cursor();
  // The program chose the cell of its X itself, so the place three diagonal steps away has to be
  // checked; on a stone, Enter would let the program play instead.
  ASSERT_EQ(OwnerOf(edition().state, target), Side::None);
  Type(enter);
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(SymbolOnCell(target), '0');
  EXPECT_EQ(ColourOnCell(target), sideColour[Side::Two]);
  EXPECT_EQ(StonesShown(), 5);
  EXPECT_EQ(edition().state.sideToMove, Side::Two);
}

TEST_F(TextEditionTest, ASecondEnterTypedDuringTheAnswerIsLost) {
  TypeKeys({enterCode, enterCode});
  EXPECT_FALSE(RunProgram());
  // A second Enter that was read would fall on I9, where the cursor follows the answer, and bring
  // a third stone.
  EXPECT_EQ(StonesShown(), 2);
  EXPECT_EQ(UnreadKeyCodes(), 0u);
}

TEST_F(TextEditionTest, AutoplayPlaysToTheEndAndDiscardsKeysAtEveryPass) {
  TypeKeys({'A'});
  // Typed one burst per pass: any of them, read, would stop or change the game.
  for (int pass = 0; pass < 12; ++pass) {
    TypeDuringWork({'q'});
    TypeDuringWork({extendedKeyPrefix, leftScanCode});
    TypeDuringWork({'n'});
  }
  // False also shows that none of the q bursts was read, as q would have ended the program.
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(UnreadKeyCodes(), 0u);
  EXPECT_TRUE(IsGameOver(edition().state));
  EXPECT_FALSE(edition().autoplay);
  EXPECT_EQ(SymbolOnCell(centre), 'X') << "the first stone of autoplay goes on the centre";
  const std::string message = ScreenText(1, 23, 10);
  EXPECT_TRUE(message == "I won!    " || message == "Tie game! ") << message;
}

// A finished game: every accepted key but Q and Ctrl-C starts a new one.
const Key newGameKeys[] = {
    left,         right,        up,           down,         home,
    end,          pageUp,       pageDown,     enter,        {"Space", {spaceCode}},
    {"A", {'A'}}, {"a", {'a'}}, {"P", {'P'}}, {"H", {'H'}}, {"N", {'N'}},
    {"n", {'n'}},
};

class AfterTheEndTest : public TextEditionTest, public ::testing::WithParamInterface<Key> {};

TEST_P(AfterTheEndTest, AcceptedKeyStartsANewGameWithTheCursorOnJ10) {
  // Autoplay finishes the game first; the key under test comes in a separate burst, so it is not
  // discarded with the passes.
  TypeKeys({'A'});
  Type(GetParam());
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(StonesShown(), 0);
  EXPECT_EQ(edition().state.openSegments, openSegmentsAtStart);
  EXPECT_EQ(edition().state.sideToMove, Side::One);
  EXPECT_FALSE(edition().autoplay);
  EXPECT_EQ(cursor(), centre);
  // Written out as numbers instead of through ScreenCellOf, so this also pins where J10 lies on
  // the screen.
  EXPECT_EQ(screenCursor(), (Cell{22, 11}));
  EXPECT_EQ(ScreenLine(23), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, AfterTheEndTest, ::testing::ValuesIn(newGameKeys));

TEST_F(TextEditionTest, NewGameInTheMiddleOfAGameStartsAtOnce) {
  TypeKeys({enterCode});
  TypeKeys({'n'});
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(StonesShown(), 0);
  EXPECT_EQ(edition().state.sideToMove, Side::One);
  EXPECT_EQ(cursor(), centre);
  EXPECT_EQ(ScreenText(49, 9, 32), std::string(32, ' '));
}

struct QuitCase {
  const char* name;
  bool gameOver;
  Key key;
};

std::ostream& operator<<(std::ostream& out, const QuitCase& entry) { return out << entry.name; }

const QuitCase quitCases[] = {
    {"q in a game", false, {"q", {'q'}}},
    {"Q in a game", false, {"Q", {'Q'}}},
    {"Ctrl-C in a game", false, {"Ctrl-C", {ctrlCCode}}},
    {"q after the end", true, {"q", {'q'}}},
    {"Ctrl-C after the end", true, {"Ctrl-C", {ctrlCCode}}},
};

class QuitTest : public TextEditionTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, EndsTheProgramWithAClearedScreenAndTheCursorAtTheTopLeft) {
  TypeKeys({enterCode});
  if (GetParam().gameOver) TypeKeys({'A'});
  Type(GetParam().key);
  EXPECT_TRUE(RunProgram());
  for (int row = 1; row <= consoleRows; ++row) EXPECT_EQ(ScreenLine(row), "") << row;
  EXPECT_EQ(screenCursor(), (Cell{1, 1}));
  EXPECT_EQ(ConsoleScreen().colour, startupColour);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitTest, ::testing::ValuesIn(quitCases));

TEST_F(TextEditionTest, AProgramWinIsAnnouncedWithItsRowInLightRed) {
  ShowFirstScreen();
  // Four rings from the left edge, so E1 is the one cell that makes five. The crosses stand on
  // every second cell, so the human's Enter on the centre cannot win first.
  for (int16_t column = 1; column <= 4; ++column) ShowStone(Side::Two, Cell{column, 1});
  for (int16_t column = 1; column <= 7; column += 2) ShowStone(Side::One, Cell{column, 19});
  GiveTurnTo(edition().state, Side::One);
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(ScreenText(1, 23, 7), "I won! ");
  for (int16_t column = 1; column <= 5; ++column) {
    EXPECT_EQ(SymbolOnCell(Cell{column, 1}), '0');
    EXPECT_EQ(ColourOnCell(Cell{column, 1}), highlightColour[Side::Two]) << column;
  }
  EXPECT_EQ(cursor(), (Cell{5, 1}));
  EXPECT_EQ(ScreenText(49, 9, 5), "0 E1 ");
}

// Fillings in which every five-cell segment holds both sides and neither has
// five: one side has exactly one stone in every segment.
Side SparseCrosses(Cell cell) { return (cell.column + 2 * cell.row) % 5 == 0 ? Side::One : Side::Two; }
// Along a row, a column or either diagonal, column + 2 * row changes by 1, 2, 3 or -1 per cell,
// none a multiple of 5. Five cells in a line therefore show each remainder once, and exactly one
// of them holds the rarer side. Here (2, 1) gives 4, a ring.
Side SparseRings(Cell cell) { return (cell.column + 2 * cell.row) % 5 == 4 ? Side::Two : Side::One; }

TEST_F(TextEditionTest, AHumanStoneThatClosesTheLastSegmentIsATieWithNoAnswer) {
  ShowFirstScreen();
  const Cell last{3, 1};       // a cross of the filling
  // Left empty so that the program has a cell to answer on; that it stays empty shows no answer
  // was made.
  const Cell faraway{19, 19};  // a ring of the filling, in no segment with the other
  FillBoard(SparseCrosses, {last, faraway}, Side::One);
  // Sets the cursor in the state directly, without the keys that would walk it there, so Enter
  // confirms the chosen cell.
  edition().cursorColumn = last.column;
  edition().cursorRow = last.row;
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(edition().state.openSegments, 0);
  EXPECT_EQ(ScreenText(1, 23, 10), "Tie game! ");
  EXPECT_EQ(OwnerOf(edition().state, faraway), Side::None) << "no program stone";
}

TEST_F(TextEditionTest, AProgramStoneThatClosesTheLastSegmentEndsTheGameSilently) {
  ShowFirstScreen();
  const Cell human{19, 19};  // a cross of the filling
  const Cell program{2, 1};  // a ring of the filling, the only cell left for the answer
  FillBoard(SparseRings, {human, program}, Side::One);
  edition().cursorColumn = human.column;
  edition().cursorRow = human.row;
  TypeKeys({enterCode});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(OwnerOf(edition().state, program), Side::Two);
  EXPECT_TRUE(IsGameOver(edition().state));
  // Unlike a tie closed by the human, this one shows no result; the game is over all the same, and
  // the next accepted key starts a new one.
  EXPECT_EQ(ScreenLine(23), "");

  Type(left);
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(edition().state.openSegments, openSegmentsAtStart);
  EXPECT_EQ(cursor(), centre);
}

TEST_F(TextEditionTest, AutoplayAnnouncesItsDrawingStoneAtTheNextPass) {
  ShowFirstScreen();
  // With a single empty cell and Two to move, the first stone of autoplay is also the last, and
  // the result shows on the pass after it.
  FillBoard(SparseRings, {Cell{2, 1}}, Side::Two);
  TypeKeys({'A'});
  EXPECT_FALSE(RunCommands());
  EXPECT_EQ(OwnerOf(edition().state, Cell{2, 1}), Side::Two);
  EXPECT_EQ(ScreenText(1, 23, 10), "Tie game! ");
}

}  // namespace
