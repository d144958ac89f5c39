// Where the 640 x 480 picture sits in a window: the largest whole scale that
// fits, centred, black around it, and the way back from a window point.
#pragma once

#include <cstdint>

#include "screen_state.h"

namespace gomoku::platform {

struct Letterbox {
  int scale;
  int left_px, top_px;  // surface pixel of the picture's top left corner
};

Letterbox LetterboxFor(int surfaceWidth_px, int surfaceHeight_px, int visibleHeight_px);

// The largest whole scale at which a window of the picture fits the area.
int ScaleToFit(int areaWidth_px, int areaHeight_px, int visibleHeight_px);

// The screen pixel under a surface pixel, held to the picture's edges.
struct ScreenPoint {
  int x_px, y_px;
};
ScreenPoint ScreenPointOf(const Letterbox& box, double surfaceX_px, double surfaceY_px, int visibleHeight_px);

// Surface rectangle, clipped to the surface; empty when width or height is 0.
struct SurfaceRect {
  int x, y, width, height;
};
SurfaceRect ScaledRect(const Letterbox& box, const PixelRect& rect, int surfaceWidth_px, int surfaceHeight_px);

// Paints a rectangle of the picture, scaled, into 32-bit surface pixels,
// each colour index looked up in `mapped`; returns the painted area.
SurfaceRect PaintScaled(const Letterbox& box, const PixelRect& rect, const uint32_t mapped[colourCount],
                        uint32_t* surfacePixels, int pitch_bytes, int surfaceWidth_px, int surfaceHeight_px);

}  // namespace gomoku::platform
