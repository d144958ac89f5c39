// The frame (the pixels of the window or of the full screen, in the
// display's own format) and the painting of the picture into it.
#pragma once

#include <cstdint>
#include <functional>

#include "letterbox.h"
#include "screen_state.h"

namespace gomoku::platform {

// Pixels in the display's own format: 1 to 4 bytes each, in the host's byte
// order.
struct Frame {
  uint8_t* pixels;
  int pitch_bytes;
  int width_px, height_px;
  int bytesPerPixel;
  uint32_t mapped[colourCount];  // each colour of the palette as a frame pixel
  // Any colour (0xRRGGBB) as a frame pixel: a shrunk picture blends colours.
  std::function<uint32_t(uint32_t rgb)> mapRgb;
};

// Every pixel of the frame the same.
void FillFrame(const Frame& frame, uint32_t pixel);

// Paints a rectangle of the picture into the frame, each pixel a block of
// the whole scale, or, shrunk, each frame pixel the mean colour of the
// picture pixels it covers; returns the painted area.
SurfaceRect PaintScaled(const ScreenState& picture, const Letterbox& box, const PixelRect& rect, const Frame& frame);

}  // namespace gomoku::platform
