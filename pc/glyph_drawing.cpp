/*
 * Expands a character's font rows into picture bytes, one row per pitch_px step, without clipping:
 * the caller keeps all 8 x 16 pixels inside the picture.
 */
#include "pc/cp437_font.h"

namespace gomoku::pc {

void DrawGlyph(uint8_t* topLeft, int pitch_px, uint8_t character, uint8_t colour, int solidFromLine) {
  for (int line = 0; line < glyphHeight_px; ++line) {
    const uint8_t bits = line >= solidFromLine ? 0xFF : cp437Glyphs[character][line];
    uint8_t* out = topLeft + line * pitch_px;
    for (int bit = 0; bit < glyphWidth_px; ++bit) out[bit] = (bits & (0x80 >> bit)) ? colour : 0;
  }
}

}  // namespace gomoku::pc
