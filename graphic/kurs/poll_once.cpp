/*
 * Performs one poll for CursorInput: reads at most one key, the shift flags and, if a driver is
 * present, the pointer, then hands everything to KLAV::KeyFilter. The verdict comes back in
 * working.accepted, which the caller's loop tests. The filter must run last because it needs both
 * the fresh readings and the values saved at entry.
 */
#include "graphic/klav/klav.h"
#include "bios_calls.h"
#include "cursor_geometry.h"
#include "graphic/kurs/kurs.h"
#include "working_state.h"

namespace gomoku::KURS {

using namespace platform;

namespace {

constexpr int16_t trueValue = -1;
// The text screen's 8 x 8 character cells in pointer driver units.
constexpr int textCellHeight_units = 8;

// Divides rounding down and counts cells from 1: 50 units in cells of 8 give 7. The correction for
// a negative remainder makes -1 give cell 0 instead of sharing cell 1 with 0 to 7.
int16_t CellNumber(uint16_t driverUnits, int cellSize) {
  const int value = static_cast<int16_t>(driverUnits);
  const int quotient = value / cellSize - (value % cellSize < 0 ? 1 : 0);
  return static_cast<int16_t>(quotient + 1);
}

char ReadConsoleByte(const Registers& out) { return static_cast<char>(LowByte(out.ax)); }

}  // namespace

void PollOnce(int16_t& buttons, int16_t& pointerY, int16_t& pointerX, int16_t& options,
              int16_t& page, std::string& keyText) {
  working.shiftState = 0;
  // Starts each poll as accepted, so it stays so unless KeyFilter clears it.
  working.accepted = trueValue;
  keyText.clear();
  const Registers key = Interrupt(dosInterrupt, directConsoleInput, 0, 0, consoleInputRequest);
  if ((key.flags & zeroFlag) == 0) {
    keyText += ReadConsoleByte(key);
    // An extended key's scan code is already waiting behind its 0 byte.
    if (keyText[0] == '\0')
      keyText +=
          ReadConsoleByte(Interrupt(dosInterrupt, directConsoleInput, 0, 0, consoleInputRequest));
  }
  working.shiftState = LowByte(Interrupt(keyboardInterrupt, getShiftFlags).ax);
  if (pointerDriverPresent != 0) {
    const Registers pointer = Interrupt(pointerInterrupt, getPointerState);
    buttons = static_cast<int16_t>(pointer.bx);
    pointerX = static_cast<int16_t>(pointer.cx);
    pointerY = static_cast<int16_t>(pointer.dx);
    if ((static_cast<uint16_t>(working.effectiveOptions) & CellPlacement) != 0) {
      pointerX = CellNumber(pointer.cx, cellWidth_px);
      pointerY = CellNumber(pointer.dx, page < 0 ? cellHeight_px : textCellHeight_units);
    }
  }
  KLAV::KeyFilter(working.savedButtons, working.savedPointerX, working.savedPointerY, buttons,
                  pointerY, pointerX, working.shiftState, options, working.effectiveOptions, page,
                  working.accepted, keyText);
}

}  // namespace gomoku::KURS
