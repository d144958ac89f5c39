// The 8 x 16 glyphs of code page 437, generated at build time from a console
// font; row 0 is the top, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

namespace gomoku::pc {

inline constexpr int glyphWidth_px = 8;
inline constexpr int glyphHeight_px = 16;

extern const uint8_t cp437Glyphs[256][glyphHeight_px];

// Draws a glyph into a picture of one byte per pixel: its pixels in the
// colour, the rest 0. Lines from solidFromLine down are drawn full (the text
// mode's cursor); pitch_px is the picture's width.
void DrawGlyph(uint8_t* topLeft, int pitch_px, uint8_t character, uint8_t colour,
               int solidFromLine = glyphHeight_px);

}  // namespace gomoku::pc
