// The software interrupt services the input modules reach through a record of
// ten 16-bit registers: video 10h (0Fh mode, 01h cursor shape, 02h cursor
// position), 15h 86h wait, 16h 02h shift flags, 21h 06h direct console input,
// and the pointer driver 33h (1 show, 2 hide, 3 buttons and position).
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace gomoku::platform {

struct Registers {
  uint16_t ax, bx, cx, dx, bp, si, di, flags, ds, es;
};

inline constexpr uint16_t zeroFlag = 0x0040;
inline constexpr uint16_t carryFlag = 0x0001;
inline constexpr uint16_t scrollLockFlag = 0x10;

void CallInterrupt(int number, const Registers& in, Registers& out);

// The two free-memory measures of the input routine's reserve check.
long FreeArrayBytes();
long FreeTextBytes();

}  // namespace gomoku::platform
