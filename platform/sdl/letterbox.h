// Where the 640 x 480 picture sits in a frame (the pixels of the window or
// of the full screen), centred, black around it: the largest whole scale
// that fits while it fills at least 80 % of the side that limits it, else
// the largest size of its own shape that fits (larger or smaller than the
// picture), never cropped; and the way back from a frame point.
#pragma once

#include "screen_state.h"

namespace gomoku::platform {

struct Letterbox {
  int scale;                // the whole scale, 0 at any other size
  int left_px, top_px;      // frame pixel of the picture's top left corner
  int width_px, height_px;  // the picture's size in the frame
  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

Letterbox LetterboxFor(int frameWidth_px, int frameHeight_px, int visibleHeight_px);

// The window for the picture in an area of the desktop: a whole multiple of
// the picture, or the shrunk picture when not even one fits.
struct WindowSize {
  int width_px, height_px;
};
WindowSize WindowSizeFor(int areaWidth_px, int areaHeight_px, int visibleHeight_px);

// The screen pixel under a frame pixel, held to the picture's edges.
struct ScreenPoint {
  int x_px, y_px;
};
ScreenPoint ScreenPointOf(const Letterbox& box, double frameX_px, double frameY_px, int visibleHeight_px);

// Frame rectangle, clipped to the frame; empty when width or height is 0.
struct SurfaceRect {
  int x, y, width, height;
};
// The frame pixels that show the picture rectangle.
SurfaceRect ScaledRect(const Letterbox& box, const PixelRect& rect, int frameWidth_px, int frameHeight_px,
                       int visibleHeight_px);

}  // namespace gomoku::platform
