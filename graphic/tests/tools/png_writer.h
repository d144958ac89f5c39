// Writes a picture of at most 16 colours as a small palette PNG, with our own
// deflate (fixed codes, runs and repeats of the row above), so the tests need
// no image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
  int width;
  int height;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row after row from the top
};

// False when the file cannot be written or the picture has more than 16 colours.
bool WritePalettePng(const RgbPicture& picture, const std::string& path);
