/*
 * Turns X window dumps and binary PPMs into rows of 0xRRGGBB pixels, writes PPMs, and shrinks a
 * window's picture back to 640 x 480. A dump goes through ReadXwd and then UndoWindowScale, which
 * finds the scale and margins from the window's size alone. The readers check sizes and format
 * before filling a picture and return none rather than a partial one.
 */
#include "window_picture.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int gameWidth_px = 640;
constexpr int gameHeight_px = 480;
constexpr uint32_t xwdZPixmap = 2;

// A file that cannot be opened gives an empty vector, which ReadXwd rejects by its size.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The caller must make sure that four bytes are there from at onwards.
uint32_t BigEndianWord(const std::vector<uint8_t>& data, std::size_t at) {
  return uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 |
         data[at + 3];
}

// Counts the zero bits below the mask: 0x00FF0000 gives 16. The test for zero keeps an empty mask
// from looping forever.
int MaskShift(uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

std::optional<RgbPicture> ReadXwd(const std::string& path) {
  const std::vector<uint8_t> data = ReadFile(path);
  // The fixed header is 25 words of 4 bytes, so past this check every field read below is inside
  // the data.
  if (data.size() < 100) return std::nullopt;
  auto field = [&](int index) { return BigEndianWord(data, static_cast<std::size_t>(index) * 4); };
  const uint32_t headerSize = field(0);
  const uint32_t format = field(2);
  const int width = static_cast<int>(field(4));
  const int height = static_cast<int>(field(5));
  const uint32_t byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11);
  const uint32_t bytesPerLine = field(12);
  const uint32_t masks[3] = {field(14), field(15), field(16)};
  const uint32_t colourEntries = field(19);
  if (format != xwdZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24)) return std::nullopt;
  // The pixels follow the header and the colour map, whose entries take 12 bytes each.
  const std::size_t pixelsAt = headerSize + static_cast<std::size_t>(colourEntries) * 12;
  if (data.size() < pixelsAt + static_cast<std::size_t>(bytesPerLine) * height) return std::nullopt;

  RgbPicture picture{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
  const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are stepped by bytesPerLine, not by width, because a dump may pad its lines.
      const std::size_t at = pixelsAt + static_cast<std::size_t>(y) * bytesPerLine +
                             static_cast<std::size_t>(x) * bytesPerPixel;
      uint32_t value = 0;
      for (int b = 0; b < bytesPerPixel; ++b) {
        // Byte order 0 puts the lowest byte first. With 4 bytes a pixel the first byte is then
        // shifted by 0, otherwise by 24.
        const int shift = byteOrder == 0 ? 8 * b : 8 * (bytesPerPixel - 1 - b);
        value |= uint32_t{data[at + b]} << shift;
      }
      uint32_t rgb = 0;
      for (int channel = 0; channel < 3; ++channel) {
        // The masks tell where each channel sits in the dump. Each level is moved down to bit 0,
        // then placed at 16, 8 or 0 for red, green and blue.
        const uint32_t level = (value & masks[channel]) >> MaskShift(masks[channel]);
        rgb |= (level & 0xFFu) << (16 - 8 * channel);
      }
      picture.pixels[static_cast<std::size_t>(y) * width + x] = rgb;
    }
  return picture;
}

std::optional<RgbPicture> ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  if (!in || magic != "P6" || maxValue != 255 || width <= 0 || height <= 0) return std::nullopt;
  // Skips the single whitespace byte after the maximum value. Left in, it would shift every colour
  // by one byte.
  in.get();
  RgbPicture picture{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
  for (uint32_t& pixel : picture.pixels) {
    uint8_t rgb[3];
    // A file that ends early gives none.
    if (!in.read(reinterpret_cast<char*>(rgb), 3)) return std::nullopt;
    pixel = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  }
  return picture;
}

bool WritePpm(const RgbPicture& picture, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  for (const uint32_t pixel : picture.pixels) {
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                         static_cast<char>(pixel)};
    out.write(rgb, 3);
  }
  // A stream that failed to open or write stays failed, so one test after the loop is enough.
  return static_cast<bool>(out);
}

std::optional<ScaledPicture> UndoWindowScale(const RgbPicture& window) {
  // The largest whole scale that fits both ways. A 1920 x 1080 window gives min(3, 2) = 2, with
  // margins of 320 and 60 pixels.
  const int scale = std::min(window.width / gameWidth_px, window.height / gameHeight_px);
  // The division yields 0 when the window is too small in either direction.
  if (scale < 1) return std::nullopt;
  ScaledPicture result{{gameWidth_px, gameHeight_px,
                        std::vector<uint32_t>(static_cast<std::size_t>(gameWidth_px) * gameHeight_px)},
                       scale, (window.width - gameWidth_px * scale) / 2,
                       (window.height - gameHeight_px * scale) / 2, 0};
  for (int y = 0; y < gameHeight_px; ++y)
    for (int x = 0; x < gameWidth_px; ++x) {
      // Maps a position within the scaled block of game pixel (x, y) to the window. The margins
      // and scale keep it inside the window.
      auto at = [&](int dx, int dy) {
        const int wx = result.offsetX + x * scale + dx;
        const int wy = result.offsetY + y * scale + dy;
        return window.pixels[static_cast<std::size_t>(wy) * window.width + wx];
      };
      // The top left pixel stands for the whole block. The loop below only records whether another
      // pixel disagrees.
      const uint32_t colour = at(0, 0);
      bool mixed = false;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) mixed = mixed || at(dx, dy) != colour;
      // Adds at most 1 a block, however many of its pixels disagree.
      result.mixedBlocks += mixed;
      result.picture.pixels[static_cast<std::size_t>(y) * gameWidth_px + x] = colour;
    }
  return result;
}
