// The text console the text edition draws on and reads keys from: what the
// program calls. Output goes into one 80 x 25 screen grid; the backend the
// program names (a terminal, memory for tests, the page) shows that grid and
// supplies the key codes (console_backend.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "text/screen_grid.h"

namespace gomoku::text {

// Takes over the screen with a blank grid; a console that cannot (no
// terminal, one too small) says why in one line on standard error and ends
// the program with status 1.
void OpenConsole();
// Gives the screen back as it was found, then leaves it cleared with the
// cursor at the top left.
void CloseConsole();

// Output, whatever the backend. Texts are code page 437 bytes.
void SetForeground(int colour);
void GoToPosition(int column, int row);
void WriteCharacter(uint8_t code);
void WriteText(std::string_view text);
// The decimal value right-aligned in a field of width characters; a wider
// number takes the room it needs, so width 0 writes it with no padding.
void WriteRightAligned(int value, int width);
// Column 1 of the next row; what stands further right on the old row stays.
void EndLine();
void ClearToLineEnd();
// The whole screen blank in the current colour, the cursor at (1, 1).
void ClearConsole();
void RestoreStartupColours();
const ScreenGrid& ConsoleScreen();

// A line a screen reader would say, for a backend that can tell one (the
// page's live region); ASCII. The terminal says nothing; memory keeps it.
void Announce(std::string_view text);

// Keys. A key with a character arrives as that one code; a key without one
// (cursor keys, function keys) as 0 followed by its scan code.
bool KeyWaiting();
// Waits for a key without using the processor, the grid shown meanwhile with
// the cursor on it.
int ReadKeyCode();
// Shows the grid as it stands, with the cursor on it, without waiting: for
// work of the program long enough to be seen. In the page the browser also
// gets its turn, so that it neither freezes nor loses the keys meanwhile.
void ShowConsole();

}  // namespace gomoku::text
