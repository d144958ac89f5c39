// The 8 x 16 glyphs of code page 437, generated at build time from a console
// font; row 0 is the top, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

namespace gomoku::pc {

extern const uint8_t cp437Glyphs[256][16];

}  // namespace gomoku::pc
