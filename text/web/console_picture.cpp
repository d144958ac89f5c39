/*
 * Paints a grid of text cells into a picture of colour numbers, redrawing only what changed.
 * UpdatePicture compares each cell and the cursor's place with those remembered from the last
 * call, has DrawCell paint the differing ones and returns a rectangle around them. ResetPicture
 * and SetCursorShape alter that memory so that the next update draws again everything or just the
 * cursor's cell.
 */
#include "console_picture.h"

#include <algorithm>
#include <cstring>

#include "pc/cp437_font.h"

namespace gomoku::text {

namespace {

// The text mode's cursor: the last two of the cell's sixteen lines.
constexpr int cursorFirstLine = 14;

// The startup colour has a foreground of its own; of others the low four bits count, so 0x1E gives
// 14.
uint8_t Foreground(const ScreenCell& cell) {
  return cell.colour == startupColour ? startupForeground : static_cast<uint8_t>(cell.colour & 15);
}

PixelRect CellRect(int column, int row) {
  return {(column - 1) * consoleCellWidth_px, (row - 1) * consoleCellHeight_px, column * consoleCellWidth_px - 1,
          row * consoleCellHeight_px - 1};
}

void DrawCell(ConsolePicture& picture, const ScreenCell& cell, int column, int row, bool cursor) {
  const PixelRect rect = CellRect(column, row);
  const bool block = cursor && picture.cursorShape == CursorShape::Block;
  // Passing the full glyph height leaves no line for the underline cursor. A block cursor is also
  // drawn this way first, because the loop below swaps the finished glyph's pixels with its
  // background.
  pc::DrawGlyph(&picture.pixels[rect.top][rect.left], consoleWidth_px, cell.code, Foreground(cell),
                cursor && !block ? cursorFirstLine : pc::glyphHeight_px);
  if (!block) return;
  // Reverse video; a cell in black would leave the block black on black.
  const uint8_t colour = Foreground(cell) != 0 ? Foreground(cell) : startupForeground;
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x) picture.pixels[y][x] = picture.pixels[y][x] != 0 ? 0 : colour;
}

}  // namespace

void ResetPicture(ConsolePicture& picture) {
  std::memset(picture.pixels, 0, sizeof picture.pixels);
  // Cells count from 1, so 0 matches none and the cursor counts as not yet drawn.
  picture.cursorColumn = picture.cursorRow = 0;
  picture.drawn = false;
}

void SetCursorShape(ConsolePicture& picture, CursorShape shape) {
  if (picture.cursorShape == shape) return;
  picture.cursorShape = shape;
  picture.cursorColumn = picture.cursorRow = 0;  // the cursor's cell is drawn again
}

PixelRect UpdatePicture(ConsolePicture& picture, const ScreenGrid& grid) {
  // A full line leaves the cursor past its end; it shows on the last column.
  const int cursorColumn = std::clamp<int>(grid.cursorColumn, 1, consoleColumns);
  const int cursorRow = std::clamp<int>(grid.cursorRow, 1, consoleRows);
  PixelRect changed = pc::noPixels;
  for (int row = 1; row <= consoleRows; ++row)
    for (int column = 1; column <= consoleColumns; ++column) {
      const ScreenCell& cell = CellAt(grid, column, row);
      const bool cursor = column == cursorColumn && row == cursorRow;
      // When the cursor moves from column 5 to 6, both cells differ from what they had, so the old
      // one is cleaned and the new one marked.
      const bool hadCursor = column == picture.cursorColumn && row == picture.cursorRow;
      if (picture.drawn && cell == CellAt(picture.shown, column, row) && cursor == hadCursor) continue;
      DrawCell(picture, cell, column, row, cursor);
      changed = pc::Union(changed, CellRect(column, row));
    }
  // Stored only after the loop, which still compares against the previous grid.
  picture.shown = grid;
  picture.cursorColumn = cursorColumn;
  picture.cursorRow = cursorRow;
  picture.drawn = true;
  return changed;
}

}  // namespace gomoku::text
