// What each key of the main screen means. The digits are the keypad with
// Num Lock on, the scan codes the keypad with it off and the cursor keys.
#pragma once

#include <cstdint>

namespace gomoku::graphic {

// The PC scan codes of the cursor keys, the second byte after a 0.
inline constexpr int16_t scanHome = 71;
inline constexpr int16_t scanUp = 72;
inline constexpr int16_t scanPgUp = 73;
inline constexpr int16_t scanLeft = 75;
inline constexpr int16_t scanRight = 77;
inline constexpr int16_t scanEnd = 79;
inline constexpr int16_t scanDown = 80;
inline constexpr int16_t scanPgDn = 81;

struct CursorStep {
  int16_t code;
  int8_t columnStep;
  int8_t rowStep;
};

inline constexpr CursorStep extendedKeySteps[] = {
    {scanUp, 0, +1},    {scanDown, 0, -1}, {scanLeft, -1, 0}, {scanRight, +1, 0},
    {scanHome, -1, +1}, {scanPgUp, +1, +1}, {scanEnd, -1, -1}, {scanPgDn, +1, -1},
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
// No key has it: what a click beside the board or on both buttons stands for.
inline constexpr char noCommand = '\0';

}  // namespace gomoku::graphic
