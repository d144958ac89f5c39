/*
 * Owns the one screen record that drawing, modes and interrupt services write to. Drawing only
 * widens a changed rectangle; PresentIfChanged later hands it to the device in one go, so many
 * small drawings cost one present.
 */
#include "screen_state.h"

#include <algorithm>
#include <cstring>

#include "device.h"

namespace gomoku::platform {

ScreenState screen;

int VisibleHeight_px() { return screen.rowCount * glyphHeight_px; }

void ResetScreenState() {
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  std::memcpy(screen.palette, standardPalette, sizeof screen.palette);
  std::memset(screen.cells, 0, sizeof screen.cells);
  screen.videoMode = textVideoMode;
  screen.rowCount = 25;
  screen.printRow = 1;
  screen.printColumn = 1;
  screen.textColour = 7;
  screen.cursorShape = 0x0607;
  screen.cursorPage = 0;
  screen.cursorRow = 0;
  screen.cursorColumn = 0;
  // One below visible, so the first show call brings the pointer up.
  screen.pointerShowCounter = -1;
  MarkAllChanged();
}

void MarkChanged(const PixelRect& rect) { screen.changed = Union(screen.changed, rect); }

void MarkAllChanged() { screen.changed = {0, 0, screenWidth_px - 1, screenHeight_px - 1}; }

void PresentIfChanged() {
  if (IsEmpty(screen.changed)) return;
  const PixelRect changed = screen.changed;
  // Emptied before the device is called, so a change marked during the present is kept for the
  // next one.
  screen.changed = noPixels;
  DevicePresent(screen, changed);
}

namespace {
// Whoever runs first, the screen is already as a program finds it at start.
const bool screenReady = (ResetScreenState(), true);
}  // namespace

}  // namespace gomoku::platform
