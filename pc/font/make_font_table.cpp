// Build-time generator: reads 8 x 16 PSF console fonts (version 1 or 2,
// uncompressed), picks the glyph of each code page 437 character through
// each font's Unicode table, the first font that has it winning, and writes
// a C++ source defining cp437Glyphs. Fails when a character the programs
// show has no glyph.
//   make_font_table OUTPUT.cpp FONT.psf [MORE.psf...]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode of each code page 437 character; 0 has no glyph.
constexpr uint16_t cp437Unicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// What the programs print: printable ASCII, the arrows 24-27 and the line 196.
bool Required(int code) { return (code >= 0x20 && code <= 0x7E) || (code >= 24 && code <= 27) || code == 196; }

struct Font {
  int glyphCount = 0;
  int height = 0;
  int bytesPerGlyph = 0;
  size_t glyphsAt = 0;
  std::map<uint32_t, int> glyphOfUnicode;
};

uint32_t Read32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

bool ParsePsf1(const std::vector<uint8_t>& d, Font& font) {
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) return false;
  const int mode = d[2];
  font.glyphCount = (mode & 1) ? 512 : 256;
  font.height = d[3];
  font.bytesPerGlyph = font.height;
  font.glyphsAt = 4;
  size_t at = font.glyphsAt + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
  if (!(mode & 6)) return at <= d.size();
  for (int glyph = 0; glyph < font.glyphCount && at + 1 < d.size(); ++glyph) {
    bool inSequence = false;  // sequences of several code points name no single character
    for (; at + 1 < d.size(); at += 2) {
      const uint16_t value = static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;
      if (!inSequence) font.glyphOfUnicode.emplace(value, glyph);
    }
    at += 2;
  }
  return true;
}

bool ParsePsf2(const std::vector<uint8_t>& d, Font& font) {
  if (d.size() < 32 || Read32(d, 0) != 0x864AB572) return false;
  const uint32_t headerSize = Read32(d, 8);
  const uint32_t flags = Read32(d, 12);
  font.glyphCount = static_cast<int>(Read32(d, 16));
  font.bytesPerGlyph = static_cast<int>(Read32(d, 20));
  font.height = static_cast<int>(Read32(d, 24));
  if (Read32(d, 28) != 8) return false;
  font.glyphsAt = headerSize;
  size_t at = font.glyphsAt + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
  if (!(flags & 1)) return at <= d.size();
  for (int glyph = 0; glyph < font.glyphCount && at < d.size(); ++glyph) {
    bool inSequence = false;
    while (at < d.size() && d[at] != 0xFF) {
      if (d[at] == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      const uint8_t lead = d[at];
      const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      uint32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
      for (int i = 1; i < length && at + i < d.size(); ++i) value = (value << 6) | (d[at + i] & 0x3F);
      if (!inSequence) font.glyphOfUnicode.emplace(value, glyph);
      at += length;
    }
    ++at;
  }
  return true;
}

// The glyph's 16 rows, or nothing when the font lacks the character.
bool GlyphOf(const Font& font, const std::vector<uint8_t>& data, int code, uint8_t rows[16]) {
  int glyph = -1;
  if (font.glyphOfUnicode.empty()) {
    glyph = code;  // a font without a Unicode table is in code page order
  } else if (auto found = font.glyphOfUnicode.find(cp437Unicode[code]); found != font.glyphOfUnicode.end()) {
    glyph = found->second;
  }
  if (glyph < 0 || glyph >= font.glyphCount) return false;
  for (int line = 0; line < 16; ++line) rows[line] = data[font.glyphsAt + static_cast<size_t>(glyph) * 16 + line];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_font_table OUTPUT.cpp FONT.psf [MORE.psf...]\n";
    return 2;
  }
  uint8_t glyphs[256][16] = {};
  bool found[256] = {};
  found[0] = true;  // code 0 shows nothing
  std::string sources;
  for (int arg = 2; arg < argc; ++arg) {
    std::ifstream file(argv[arg], std::ios::binary);
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(file), {}};
    Font font;
    if (!ParsePsf1(data, font) && !ParsePsf2(data, font)) {
      std::cerr << "make_font_table: " << argv[arg] << " is not a PSF font\n";
      return 1;
    }
    if (font.height != 16 || font.bytesPerGlyph != 16 ||
        data.size() < font.glyphsAt + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph) {
      std::cerr << "make_font_table: " << argv[arg] << " is not a complete 8 x 16 font\n";
      return 1;
    }
    for (int code = 1; code < 256; ++code)
      if (!found[code]) found[code] = GlyphOf(font, data, code, glyphs[code]);
    sources += std::string(sources.empty() ? "" : ", ") + argv[arg];
  }

  std::string missing;
  for (int code = 1; code < 256; ++code) {
    if (found[code]) continue;
    if (Required(code)) {
      std::cerr << "make_font_table: no font has a glyph for character " << code << "\n";
      return 1;
    }
    missing += ' ';
    missing += std::to_string(code);
  }
  if (!missing.empty()) std::cerr << "make_font_table: no glyph, left blank:" << missing << "\n";

  std::ofstream out(argv[1]);
  out << "// Generated by make_font_table from " << sources << "; do not edit.\n"
      << "#include \"pc/cp437_font.h\"\n\n"
      << "namespace gomoku::pc {\n\n"
      << "const uint8_t cp437Glyphs[256][16] = {\n";
  for (const auto& rows : glyphs) {
    out << "  {";
    for (int line = 0; line < 16; ++line) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X%s", rows[line], line < 15 ? ", " : "");
      out << byte;
    }
    out << "},\n";
  }
  out << "};\n\n}  // namespace gomoku::pc\n";
  return out ? 0 : 1;
}
