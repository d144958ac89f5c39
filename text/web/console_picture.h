// The console grid as the PC's text mode shows it: 80 x 25 cells of 8 x 16
// pixels, each glyph in its colour on black, and the cursor as the bottom
// two lines of its cell, or as the whole cell in reverse video where a thin
// line is too small to find (a phone). One byte per pixel, a colour number of the
// standard palette. Kept up to date cell by cell, so a change costs only
// the cells it touched.
#pragma once

#include <cstdint>

#include "pc/cp437_font.h"
#include "pc/pixel_rect.h"
#include "text/screen_grid.h"

namespace gomoku::text {

inline constexpr int consoleCellWidth_px = pc::glyphWidth_px;
inline constexpr int consoleCellHeight_px = pc::glyphHeight_px;
inline constexpr int consoleWidth_px = consoleColumns * consoleCellWidth_px;
inline constexpr int consoleHeight_px = consoleRows * consoleCellHeight_px;
// The start-up colours: light grey on black.
inline constexpr uint8_t startupForeground = 7;

enum class CursorShape : uint8_t { Underline, Block };

struct ConsolePicture {
  uint8_t pixels[consoleHeight_px][consoleWidth_px];
  ScreenGrid shown;  // the grid the pixels show
  int cursorColumn, cursorRow;
  bool drawn;  // false: nothing is shown yet, every cell is to be drawn
  CursorShape cursorShape;  // kept by ResetPicture
};

using pc::PixelRect;

// Black, showing nothing; the next update draws every cell.
void ResetPicture(ConsolePicture& picture);
// The cursor's shape from the next update on.
void SetCursorShape(ConsolePicture& picture, CursorShape shape);
// Draws what differs between the grid and what the picture shows, the
// cursor on the grid's cursor cell; returns the pixels that changed.
PixelRect UpdatePicture(ConsolePicture& picture, const ScreenGrid& grid);

}  // namespace gomoku::text
