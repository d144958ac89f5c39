// The places a program reads input, as the backend is told of them.
#pragma once

namespace gomoku::platform {

enum class InputRead {
  ConsoleInput,      // interrupt 21h service 06h
  PointerState,      // interrupt 33h service 3
  ShiftFlags,        // interrupt 16h service 02h
  ReadKeyNoWait,
  WaitSecondsOrKey,  // at its start and at every step of its wait
};

}  // namespace gomoku::platform
