/*
 * Splits the console's calls in two: output changes the one shared consoleGrid, while keys,
 * announcements and showing pass to the backend. OpenConsole has to come before any output, as it
 * gives the grid its blank cells and its cursor.
 */
#include <array>
#include <charconv>

// The console's calls: output into the grid, the rest handed to the backend.
#include "text/console.h"

#include "console_backend.h"
#include "console_grid.h"

namespace gomoku::text {

ScreenGrid consoleGrid;

void ResetConsoleGrid() {
  // Set before the clear, because ClearGrid fills the cells with the current colour.
  consoleGrid.colour = startupColour;
  ClearGrid(consoleGrid);
}

void OpenConsole() {
  ResetConsoleGrid();
  BackendOpen();
}

void CloseConsole() { BackendClose(); }

void SetForeground(int colour) { consoleGrid.colour = static_cast<int8_t>(colour); }

void GoToPosition(int column, int row) { MoveGridCursor(consoleGrid, column, row); }

void WriteCharacter(uint8_t code) { PutGridCode(consoleGrid, code); }

void WriteText(std::string_view text) {
  for (const char character : text) PutGridCode(consoleGrid, static_cast<uint8_t>(character));
}

void WriteRightAligned(int value, int width) {
  // Room for a 32-bit int at its longest, the 11 characters of -2147483648, so the conversion
  // cannot run out of space.
  std::array<char, 12> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<int>(end - digits.data());
  // 42 in width 5 has length 2, so three blanks go first; a minus sign counts towards the length.
  for (int pad = length; pad < width; ++pad) PutGridCode(consoleGrid, ' ');
  WriteText(std::string_view(digits.data(), static_cast<std::size_t>(length)));
}

void EndLine() { EndGridLine(consoleGrid); }

void ClearToLineEnd() { ClearGridLineEnd(consoleGrid); }

void ClearConsole() { ClearGrid(consoleGrid); }

void RestoreStartupColours() { consoleGrid.colour = startupColour; }

const ScreenGrid& ConsoleScreen() { return consoleGrid; }

void Announce(std::string_view text) { BackendAnnounce(text); }

bool KeyWaiting() { return BackendKeyWaiting(); }

int ReadKeyCode() { return BackendReadKeyCode(); }

void ShowConsole() { BackendShow(); }

}  // namespace gomoku::text
