/*
 * Checks the pixels and the changed rectangle that UpdatePicture gives for a grid edited through
 * the grid calls. Each test moves the cursor or puts codes into the fixture's grid, updates the
 * picture and reads pixels back through PixelOfCell. Tests about partial redraws update once
 * first, because the first update after a reset draws every cell.
 */
#include <gtest/gtest.h>

#include <memory>

#include "console_picture.h"
#include "pc/cp437_font.h"

using namespace gomoku::text;
using namespace gomoku::pc;

namespace {

class ConsolePictureTest : public ::testing::Test {
 protected:
  // Also called by hand to start a fresh case within one test; ResetPicture leaves the cursor
  // shape as it was.
  void SetUp() override {
    ClearGrid(grid);
    ResetPicture(*picture);
  }
  // The colour numbers of one cell's 16 lines of 8 pixels.
  int PixelOfCell(int column, int row, int x, int line) const {
    return picture->pixels[(row - 1) * consoleCellHeight_px + line][(column - 1) * consoleCellWidth_px + x];
  }

  ScreenGrid grid{};
  // On the heap, as the pixels alone take 640 * 400 = 256000 bytes. make_unique zeroes it, so the
  // cursor shape starts as Underline.
  std::unique_ptr<ConsolePicture> picture = std::make_unique<ConsolePicture>();
};

TEST_F(ConsolePictureTest, TheFirstUpdateDrawsTheWholeScreenWithTheCursorOnItsCell) {
  grid.colour = startupColour;
  ClearGrid(grid);
  MoveGridCursor(grid, 3, 2);
  const PixelRect changed = UpdatePicture(*picture, grid);
  EXPECT_EQ(changed.left, 0);
  EXPECT_EQ(changed.top, 0);
  EXPECT_EQ(changed.right, consoleWidth_px - 1);
  EXPECT_EQ(changed.bottom, consoleHeight_px - 1);
  for (int x = 0; x < consoleCellWidth_px; ++x) {
    EXPECT_EQ(PixelOfCell(3, 2, x, 13), 0);
    EXPECT_EQ(PixelOfCell(3, 2, x, 14), startupForeground);
    EXPECT_EQ(PixelOfCell(3, 2, x, 15), startupForeground);
    EXPECT_EQ(PixelOfCell(4, 2, x, 15), 0);
  }
}

TEST_F(ConsolePictureTest, AGlyphIsDrawnInItsColourOnBlack) {
  grid.colour = 12;
  MoveGridCursor(grid, 10, 5);
  PutGridCode(grid, 'A');
  UpdatePicture(*picture, grid);
  for (int line = 0; line < consoleCellHeight_px; ++line)
    for (int x = 0; x < consoleCellWidth_px; ++x) {
      // The top bit of a glyph's byte is its leftmost pixel.
      const bool set = cp437Glyphs[static_cast<uint8_t>('A')][line] & (0x80 >> x);
      EXPECT_EQ(PixelOfCell(10, 5, x, line), set ? 12 : 0) << "line " << line << " x " << x;
    }
}

TEST_F(ConsolePictureTest, AnUpdateRedrawsOnlyTheCellsThatChangedAndWhereTheCursorWasAndIs) {
  MoveGridCursor(grid, 1, 1);
  UpdatePicture(*picture, grid);
  MoveGridCursor(grid, 5, 3);
  PutGridCode(grid, 'x');  // the cursor moves on to (6, 3)
  const PixelRect changed = UpdatePicture(*picture, grid);
  EXPECT_EQ(changed.left, 0);
  EXPECT_EQ(changed.top, 0);
  // One rectangle spans the old cursor cell (1, 1), the written cell (5, 3) and the new cursor
  // cell (6, 3); its edges are inclusive, so both right and bottom are 47.
  EXPECT_EQ(changed.right, 6 * consoleCellWidth_px - 1);
  EXPECT_EQ(changed.bottom, 3 * consoleCellHeight_px - 1);
  const PixelRect again = UpdatePicture(*picture, grid);
  EXPECT_LT(again.right, again.left) << "nothing changed, nothing to show";
}

TEST_F(ConsolePictureTest, ACursorPastAFullLineShowsOnItsLastColumn) {
  grid.colour = 14;
  MoveGridCursor(grid, consoleColumns, 7);
  PutGridCode(grid, ' ');
  ASSERT_EQ(grid.cursorColumn, consoleColumns + 1);
  UpdatePicture(*picture, grid);
  EXPECT_EQ(PixelOfCell(consoleColumns, 7, 0, 15), 14);
}

TEST_F(ConsolePictureTest, ABlockCursorShowsItsCellInReverseVideoWhateverTheCellHolds) {
  struct Case {
    int colour;
    char code;
    int blockColour;
  };
  // In colour 0 a block would be black on black, so the start-up foreground is expected instead.
  for (const Case& c : {Case{11, 'X', 11}, Case{7, ' ', 7}, Case{0, ' ', startupForeground}}) {
    SetUp();
    SetCursorShape(*picture, CursorShape::Block);
    grid.colour = static_cast<int8_t>(c.colour);
    MoveGridCursor(grid, 4, 4);
    PutGridCode(grid, c.code);
    // Putting the code moved the cursor on, so it goes back onto the cell under test.
    MoveGridCursor(grid, 4, 4);
    UpdatePicture(*picture, grid);
    for (int line = 0; line < consoleCellHeight_px; ++line)
      for (int x = 0; x < consoleCellWidth_px; ++x) {
        const bool set = cp437Glyphs[static_cast<uint8_t>(c.code)][line] & (0x80 >> x);
        ASSERT_EQ(PixelOfCell(4, 4, x, line), set ? 0 : c.blockColour)
            << "colour " << c.colour << " line " << line << " x " << x;
      }
  }
  SetCursorShape(*picture, CursorShape::Underline);
}

TEST_F(ConsolePictureTest, ChangingTheCursorsShapeRedrawsOnlyItsCell) {
  MoveGridCursor(grid, 7, 2);
  UpdatePicture(*picture, grid);
  SetCursorShape(*picture, CursorShape::Block);
  const PixelRect changed = UpdatePicture(*picture, grid);
  EXPECT_EQ(changed.left, 6 * consoleCellWidth_px);
  EXPECT_EQ(changed.top, consoleCellHeight_px);
  EXPECT_EQ(changed.right, 7 * consoleCellWidth_px - 1);
  EXPECT_EQ(changed.bottom, 2 * consoleCellHeight_px - 1);
  EXPECT_EQ(PixelOfCell(7, 2, 0, 0), startupForeground);
}

}  // namespace
