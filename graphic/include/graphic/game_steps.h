// The steps that both the main screen and the end screens take: a new game,
// dropping typed-ahead keys, and waiting for a button to be let go.
#pragma once

#include <cstdint>

namespace gomoku::graphic {

// A new game on the screen and in the engine.
void BeginGame();
// Drops every key typed ahead.
void FlushKeyboard();
// Blocks until the buttons that pressed is a bit mask of are let go again.
void WaitForButtonRelease(int16_t cursorPos1, int16_t cursorPos2, int16_t pressed);

}  // namespace gomoku::graphic
