/*
 * Waits for one accepted key or pointer event, with a blinking bar on a graphics screen or the
 * BIOS cursor on the text screen. CursorInput checks memory, derives the effective options and
 * height, checks those against the screen, and then runs one of two loops around PollOnce, which
 * ends them by leaving working.accepted non-zero. Everything the loops and PollOnce share lives in
 * the module's single working record. The options must be derived before the height check, and the
 * caller's pointer values saved before the first poll overwrites them.
 */
#include <algorithm>
#include <cstdlib>

#include "bios_calls.h"
#include "cursor_geometry.h"
#include "graphic/kurs/kurs.h"
#include "working_state.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

namespace gomoku::KURS {

using namespace platform;

WorkingState working{};

namespace {

constexpr long minArrayBytes = 4096;
constexpr long minTextBytes = 1024;
constexpr int16_t maxCursorHeight = 14;
// Keeps AcceptKey, AcceptExtendedKey, CellPlacement and UpperCaseKeys; the seven bits dropped are
// the pointer events in pointerConditions, which could not occur without a driver.
constexpr uint16_t keptWithoutPointer = 0x603;
constexpr uint16_t pointerConditions = 0x1FC;
constexpr uint16_t keyConditions = AcceptKey | AcceptExtendedKey;
// The driver counts each hide down by one, while shows raise the counter no higher than 0, where
// the pointer is visible. A graphics call with a bar ends with two hides, so a single show in the
// next call would not bring the pointer back.
constexpr int pointerShowsAtEntry = 3;
constexpr int textModeRows = 25;
constexpr int textModeColumns = 80;
constexpr int16_t paintBar = 0;
constexpr int16_t restoreBackground = 1;

bool Has(int16_t word, uint16_t bits) { return (static_cast<uint16_t>(word) & bits) != 0; }

// The save area is a fixed module table, so a call allocates nothing; each
// call starts it afresh.
void CreateSaveArea() { working.saveArea = {}; }

void Fail(std::string& keyText) { keyText = FailMarker; }

// With options 40Fh and a driver, pointerBits is 00Ch; without one the word shrinks to 403h and
// pointerBits to 0. The height becomes 0 when neither key bit is set, so such a call has no bar
// and passes the height limit whatever the caller gave.
void DeriveOptions(int16_t options, int16_t cursorHeight) {
  working.effectiveOptions =
      pointerDriverPresent != 0 ? options : static_cast<int16_t>(options & keptWithoutPointer);
  working.pointerBits = static_cast<int16_t>(working.effectiveOptions & pointerConditions);
  working.effectiveHeight = Has(working.effectiveOptions, keyConditions) ? cursorHeight : 0;
}

// Depends on the events asked for, not on the driver flag alone: a keys-only call leaves the
// pointer's visibility as it found it.
void PointerService(uint16_t service) {
  if (working.pointerBits != 0) Interrupt(pointerInterrupt, service);
}

struct Bar {
  int cursorPos1;
  int cursorPos2;
  bool cellPlacement;
  int height;
  int colour;

  Pixel At(int i, int j) const { return CursorPixel(cursorPos1, cursorPos2, cellPlacement, i, j); }
};

void SaveBackground(const Bar& bar) {
  for (int i = 0; i < barWidth_px; ++i)
    for (int j = 0; j < bar.height; ++j) {
      const Pixel p = bar.At(i, j);
      working.saveArea[i][j] = static_cast<int16_t>(ReadPixel(p.x, p.y));
    }
}

void DrawingStep(const Bar& bar) {
  if (working.blinkPhase == paintBar) {
    // Needs a height of at least 1, which GraphicsPath checks. Anchor (100, 200) with height 12
    // gives the box from (97, 195) to (104, 206), edges included.
    const Pixel topLeft = BarTopLeft(bar.cursorPos1, bar.cursorPos2, bar.cellPlacement, bar.height);
    const Pixel bottomRight = BarBottomRight(bar.cursorPos1, bar.cursorPos2, bar.cellPlacement);
    DrawFilledBox(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, bar.colour);
    return;
  }
  for (int i = 0; i < barWidth_px; ++i)
    for (int j = 0; j < bar.height; ++j) {
      const Pixel p = bar.At(i, j);
      SetPixel(p.x, p.y, working.saveArea[i][j]);
    }
}

void GraphicsPath(int16_t cursorPos1, int16_t cursorPos2, int16_t cursorColour, int16_t& buttons,
                  int16_t& pointerY, int16_t& pointerX, int16_t& options, int16_t& page,
                  std::string& keyText) {
  // The absolute value comes before the remainder, because the remainder of a negative number
  // would be negative and no valid colour.
  const Bar bar{cursorPos1, cursorPos2, Has(working.effectiveOptions, CellPlacement),
                working.effectiveHeight, std::abs(static_cast<int>(cursorColour)) % colourCount};
  working.blinkPhase = paintBar;
  // The pointer must not be on screen while the background is read, or its
  // image would be saved and later painted back.
  PointerService(hidePointer);
  SaveBackground(bar);
  PointerService(showPointer);
  for (;;) {
    if (bar.height > 0) DrawingStep(bar);
    PollOnce(buttons, pointerY, pointerX, options, page, keyText);
    if (working.accepted != 0) break;
    working.blinkPhase = static_cast<int16_t>(1 - working.blinkPhase);
  }
  // The accepting poll may fall in either phase, so the background is put back regardless of the
  // current one. The pointer is hidden first to keep its image out of the restored pixels.
  if (bar.height > 0) {
    PointerService(hidePointer);
    working.blinkPhase = restoreBackground;
    DrawingStep(bar);
  }
}

// Start line 8 - h and end line 7 of an 8-line cell; a height of 0 (or one
// over 8) lands on a start line with the hide bit 20h set.
uint16_t CursorShape(int16_t height) {
  const int sign = (height > 0) - (height < 0);
  return static_cast<uint16_t>(((1 - sign) * 32 - height) * 256 + 0x0807);
}

void TextPath(int16_t& cursorPos1, int16_t& cursorPos2, int16_t& buttons, int16_t& pointerY,
              int16_t& pointerX, int16_t& options, int16_t& page, std::string& keyText) {
  // Clamps the caller's own variables, so the corrected position is visible after the return.
  cursorPos1 = std::clamp<int16_t>(cursorPos1, 1, textModeRows);
  cursorPos2 = std::clamp<int16_t>(cursorPos2, 1, textModeColumns);
  Interrupt(videoInterrupt, setCursorShape, 0, CursorShape(working.effectiveHeight));
  const auto pageByte = static_cast<uint16_t>(LowByte(static_cast<uint16_t>(page)) << 8);
  // The BIOS counts rows and columns from 0: row 25, column 80 becomes 184Fh.
  const auto rowColumn = static_cast<uint16_t>((cursorPos1 - 1) << 8 | (cursorPos2 - 1));
  do {
    Interrupt(videoInterrupt, setCursorPosition, pageByte, 0, rowColumn);
    PollOnce(buttons, pointerY, pointerX, options, page, keyText);
  } while (working.accepted == 0);
}

}  // namespace

void CursorInput(int16_t& cursorPos1, int16_t& cursorPos2, int16_t& cursorHeight, int16_t& options,
                 int16_t& buttons, int16_t& pointerY, int16_t& pointerX, int16_t& cursorColour,
                 int16_t& page, std::string& keyText) {
  CreateSaveArea();
  if (FreeArrayBytes() < minArrayBytes || FreeTextBytes() < minTextBytes) return Fail(keyText);
  DeriveOptions(options, cursorHeight);
  const uint8_t mode = LowByte(Interrupt(videoInterrupt, getVideoMode).ax);
  const bool textScreen = mode == textVideoMode;
  // A negative page stands for a graphics screen and a page from 0 up for the text screen; the
  // call is refused when the actual mode disagrees.
  if (working.effectiveHeight > maxCursorHeight || textScreen != (page >= 0)) return Fail(keyText);
  working.savedButtons = buttons;
  working.savedPointerX = pointerX;
  working.savedPointerY = pointerY;
  for (int n = 0; n < pointerShowsAtEntry; ++n) PointerService(showPointer);
  if (page < 0)
    GraphicsPath(cursorPos1, cursorPos2, cursorColour, buttons, pointerY, pointerX, options, page,
                 keyText);
  else
    TextPath(cursorPos1, cursorPos2, buttons, pointerY, pointerX, options, page, keyText);
  PointerService(hidePointer);
}

}  // namespace gomoku::KURS
