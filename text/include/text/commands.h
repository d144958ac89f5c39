// Keys to command letters. The cursor commands come from the cursor keys
// alone and E from Enter and Space alone: typed letters and digits other than
// N, Q, A, P and H mean nothing.
#pragma once

namespace gomoku::text {

// E stone, N new game, Q quit, A autoplay, L R U D cursor straight,
// 7 9 1 3 cursor diagonally (the keypad digits), P and H nothing of their own.
inline constexpr char noCommand = '\0';
// Backspace takes a move back, ? or F2 moves the cursor to a hint (F2 where
// a keyboard layout has ? elsewhere): keys that give no other command, so they act only where they are live and are ignored
// like any key without a command elsewhere.
inline constexpr char takeBackCommand = 'T';
inline constexpr char hintCommand = '?';

struct LiveKeys {
  bool takeBack;  // a stone to take back
  bool hint;      // a game in play
};

// The command of a key with a character, already upper-cased; noCommand if none.
char CommandOfCharacter(int code);
// The command of a key without a character, by its scan code; noCommand if none.
char CommandOfScanCode(int scanCode);

// Discards every key that is waiting, both codes of a cursor key included.
void FlushKeyboard();
// One key code, a to z turned into A to Z.
int ReadUpcasedKey();
// Waits for a key that gives a command, the console cursor on the board cell;
// an ignored key discards the keys typed ahead of it.
char AwaitCommand(int column, int row, LiveKeys live = {});

}  // namespace gomoku::text
