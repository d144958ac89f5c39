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
  // Any colour (0xRRGGBB) as a frame pixel: a picture not at a whole scale
  // blends colours.
  std::function<uint32_t(uint32_t rgb)> mapRgb;
  // The display shows 8 bits a channel or more, so blends come out as they
  // are; with fewer (a colour map, 16 bits) a blend would take a colour the
  // picture does not have.
  bool showsBlends;
};

// Every pixel of the frame the same.
void FillFrame(const Frame& frame, uint32_t pixel);

// Paints a rectangle of the picture into the frame; returns the painted
// area. At a whole scale each pixel is a block. At any other size each frame
// pixel is the mean colour of the picture it covers, each picture pixel
// weighed by the part of it covered (the picture scaled up by a whole number
// and then smoothly down): every line of the picture carries the same light
// wherever it falls. Enlarged on a display that does not show blends, each
// frame pixel is the picture pixel under its centre.
SurfaceRect PaintScaled(const ScreenState& picture, const Letterbox& box, const PixelRect& rect, const Frame& frame);

}  // namespace gomoku::platform
