// The 640 x 480 picture inside a window dump: the window shows it at an
// integer scale, centred, with a black letterbox around it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbPicture {
  int width;
  int height;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row after row from the top
};

// An X window dump (xwd, ZPixmap, 24 or 32 bits a pixel), or none.
std::optional<RgbPicture> ReadXwd(const std::string& path);
// A binary PPM (P6, maxval 255), or none.
std::optional<RgbPicture> ReadPpm(const std::string& path);
bool WritePpm(const RgbPicture& picture, const std::string& path);

struct ScaledPicture {
  RgbPicture picture;  // 640 x 480
  int scale;
  int offsetX;
  int offsetY;
  // Game pixels whose scaled block is not one colour.
  long mixedBlocks;
};

// None when the window is smaller than 640 x 480.
std::optional<ScaledPicture> UndoWindowScale(const RgbPicture& window);
