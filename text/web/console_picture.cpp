#include "console_picture.h"

#include <algorithm>
#include <cstring>

#include "pc/cp437_font.h"

namespace gomoku::text {

namespace {

// The text mode's cursor: the last two of the cell's sixteen lines.
constexpr int cursorFirstLine = 14;

uint8_t Foreground(const ScreenCell& cell) {
  return cell.colour == startupColour ? startupForeground : static_cast<uint8_t>(cell.colour & 15);
}

void DrawCell(ConsolePicture& picture, const ScreenCell& cell, int column, int row, bool cursor) {
  const uint8_t colour = Foreground(cell);
  const int left = (column - 1) * consoleCellWidth_px;
  const int top = (row - 1) * consoleCellHeight_px;
  for (int line = 0; line < consoleCellHeight_px; ++line) {
    const uint8_t bits = cursor && line >= cursorFirstLine ? 0xFF : pc::cp437Glyphs[cell.code][line];
    uint8_t* out = &picture.pixels[top + line][left];
    for (int bit = 0; bit < consoleCellWidth_px; ++bit) out[bit] = (bits & (0x80 >> bit)) ? colour : 0;
  }
}

void Include(PictureArea& area, int column, int row) {
  const PictureArea cell{(column - 1) * consoleCellWidth_px, (row - 1) * consoleCellHeight_px,
                         column * consoleCellWidth_px - 1, row * consoleCellHeight_px - 1};
  if (area.right < area.left) {
    area = cell;
    return;
  }
  area = {std::min(area.left, cell.left), std::min(area.top, cell.top), std::max(area.right, cell.right),
          std::max(area.bottom, cell.bottom)};
}

}  // namespace

void ResetPicture(ConsolePicture& picture) {
  std::memset(picture.pixels, 0, sizeof picture.pixels);
  picture.cursorColumn = picture.cursorRow = 0;
  picture.drawn = false;
}

PictureArea UpdatePicture(ConsolePicture& picture, const ScreenGrid& grid) {
  // A full line leaves the cursor past its end; it shows on the last column.
  const int cursorColumn = std::clamp<int>(grid.cursorColumn, 1, consoleColumns);
  const int cursorRow = std::clamp<int>(grid.cursorRow, 1, consoleRows);
  PictureArea changed{0, 0, -1, -1};
  for (int row = 1; row <= consoleRows; ++row)
    for (int column = 1; column <= consoleColumns; ++column) {
      const ScreenCell& cell = CellAt(grid, column, row);
      const bool cursor = column == cursorColumn && row == cursorRow;
      const bool hadCursor = column == picture.cursorColumn && row == picture.cursorRow;
      if (picture.drawn && cell == CellAt(picture.shown, column, row) && cursor == hadCursor) continue;
      DrawCell(picture, cell, column, row, cursor);
      Include(changed, column, row);
    }
  picture.shown = grid;
  picture.cursorColumn = cursorColumn;
  picture.cursorRow = cursorRow;
  picture.drawn = true;
  return changed;
}

}  // namespace gomoku::text
