// The 16 standard colours of the PC's text and 16-colour graphics modes.
#pragma once

#include <cstdint>

namespace gomoku::pc {

inline constexpr int vgaColourCount = 16;

// 0xRRGGBB, by colour number: 0 black, 7 light grey, 10 light green, ...
inline constexpr uint32_t standardPalette[vgaColourCount] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace gomoku::pc
