// The steps that both the main screen and the end screens take: a new game,
// dropping typed-ahead keys, waiting for input at a bar, and waiting for a
// button to be let go.
#pragma once

#include <cstdint>
#include <string>

namespace gomoku::graphic {

// A new game on the screen and in the engine.
void BeginGame();
// Drops every key typed ahead.
void FlushKeyboard();
// The program's one call of KURS::CursorInput: the graphics screen, the bar
// in light grey at (x, y), accepting what the options say. buttons is what
// was down before the call on entry and what was down at the accepted
// input on return; the pointer position and the key text come back too.
void AwaitCursorInput(int16_t x, int16_t y, int16_t height, int16_t options, int16_t& buttons,
                      int16_t& pointerY, int16_t& pointerX, std::string& keyText);
// Blocks until the buttons that pressed is a bit mask of are let go again.
void WaitForButtonRelease(int16_t cursorPos1, int16_t cursorPos2, int16_t pressed);

}  // namespace gomoku::graphic
