// The text console the text edition draws on and reads keys from. Output goes
// into one 80 x 25 screen grid; the backend linked in (a terminal, or memory
// for tests) shows that grid and supplies the key codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/screen_grid.h"

namespace gomoku::text {

// Output, shared by both backends. Texts are code page 437 bytes.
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

// Keys, from the backend. A key with a character arrives as that one code; a
// key without one (cursor keys, function keys) as 0 followed by its scan code.
bool KeyWaiting();
// Waits for a key without using the processor, the grid shown meanwhile with
// the cursor on it.
int ReadKeyCode();
// Shows the grid as it stands, with the cursor on it, without waiting: for
// work of the program long enough to be seen. In the page the browser also
// gets its turn, so that it neither freezes nor loses the keys meanwhile.
void ShowConsole();

// SystemError leaves its cause in errno. TerminalLacks: the terminal type is
// known but cannot do what the screen needs (place the cursor, clear).
enum class ConsoleOpening : uint8_t {
  Opened,
  NotATerminal,
  UnknownTerminal,
  TerminalLacks,
  TooSmall,
  SystemError
};

struct ConsoleStart {
  ConsoleOpening result;
  int columns;  // the size found, for TooSmall
  int rows;
  const char* lacking = nullptr;  // for TerminalLacks: what it cannot do, as words
};

// Takes over the terminal; on any result but Opened it is left as it was.
ConsoleStart OpenConsole();
// Gives the terminal back as it was found, then leaves it cleared with the
// cursor at the top left.
void CloseConsole();

}  // namespace gomoku::text
