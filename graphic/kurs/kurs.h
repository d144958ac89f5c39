// Module KURS: the blocking pointer-and-cursor input routine and a wait of
// some milliseconds. Every parameter is the caller's own variable; booleans
// are 16-bit, 0 false and -1 true. Not re-entrant.
#pragma once

#include <cstdint>
#include <string>

namespace KURS {

inline constexpr uint16_t AcceptKey = 0x001;
inline constexpr uint16_t AcceptExtendedKey = 0x002;
inline constexpr uint16_t AcceptLeftDown = 0x004;
inline constexpr uint16_t AcceptRightDown = 0x008;
inline constexpr uint16_t AcceptLeftUp = 0x010;
inline constexpr uint16_t AcceptRightUp = 0x020;
inline constexpr uint16_t AcceptLeftChange = 0x040;
inline constexpr uint16_t AcceptRightChange = 0x080;
inline constexpr uint16_t AcceptPointerMove = 0x100;
inline constexpr uint16_t CellPlacement = 0x200;
inline constexpr uint16_t UpperCaseKeys = 0x400;

// Three bytes 255: the key text of a call that could not run.
inline const std::string FailMarker(3, '\xFF');

void CursorInput(int16_t& cursorPos1, int16_t& cursorPos2, int16_t& cursorHeight,
                 int16_t& options, int16_t& buttons, int16_t& pointerY, int16_t& pointerX,
                 int16_t& cursorColour, int16_t& page, std::string& keyText);

void DelayMilliseconds(int16_t& milliseconds);

}  // namespace KURS

// Set by the main program; lets CursorInput use the pointer driver.
extern int16_t pointerDriverPresent;
