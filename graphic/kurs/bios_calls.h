// The software interrupt services KURS uses, each one call with only the
// registers it names set; every other input register is 0.
#pragma once

#include <cstdint>

#include "platform/interrupts.h"

namespace gomoku::KURS {

inline constexpr int videoInterrupt = 0x10;
inline constexpr int systemInterrupt = 0x15;
inline constexpr int keyboardInterrupt = 0x16;
inline constexpr int dosInterrupt = 0x21;
inline constexpr int pointerInterrupt = 0x33;

// From here to directConsoleInput the service number is the high byte of AX, 0x0F00 being service
// 0Fh; the pointer services fill the whole of AX. Equal values, such as 0x0200 for cursor position
// and shift flags, are told apart by the interrupt number.
inline constexpr uint16_t getVideoMode = 0x0F00;
inline constexpr uint16_t setCursorShape = 0x0100;
inline constexpr uint16_t setCursorPosition = 0x0200;
inline constexpr uint16_t systemWait = 0x8600;
inline constexpr uint16_t getShiftFlags = 0x0200;
inline constexpr uint16_t directConsoleInput = 0x0600;
// A value for DX, not AX: DL = FFh makes DOS service 06h read a key instead of writing a
// character.
inline constexpr uint16_t consoleInputRequest = 0x00FF;
inline constexpr uint16_t showPointer = 1;
inline constexpr uint16_t hidePointer = 2;
inline constexpr uint16_t getPointerState = 3;

inline platform::Registers Interrupt(int number, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0,
                           uint16_t dx = 0) {
  const platform::Registers in{ax, bx, cx, dx, 0, 0, 0, 0, 0, 0};
  platform::Registers out{};
  platform::CallInterrupt(number, in, out);
  return out;
}

inline uint8_t LowByte(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }

}  // namespace gomoku::KURS
