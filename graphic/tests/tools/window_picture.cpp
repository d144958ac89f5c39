/*
 * Turns a screenshot of the game's window back into the 640 x 480 game picture. ReadXwd and
 * ReadPpm decode a file into rows of 0xRRGGBB and give none for input they reject. UndoWindowScale
 * then works out where the picture lies in the window and takes one window pixel per game pixel.
 * The channel depths found by ReadXwd travel with the picture, so that Displayed can round an
 * exact colour the way that display did before the two are compared.
 */
#include "window_picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int gameWidth_px = 640;
constexpr int gameHeight_px = 480;
constexpr uint32_t xwdZPixmap = 2;
// Visual classes up to this one show a pixel through the colour map.
constexpr uint32_t xwdPseudoColor = 3;
constexpr uint32_t xwdDirectColor = 5;

// A file that cannot be opened gives an empty vector, which ReadXwd turns down by its size check.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The caller must have checked that four bytes exist from `at`. Widening to uint32_t before the
// shift by 24 keeps a high byte out of an int's sign bit.
uint32_t BigEndianWord(const std::vector<uint8_t>& data, std::size_t at) {
  return uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 |
         data[at + 3];
}

}  // namespace

std::optional<RgbPicture> ReadXwd(const std::string& path) {
  const std::vector<uint8_t> data = ReadFile(path);
  // The highest field read below is number 19, which ends at byte 80, so this check covers every
  // header read.
  if (data.size() < 100) return std::nullopt;
  auto field = [&](int index) { return BigEndianWord(data, static_cast<std::size_t>(index) * 4); };
  const uint32_t headerSize = field(0);
  const uint32_t format = field(2);
  const int width = static_cast<int>(field(4));
  const int height = static_cast<int>(field(5));
  const uint32_t byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11);
  const uint32_t bytesPerLine = field(12);
  const uint32_t visualClass = field(13);
  const uint32_t masks[3] = {field(14), field(15), field(16)};
  const uint32_t colourEntries = field(19);
  if (format != xwdZPixmap || bitsPerPixel % 8 != 0 || bitsPerPixel < 8 || bitsPerPixel > 32) return std::nullopt;
  // The pixels follow the header and the colour map, whose cells take 12 bytes each: a four-byte
  // pixel value, then red, green and blue of two bytes each, then two bytes that are not read
  // here.
  const std::size_t pixelsAt = headerSize + static_cast<std::size_t>(colourEntries) * 12;
  if (data.size() < pixelsAt + static_cast<std::size_t>(bytesPerLine) * height) return std::nullopt;

  // The colour map: pixel value to 16-bit red, green and blue.
  std::map<uint32_t, std::array<uint16_t, 3>> colourMap;
  for (uint32_t i = 0; i < colourEntries; ++i) {
    const std::size_t at = headerSize + static_cast<std::size_t>(i) * 12;
    auto half = [&](std::size_t offset) { return static_cast<uint16_t>(data[at + offset] << 8 | data[at + offset + 1]); };
    colourMap[BigEndianWord(data, at)] = {half(4), half(6), half(8)};
  }
  const bool indexed = visualClass <= xwdPseudoColor;
  const bool directColour = visualClass == xwdDirectColor;

  RgbPicture picture{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
  // An indexed picture keeps the default of 8 bits a channel, since its colours come from the map
  // and not from masks. Otherwise the set bits of each mask give the depth: 0xF800 gives 5.
  if (!indexed)
    for (int channel = 0; channel < 3; ++channel) picture.channelBits[channel] = std::popcount(masks[channel]);
  const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are stepped by bytesPerLine, not by width times pixel size, because a row may end in
      // padding.
      const std::size_t at = pixelsAt + static_cast<std::size_t>(y) * bytesPerLine +
                             static_cast<std::size_t>(x) * bytesPerPixel;
      uint32_t value = 0;
      for (int b = 0; b < bytesPerPixel; ++b) {
        // Byte order 0 puts the lowest byte first. For a three-byte pixel the shifts are then 0,
        // 8, 16, and otherwise 16, 8, 0.
        const int shift = byteOrder == 0 ? 8 * b : 8 * (bytesPerPixel - 1 - b);
        value |= uint32_t{data[at + b]} << shift;
      }
      uint32_t rgb = 0;
      if (indexed) {
        const auto entry = colourMap.find(value);
        // One pixel value without a map entry fails the whole read, so no made-up colour reaches
        // the caller.
        if (entry == colourMap.end()) return std::nullopt;
        for (int channel = 0; channel < 3; ++channel) rgb |= static_cast<uint32_t>(entry->second[channel] >> 8) << (16 - 8 * channel);
      } else {
        for (int channel = 0; channel < 3; ++channel) {
          const uint32_t level = (value & masks[channel]) >> std::countr_zero(masks[channel]);
          const uint32_t top = masks[channel] >> std::countr_zero(masks[channel]);
          // Scales the level to 0..255, with half of top added to round to nearest: level 10 of 31
          // gives (2550 + 15) / 31 = 82.
          uint32_t eightBits = (level * 255 + top / 2) / std::max(top, 1u);
          // A direct-colour visual shows each level through the colour map,
          // whose entries hold one level of every channel.
          if (directColour) {
            const auto entry = std::find_if(colourMap.begin(), colourMap.end(), [&](const auto& cell) {
              return (cell.first & masks[channel]) >> std::countr_zero(masks[channel]) == level;
            });
            // With no matching cell the linearly scaled value stays.
            if (entry != colourMap.end()) eightBits = entry->second[channel] >> 8u;
          }
          rgb |= eightBits << (16 - 8 * channel);
        }
      }
      picture.pixels[static_cast<std::size_t>(y) * width + x] = rgb;
    }
  return picture;
}

// Rounds each channel to the nearest level the display has, then widens it as ReadXwd does, so
// both yield the same number. With 5 bits, 0x55 (85) becomes level (85 * 31 + 127) / 255 = 10, and
// that becomes 82, or 0x52.
uint32_t Displayed(uint32_t rgb, const RgbPicture& on) {
  uint32_t shown = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const uint32_t top = (1u << on.channelBits[channel]) - 1;
    const uint32_t exact = (rgb >> (16 - 8 * channel)) & 0xFF;
    const uint32_t level = (exact * top + 127) / 255;
    shown |= ((level * 255 + top / 2) / top) << (16 - 8 * channel);
  }
  return shown;
}

std::optional<RgbPicture> ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  if (!in || magic != "P6" || maxValue != 255 || width <= 0 || height <= 0) return std::nullopt;
  // Takes exactly the one whitespace byte after the maxval. Skipping whitespace in general could
  // swallow a first pixel whose value happens to be 0x0A or 0x20.
  in.get();
  RgbPicture picture{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
  for (uint32_t& pixel : picture.pixels) {
    uint8_t rgb[3];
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
  return static_cast<bool>(out);
}

std::optional<ScaledPicture> UndoWindowScale(const RgbPicture& window) {
  const int whole = std::min(window.width / gameWidth_px, window.height / gameHeight_px);
  if (whole < 1) return std::nullopt;
  // Compares the two aspect ratios by cross-multiplying, which avoids rounding; an exact 4:3
  // window counts as limited by its width.
  const bool widthLimits = window.width * gameHeight_px <= window.height * gameWidth_px;
  const int side = widthLimits ? window.width : window.height;
  // The 80 % test in integers. A 1920 x 1080 window has whole 2 and is limited by its height: 2 *
  // 480 * 5 = 4800 reaches 1080 * 4 = 4320, so the scale is 2 with offsets 320 and 60. At 1024 x
  // 768, 3200 falls short of 4096, so the scale is 0 and the picture fills the window.
  const int scale = whole * (widthLimits ? gameWidth_px : gameHeight_px) * 5 >= side * 4 ? whole : 0;
  const int width = scale > 0 ? gameWidth_px * scale
                    : widthLimits ? window.width
                                  : window.height * gameWidth_px / gameHeight_px;
  const int height = scale > 0 ? gameHeight_px * scale
                     : widthLimits ? window.width * gameHeight_px / gameWidth_px
                                   : window.height;
  ScaledPicture result{{gameWidth_px, gameHeight_px,
                        std::vector<uint32_t>(static_cast<std::size_t>(gameWidth_px) * gameHeight_px)},
                       scale, (window.width - width) / 2, (window.height - height) / 2, width, height, 0};
  std::copy(std::begin(window.channelBits), std::end(window.channelBits), result.picture.channelBits);
  auto windowPixel = [&](int wx, int wy) {
    return window.pixels[static_cast<std::size_t>(result.offsetY + wy) * window.width + result.offsetX + wx];
  };
  for (int y = 0; y < gameHeight_px; ++y)
    for (int x = 0; x < gameWidth_px; ++x) {
      uint32_t& pixel = result.picture.pixels[static_cast<std::size_t>(y) * gameWidth_px + x];
      if (scale == 0) {
        // The added half samples under the pixel's centre and stays inside: at width 1024, x = 639
        // gives 1023.
        pixel = windowPixel(static_cast<int>((x + 0.5) * width / gameWidth_px),
                            static_cast<int>((y + 0.5) * height / gameHeight_px));
        continue;
      }
      // The block's top left pixel stands for the whole block, and any pixel differing from it
      // marks the block as mixed.
      pixel = windowPixel(x * scale, y * scale);
      bool mixed = false;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) mixed = mixed || windowPixel(x * scale + dx, y * scale + dy) != pixel;
      result.mixedBlocks += mixed;
    }
  return result;
}
