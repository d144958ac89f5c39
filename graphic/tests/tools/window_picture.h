// The 640 x 480 picture inside a window dump: the window shows it centred,
// with a black letterbox around it, at a whole scale while that fills 80 %
// of the side that limits it, else as large as fits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbPicture {
  int width;
  int height;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row after row from the top
  // Bits of red, green and blue the source could hold: a 16-bit display
  // shows 5, 6 and 5, so 0x55 comes back as 0x52.
  int channelBits[3] = {8, 8, 8};
};

// An X window dump (xwd, ZPixmap, 8, 16, 24 or 32 bits a pixel; colours
// through the dump's colour map or the visual's masks), or none.
std::optional<RgbPicture> ReadXwd(const std::string& path);
// The colour a display of the picture's channel bits shows for an exact one.
uint32_t Displayed(uint32_t rgb, const RgbPicture& on);
// A binary PPM (P6, maxval 255), or none.
std::optional<RgbPicture> ReadPpm(const std::string& path);
bool WritePpm(const RgbPicture& picture, const std::string& path);

struct ScaledPicture {
  // 640 x 480; at a fractional scale each pixel is the window's under its
  // centre, so lines come back with blends at their edges.
  RgbPicture picture;
  int scale;  // 0 when not whole
  int offsetX;
  int offsetY;
  int width, height;  // the picture's size in the window
  // Game pixels whose scaled block is not one colour (whole scales only).
  long mixedBlocks;
};

// None when the window is smaller than 640 x 480.
std::optional<ScaledPicture> UndoWindowScale(const RgbPicture& window);
