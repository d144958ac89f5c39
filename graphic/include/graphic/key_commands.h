// What each key of the main screen means. The digits are the keypad with
// Num Lock on, the scan codes the keypad with it off and the cursor keys.
#pragma once

#include <cstdint>

#include "pc/scan_codes.h"

namespace gomoku::graphic {

struct CursorStep {
  int16_t code;
  int8_t columnStep;
  int8_t rowStep;
};

// By the PC scan code, the second byte after a 0.
inline constexpr CursorStep extendedKeySteps[] = {
    {pc::upScanCode, 0, +1},     {pc::downScanCode, 0, -1},   {pc::leftScanCode, -1, 0},
    {pc::rightScanCode, +1, 0},  {pc::homeScanCode, -1, +1},  {pc::pageUpScanCode, +1, +1},
    {pc::endScanCode, -1, -1},   {pc::pageDownScanCode, +1, -1},
};

inline constexpr CursorStep digitKeySteps[] = {
    {'8', 0, +1}, {'2', 0, -1}, {'4', -1, 0}, {'6', +1, 0},
    {'7', -1, +1}, {'9', +1, +1}, {'1', -1, -1}, {'3', +1, -1},
};

inline constexpr int16_t enterCode = 13;
inline constexpr int16_t escapeCode = 27;
inline constexpr int16_t spaceCode = ' ';
inline constexpr int16_t autoplayCode = 'A';
inline constexpr int16_t bossCode = 'B';
inline constexpr int16_t quitCode = 'Q';
// Keys the game's own table leaves without a meaning: Backspace (and the
// DEL that Ctrl+Backspace gives) takes a move back, ? or F2 (the same on
// every keyboard layout) gives a hint.
inline constexpr int16_t backspaceCode = 8;
inline constexpr int16_t deleteCharacterCode = 127;
inline constexpr int16_t hintCode = '?';
inline constexpr int16_t hintScanCode = pc::f2ScanCode;
// No key has it: what a click beside the board or on both buttons stands for.
inline constexpr char noCommand = '\0';

}  // namespace gomoku::graphic
