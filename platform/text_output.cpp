// The text layer on the picture: 8 x 16 cells, printed glyph by glyph.
#include <algorithm>
#include <cstring>

#include "pc/cp437_font.h"
#include "screen_state.h"

namespace gomoku::platform {

namespace {

// Cell positions use this namespace's glyph size and the drawing uses the font's, so the build
// stops if the two ever differ.
static_assert(pc::glyphWidth_px == glyphWidth_px && pc::glyphHeight_px == glyphHeight_px);

// Pixels and cell record are written together so that they agree. The changed rectangle includes
// its far corner: row 2, column 5 marks (32, 16) to (39, 31).
void DrawGlyph(int row, int column, uint8_t character, uint8_t colour) {
  const int left = (column - 1) * glyphWidth_px;
  const int top = (row - 1) * glyphHeight_px;
  pc::DrawGlyph(&screen.pixels[top][left], screenWidth_px, character, colour);
  screen.cells[row - 1][column - 1] = {character, colour};
  MarkChanged({left, top, left + glyphWidth_px - 1, top + glyphHeight_px - 1});
}

// Past the last row the text rows move up one, as a console scrolls.
void NewLine() {
  screen.printColumn = 1;
  if (screen.printRow < screen.rowCount) {
    ++screen.printRow;
    return;
  }
  const int height_px = VisibleHeight_px();
  // Source and destination overlap, which memmove allows and memcpy does not.
  std::memmove(&screen.pixels[0][0], &screen.pixels[glyphHeight_px][0],
               sizeof screen.pixels[0] * (height_px - glyphHeight_px));
  std::memset(&screen.pixels[height_px - glyphHeight_px][0], 0, sizeof screen.pixels[0] * glyphHeight_px);
  // The cells move with the pixels, or reading the text back would give rows that no longer stand
  // there.
  std::memmove(&screen.cells[0][0], &screen.cells[1][0], sizeof screen.cells[0] * (screen.rowCount - 1));
  std::memset(&screen.cells[screen.rowCount - 1][0], 0, sizeof screen.cells[0]);
  MarkChanged({0, 0, screenWidth_px - 1, height_px - 1});
}

void PrintCharacter(uint8_t character) {
  // The line ends before the next character, not after column 80. A full last row therefore stays
  // put until something more is printed, and printColumn may rest at 81.
  if (screen.printColumn > textColumns) NewLine();
  DrawGlyph(screen.printRow, screen.printColumn, character, static_cast<uint8_t>(screen.textColour));
  ++screen.printColumn;
}

}  // namespace

// Masking wraps a colour into range, which works only while colourCount is a power of two.
void SetTextColour(int colour) { screen.textColour = colour & (colourCount - 1); }

void SetTextPosition(int row, int column) {
  if (row != keepPosition) screen.printRow = std::clamp(row, 1, screen.rowCount);
  if (column != keepPosition) screen.printColumn = std::clamp(column, 1, textColumns);
}

void PrintText(std::string_view text, bool endLine) {
  for (char character : text) PrintCharacter(static_cast<uint8_t>(character));
  if (endLine) NewLine();
}

void TabToColumn(int column) {
  column = std::clamp(column, 1, textColumns);
  // After a new line the column is 1, so the spaces then run from the row's start up to the
  // target.
  if (screen.printColumn > column) NewLine();
  while (screen.printColumn < column) PrintCharacter(' ');
}

std::string DecimalText(int16_t value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

}  // namespace gomoku::platform
