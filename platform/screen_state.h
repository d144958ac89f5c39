// The state behind the screen services, shared by the core and the backends:
// the indexed picture, its palette, the text layer and the hardware cursor.
#pragma once

#include <cstdint>
#include <string>

#include "pc/pixel_rect.h"
#include "pc/vga_palette.h"
#include "platform/screen.h"

namespace gomoku::platform {

using pc::IsEmpty;
using pc::noPixels;
using pc::PixelRect;
using pc::standardPalette;
using pc::Union;

struct PrintedCell {
  uint8_t character;
  uint8_t colour;
};

struct ScreenState {
  uint8_t pixels[screenHeight_px][screenWidth_px];
  uint32_t palette[colourCount];  // 0xRRGGBB
  PrintedCell cells[textRows][textColumns];
  uint8_t videoMode;
  int rowCount;  // 30 on the graphics screen, 25 on the text screen
  int printRow, printColumn, textColour;
  uint16_t cursorShape;
  int cursorPage, cursorRow, cursorColumn;
  int pointerShowCounter;
  // What changed since the last present; a palette change marks everything.
  PixelRect changed;
};

extern ScreenState screen;
// SetWindowTitle's title; empty for the program's own name.
const std::string& WindowTitle();

// Rows of pixels a picture's mode shows: 480, or 400 for the 25 text rows.
inline int VisibleHeight_px(const ScreenState& picture) { return picture.rowCount * glyphHeight_px; }
int VisibleHeight_px();

static_assert(pc::vgaColourCount == colourCount);

// The screen as a program finds it at start: the text screen, all 0.
void ResetScreenState();
void MarkChanged(const PixelRect& rect);
void MarkAllChanged();
// Hands the changed part to the backend, if anything changed.
void PresentIfChanged();

}  // namespace gomoku::platform
