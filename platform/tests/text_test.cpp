/*
 * Checks text printing by drawing through the headless backend and reading back pixels, character
 * cells and the print position. Each fixture test starts from a reset backend on the graphics
 * screen, so the tests can run in any order. Rows and columns count from 1 in cells of 8 x 16
 * pixels; there are 80 columns, with 30 rows on the graphics screen and 25 on the text screen. The
 * font tests read the glyph table directly and need no screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/cp437_font.h"
#include "platform/headless.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::pc;

namespace {

// Colour, print position and picture live outside the fixture, so SetUp has to put them back
// before each test. Tabs builds on this class to get the same start.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    SetGraphicsScreen();
  }
};

// Every pixel of a cell is its glyph in the colour, or 0.
void ExpectCellShows(int row, int column, uint8_t character, int colour) {
  for (int line = 0; line < 16; ++line)
    for (int bit = 0; bit < 8; ++bit) {
      // Bit 0x80 is the leftmost pixel, so a glyph line of 0x81 lights the first and last pixel of
      // the cell.
      const bool set = cp437Glyphs[character][line] & (0x80 >> bit);
      EXPECT_EQ(HeadlessPixel((column - 1) * 8 + bit, (row - 1) * 16 + line), set ? colour : 0)
          << "row " << row << " column " << column << " line " << line << " bit " << bit;
    }
}

TEST_F(Text, EachCharacterReplacesItsWholeCellInTheTextColourOnBlack) {
  // The screen is filled with colour 3 first, so that a cell painted black can be told from one
  // never touched.
  DrawFilledBox(0, 0, 639, 479, 3);
  SetTextColour(14);
  SetTextPosition(2, 5);
  PrintText("A b", false);
  ExpectCellShows(2, 5, 'A', 14);
  ExpectCellShows(2, 6, ' ', 14);
  ExpectCellShows(2, 7, 'b', 14);
  // Column 5 starts at x = 32 and column 7 ends at x = 55, so 31 and 56 are the nearest pixels
  // outside the text.
  EXPECT_EQ(HeadlessPixel(4 * 8 - 1, 16), 3) << "the cell before is untouched";
  EXPECT_EQ(HeadlessPixel(7 * 8, 16), 3) << "the cell after is untouched";
  EXPECT_EQ(HeadlessTextCell(2, 5).character, 'A');
  EXPECT_EQ(HeadlessTextCell(2, 5).colour, 14);
  EXPECT_EQ(HeadlessPrintColumn(), 8);
}

TEST_F(Text, SpacesEraseWhatWasPrinted) {
  SetTextPosition(24, 1);
  PrintText("Congratulations, You won!", false);
  // Spaces light no pixel, so the text colour has no bearing on the erasing; the cell's black
  // background does it.
  SetTextColour(0);
  SetTextPosition(24, 1);
  PrintText(std::string(50, ' '), true);
  // Row 24 covers y 368 to 383. ASSERT stops at the first wrong pixel instead of reporting up to
  // 6400 of them.
  for (int x = 0; x < 50 * 8; ++x)
    for (int y = 23 * 16; y < 24 * 16; ++y) ASSERT_EQ(HeadlessPixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(HeadlessPrintRow(), 25);
  EXPECT_EQ(HeadlessPrintColumn(), 1);
}

TEST_F(Text, EndingTheLineMovesToColumnOneOfTheNextRow) {
  SetTextPosition(11, 21);
  PrintText("one", true);
  EXPECT_EQ(HeadlessPrintRow(), 12);
  EXPECT_EQ(HeadlessPrintColumn(), 1);
}

TEST_F(Text, APositionOfZeroKeepsThatCoordinate) {
  SetTextPosition(11, 30);
  SetTextPosition(keepPosition, 21);
  EXPECT_EQ(HeadlessPrintRow(), 11);
  EXPECT_EQ(HeadlessPrintColumn(), 21);
  SetTextPosition(13, keepPosition);
  EXPECT_EQ(HeadlessPrintRow(), 13);
  EXPECT_EQ(HeadlessPrintColumn(), 21);
}

TEST_F(Text, PositionsOffTheScreenAreHeldToIt) {
  SetTextPosition(99, -5);
  EXPECT_EQ(HeadlessPrintRow(), 30);
  EXPECT_EQ(HeadlessPrintColumn(), 1);
  // The row limit follows the current screen: row 30 was allowed a moment ago and is now held to
  // 25.
  SetTextScreen();
  SetTextPosition(30, 81);
  EXPECT_EQ(HeadlessPrintRow(), 25);
  EXPECT_EQ(HeadlessPrintColumn(), 80);
}

TEST_F(Text, TextPastColumnEightyGoesOnAtTheNextRow) {
  SetTextPosition(3, 79);
  PrintText("xyz", false);
  EXPECT_EQ(HeadlessTextCell(3, 79).character, 'x');
  EXPECT_EQ(HeadlessTextCell(3, 80).character, 'y');
  EXPECT_EQ(HeadlessTextCell(4, 1).character, 'z');
}

TEST_F(Text, PrintingPastTheLastRowScrollsTheScreenUp) {
  // Ending "upper" moves from row 29 to 30 without scrolling. Ending "lower" on row 30 scrolls
  // once, so the lines land on rows 28 and 29 and printing stays on row 30.
  SetTextPosition(29, 1);
  PrintText("upper", true);
  PrintText("lower", true);
  EXPECT_EQ(HeadlessTextRowString(28).substr(0, 5), "upper");
  EXPECT_EQ(HeadlessTextRowString(29).substr(0, 5), "lower");
  EXPECT_EQ(HeadlessPrintRow(), 30);
  ExpectCellShows(28, 1, 'u', 15);
}

struct TabCase {
  int startColumn, tabColumn;
  int row, column;  // where printing goes on
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << "from column " << c.startColumn << " to " << c.tabColumn; }

// Text already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class Tabs : public Text, public ::testing::WithParamInterface<TabCase> {};

TEST_P(Tabs, TabToColumnPrintsSpacesUpToTheColumnEndingTheLineWhenPastIt) {
  const TabCase c = GetParam();
  DrawFilledBox(0, 0, 639, 479, 3);
  SetTextPosition(25, c.startColumn);
  TabToColumn(c.tabColumn);
  EXPECT_EQ(HeadlessPrintRow(), c.row);
  EXPECT_EQ(HeadlessPrintColumn(), c.column);
  // The spaces erased the cells they passed.
  const int firstErased = c.row == 25 ? c.startColumn : 1;
  // From column 70 to 63 the line ends first, so columns 1 to 62 of row 26 are erased. From 63 to
  // 63 nothing is printed and the loop does not run.
  for (int column = firstErased; column < c.column; ++column)
    EXPECT_EQ(HeadlessPixel((column - 1) * 8, (c.row - 1) * 16), 0) << column;
  // The target column itself keeps the fill colour, since the spaces stop just before it.
  EXPECT_EQ(HeadlessPixel((c.column - 1) * 8, (c.row - 1) * 16), 3);
}

INSTANTIATE_TEST_SUITE_P(Columns, Tabs,
                         ::testing::Values(TabCase{59, 63, 25, 63},    // the score's colon
                                           TabCase{63, 63, 25, 63},    // already there
                                           TabCase{70, 63, 26, 63}));

TEST_F(Text, TheDecimalFormHasALeadingSpaceUnlessNegative) {
  // The space stands where a minus sign would, so 12 gives " 12" and -1 gives "-1". The last two
  // values are the ends of the int16_t range.
  const std::pair<int16_t, const char*> cases[] = {
      {0, " 0"}, {3, " 3"}, {12, " 12"}, {100, " 100"}, {-1, "-1"}, {32767, " 32767"}, {-32768, "-32768"}};
  for (auto [value, text] : cases) EXPECT_EQ(DecimalText(value), text) << value;
}

TEST(Font, EveryCharacterTheProgramsShowHasAGlyph) {
  std::string shown;
  for (int code = 0x21; code <= 0x7E; ++code) shown += static_cast<char>(code);
  // The four arrows and the horizontal line of code page 437. Space is left out of the string
  // because its glyph must be blank, which the last loop checks.
  shown += "\x18\x19\x1a\x1b\xc4";
  for (char character : shown) {
    int lit = 0;
    // Counts the glyph lines with a lit pixel. The cast matters where char is signed: 0xc4 would
    // otherwise be a negative index.
    for (int line = 0; line < 16; ++line) lit += cp437Glyphs[static_cast<uint8_t>(character)][line] != 0;
    EXPECT_GT(lit, 0) << "character " << static_cast<int>(static_cast<uint8_t>(character));
  }
  for (int line = 0; line < 16; ++line) EXPECT_EQ(cp437Glyphs[static_cast<uint8_t>(' ')][line], 0);
}

TEST(Font, TheLineCharacterJoinsItsNeighboursEdgeToEdge) {
  // 196 is a horizontal line through the whole cell, so "─         ─" reads as lines.
  bool fullRow = false;
  for (int line = 0; line < 16; ++line) fullRow |= cp437Glyphs[196][line] == 0xFF;
  EXPECT_TRUE(fullRow);
}

}  // namespace
