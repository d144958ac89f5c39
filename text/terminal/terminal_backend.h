// Pieces of the terminal console backend, shared between its files. Only the
// backend includes curses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gomoku::text {

// Whether TERM names a terminal type that terminfo knows, without a word on
// the terminal; if so, its clear-screen sequence goes to clearSequence.
bool ProbeTerminalType(char* clearSequence, std::size_t size);

// Key input: curses' key numbers and characters as the console's key codes.
// Up to two codes go to codes; the count is returned (0 for a key that is
// not one, such as a resize).
int KeyCodesOfCursesKey(int cursesKey, int codes[2]);
int KeyCodesOfCharacter(uint32_t character, int codes[2]);
// Home, End and the other cursor keys in the forms common terminals send,
// where the terminfo entry lacks them.
void DefineMissingKeySequences();

// Output: the console grid copied to the terminal.
enum class FrameGlyphs : uint8_t { Unicode, LineDrawing };
void PrepareTerminalColours();
void PaintGrid(FrameGlyphs glyphs);
// Shown instead of the grid while the terminal is smaller than the screen.
void PaintSizeNotice(int columns, int rows);

}  // namespace gomoku::text
