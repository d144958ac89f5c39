// Module KLAV: the key filter that CursorInput calls after every poll (the
// Cyrillic layout while Scroll Lock is on, upper-casing, acceptance by the
// option word, the 0.1 s pause on graphics screens) and a wait of some seconds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gomoku::KLAV {

// Bits of the option word of CursorInput and KeyFilter.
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

// The buttons as the pointer driver reports them (interrupt 33h service 3).
inline constexpr int16_t LeftButton = 1;
inline constexpr int16_t RightButton = 2;


// One key of the Cyrillic layout: the code the Latin layout delivers and the
// code page 866 character on the same key.
struct LayoutPair {
  uint8_t keyCode;
  uint8_t resultCode;
};

extern const std::array<LayoutPair, 69> cyrillicLayout;

void KeyFilter(int16_t& savedButtons, int16_t& savedPointerX, int16_t& savedPointerY,
               int16_t& buttons, int16_t& pointerY, int16_t& pointerX, int16_t& shiftState,
               int16_t& options, int16_t& effectiveOptions, int16_t& page, int16_t& accepted,
               std::string& keyText);

void WaitSeconds(double& seconds);

}  // namespace gomoku::KLAV
