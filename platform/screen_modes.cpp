// Switching screens, clearing, and the palette.
#include <cstring>
#include <string>

#include "device.h"
#include "platform/interrupts.h"
#include "screen_state.h"

namespace gomoku::platform {

namespace {

std::string windowTitle;

void ClearText() {
  std::memset(screen.cells, 0, sizeof screen.cells);
  screen.printRow = 1;
  screen.printColumn = 1;
}

// Any SetPaletteEntry changes are lost here, since the standard palette is copied back. The device
// is opened before the screen state is touched.
void EnterMode(uint8_t mode, int rowCount, int textColour) {
  DeviceOpen();
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  std::memcpy(screen.palette, standardPalette, sizeof screen.palette);
  ClearText();
  screen.videoMode = mode;
  screen.rowCount = rowCount;
  screen.textColour = textColour;
  MarkAllChanged();
}

}  // namespace

void SetWindowTitle(std::string_view title) { windowTitle = title; }

const std::string& WindowTitle() { return windowTitle; }

void SetGraphicsScreen() { EnterMode(graphicsVideoMode, textRows, 15); }

void SetTextScreen() { EnterMode(textVideoMode, 25, 7); }

// Unlike a mode switch, this keeps the mode, palette and text colour; printing restarts at row 1,
// column 1.
void ClearScreen() {
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  ClearText();
  MarkAllChanged();
}

void SetPaletteEntry(int colour, uint32_t value) {
  // An index outside the palette is ignored, as it would write past the array.
  if (colour < 0 || colour >= colourCount) return;
  // Drops the top byte to keep 0xRRGGBB: 0x12345678 is stored as 0x345678.
  screen.palette[colour] = value & 0xFFFFFF;
  MarkAllChanged();
}

void RestoreDefaultPalette() {
  std::memcpy(screen.palette, standardPalette, sizeof screen.palette);
  MarkAllChanged();
}

}  // namespace gomoku::platform
