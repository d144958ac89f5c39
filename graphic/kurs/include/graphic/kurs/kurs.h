// Module KURS: the blocking pointer-and-cursor input routine and a wait of
// some milliseconds. Every parameter is the caller's own variable; booleans
// are 16-bit, 0 false and -1 true. Not re-entrant.
#pragma once

#include <cstdint>
#include <string>

#include "graphic/klav/klav.h"

namespace gomoku::KURS {

// The option word is KLAV's too: KeyFilter decides by it what is accepted.
using KLAV::AcceptKey;
using KLAV::AcceptExtendedKey;
using KLAV::AcceptLeftDown;
using KLAV::AcceptRightDown;
using KLAV::AcceptLeftUp;
using KLAV::AcceptRightUp;
using KLAV::AcceptLeftChange;
using KLAV::AcceptRightChange;
using KLAV::AcceptPointerMove;
using KLAV::CellPlacement;
using KLAV::UpperCaseKeys;
using KLAV::LeftButton;
using KLAV::RightButton;

// Three bytes 255: the key text of a call that could not run.
inline const std::string FailMarker(3, '\xFF');

void CursorInput(int16_t& cursorPos1, int16_t& cursorPos2, int16_t& cursorHeight,
                 int16_t& options, int16_t& buttons, int16_t& pointerY, int16_t& pointerX,
                 int16_t& cursorColour, int16_t& page, std::string& keyText);

void DelayMilliseconds(int16_t& milliseconds);

// Set by the main program; lets CursorInput use the pointer driver.
extern int16_t pointerDriverPresent;

}  // namespace gomoku::KURS
