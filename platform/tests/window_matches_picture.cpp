// Test tool: does a screenshot of the window (XWD, as xwd writes it) show
// the reference picture (PPM, 640 x 480) at a whole scale, centred, with
// black around it? Prints the scale found and every mismatch counted.
//   window_matches_picture SHOT.xwd PICTURE.ppm [VISIBLE_HEIGHT]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "letterbox.h"

using namespace gomoku::platform;

namespace {

// A file that cannot be opened gives an empty vector, which both parsers turn down by its size.
std::vector<uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Checks no bounds: the caller makes sure that four bytes follow `at`. The first byte is widened
// before its shift because 0x80 or more, moved up by 24 bits, does not fit an int.
uint32_t Big32(const std::vector<uint8_t>& d, size_t at) {
  return (static_cast<uint32_t>(d[at]) << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) | d[at + 3];
}

// The position of the lowest set bit: 0xFF00 gives 8. A mask of 0 gives 0; without that test the
// loop would not end.
int Shift(uint32_t mask) {
  int shift = 0;
  while (mask != 0 && !(mask & 1)) mask >>= 1, ++shift;
  return shift;
}

struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
};

bool ParseXwd(const std::vector<uint8_t>& d, Shot& shot) {
  // The size is tested first, as the header fields read below reach up to byte 79.
  if (d.size() < 100 || Big32(d, 4) != 7 || Big32(d, 8) != 2) return false;  // version 7, ZPixmap
  const uint32_t headerSize = Big32(d, 0);
  shot.width = static_cast<int>(Big32(d, 16));
  shot.height = static_cast<int>(Big32(d, 20));
  const uint32_t byteOrder = Big32(d, 28);
  const uint32_t bitsPerPixel = Big32(d, 44);
  const uint32_t bytesPerLine = Big32(d, 48);
  const uint32_t masks[3] = {Big32(d, 56), Big32(d, 60), Big32(d, 64)};
  const uint32_t colours = Big32(d, 76);
  // The pixels come after the header and a colour table of 12 bytes an entry.
  const size_t data = headerSize + static_cast<size_t>(colours) * 12;
  const uint32_t bytes = bitsPerPixel / 8;
  // Fewer than 24 bits a pixel are refused, and so is a file too short for all its rows.
  if (bytes < 3 || data + static_cast<size_t>(bytesPerLine) * shot.height > d.size()) return false;
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      // Rows are stepped by the stated line length, which may be more than width times bytes
      // because of padding.
      const size_t at = data + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * bytes;
      uint32_t pixel = 0;
      // With byte order 0 the lowest byte comes first, so 56 34 12 becomes 0x123456; otherwise the
      // bytes are taken the other way round.
      for (uint32_t i = 0; i < bytes; ++i)
        pixel |= static_cast<uint32_t>(d[at + i]) << (8 * (byteOrder == 0 ? i : bytes - 1 - i));
      uint32_t rgb = 0;
      for (uint32_t mask : masks) rgb = (rgb << 8) | (((pixel & mask) >> Shift(mask)) & 0xFF);
      shot.rgb[static_cast<size_t>(y) * shot.width + x] = rgb;
    }
  return true;
}

// Takes only this exact header, 15 bytes, followed by 640 * 480 * 3 bytes of pixels. The size is
// compared first so that the header can be cut out without running past the end.
bool ParsePpm(const std::vector<uint8_t>& d, std::vector<uint32_t>& rgb) {
  const std::string header = "P6\n640 480\n255\n";
  if (d.size() != header.size() + 640 * 480 * 3 || std::string(d.begin(), d.begin() + header.size()) != header)
    return false;
  rgb.resize(640 * 480);
  for (size_t i = 0; i < rgb.size(); ++i) {
    const size_t at = header.size() + i * 3;
    rgb[i] = (d[at] << 16) | (d[at + 1] << 8) | d[at + 2];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: window_matches_picture SHOT.xwd PICTURE.ppm [VISIBLE_HEIGHT]\n";
    return 2;
  }
  const int visibleHeight = argc > 3 ? std::stoi(argv[3]) : screenHeight_px;
  Shot shot;
  std::vector<uint32_t> picture;
  if (!ParseXwd(ReadAll(argv[1]), shot)) {
    std::cerr << argv[1] << ": not a readable 24- or 32-bit XWD screenshot\n";
    return 2;
  }
  if (!ParsePpm(ReadAll(argv[2]), picture)) {
    std::cerr << argv[2] << ": not a 640 x 480 PPM picture\n";
    return 2;
  }
  // The expected place comes from LetterboxFor itself, so this compares the window with that
  // calculation and does not search for the picture.
  const Letterbox box = LetterboxFor(shot.width, shot.height, visibleHeight);
  // Blended pixels have no single picture pixel to be compared with, so this counts as a mismatch
  // (1), not as unusable input (2).
  if (box.scale == 0) {
    std::printf("window %d x %d: the picture is not at a whole scale\n", shot.width, shot.height);
    return 1;
  }
  long wrongPixels = 0, wrongBorder = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t seen = shot.rgb[static_cast<size_t>(y) * shot.width + x];
      const int px = x - box.left_px, py = y - box.top_px;
      // Must be settled before the divisions below: they truncate towards zero, so at scale 2 a px
      // of -1 would pass for picture column 0.
      const bool inside = px >= 0 && py >= 0 && px < screenWidth_px * box.scale && py < visibleHeight * box.scale;
      if (!inside) {
        wrongBorder += seen != 0;
        continue;
      }
      const uint32_t wanted = picture[static_cast<size_t>(py / box.scale) * screenWidth_px + px / box.scale];
      // The counter moves only on a mismatch; the first five are printed, the rest just counted.
      if (seen != wanted && wrongPixels++ < 5)
        std::fprintf(stderr, "window pixel (%d, %d), picture (%d, %d): %06X, wanted %06X\n", x, y, px / box.scale,
                     py / box.scale, seen, wanted);
    }
  std::printf("window %d x %d, scale %d, picture at (%d, %d): %ld wrong pixels, %ld non-black border pixels\n",
              shot.width, shot.height, box.scale, box.left_px, box.top_px, wrongPixels, wrongBorder);
  return wrongPixels == 0 && wrongBorder == 0 ? 0 : 1;
}
