/*
 * Works out where the picture lies in a frame and converts between the two coordinate systems.
 * LetterboxFor picks the scale, size and margins; its box then goes to ScaledRect, which turns
 * picture pixels into frame pixels, and to ScreenPointOf, which goes the other way. The box does
 * not store the visible height, so the calls must agree on it.
 */
#include "letterbox.h"

#include <algorithm>
#include <cmath>

namespace gomoku::platform {

namespace {

// Gives 0 when not even one whole picture fits.
int WholeScaleFitting(int width_px, int height_px, int visibleHeight_px) {
  return std::min(width_px / screenWidth_px, height_px / visibleHeight_px);
}

// A whole scale is kept while it fills this share of the limiting side: a
// maximised window of 1272 x 1000 would otherwise show the picture at 1.
constexpr long leastWholeFill_percent = 80;

// The largest size of the picture's own shape that fits.
WindowSize LargestFitting(int width_px, int height_px, int visibleHeight_px) {
  // Compares the two shapes by cross-multiplying, so no fraction is lost. Sizes are at least 1
  // because ScreenPointOf divides by them.
  if (static_cast<long>(width_px) * visibleHeight_px <= static_cast<long>(height_px) * screenWidth_px)
    return {std::max(width_px, 1), std::max(width_px * visibleHeight_px / screenWidth_px, 1)};
  return {std::max(height_px * screenWidth_px / visibleHeight_px, 1), std::max(height_px, 1)};
}

// Picture pixels [first, last] shown in frame pixels [first, end) along one
// axis of `shown` frame pixels for `size` picture pixels.
struct Span {
  int first, end;
};
// Rounds the start down and the end up, so partly covered frame pixels count: with 640 shown in
// 1000, picture pixel 1 gives [1, 4).
Span FrameSpan(int first, int last, int size, int shown) {
  return {static_cast<int>(static_cast<long>(first) * shown / size),
          static_cast<int>((static_cast<long>(last + 1) * shown + size - 1) / size)};
}

}  // namespace

Letterbox LetterboxFor(int frameWidth_px, int frameHeight_px, int visibleHeight_px) {
  const bool widthLimits =
      static_cast<long>(frameWidth_px) * visibleHeight_px <= static_cast<long>(frameHeight_px) * screenWidth_px;
  const long side_px = widthLimits ? frameWidth_px : frameHeight_px;
  const long pictureSide_px = widthLimits ? screenWidth_px : visibleHeight_px;
  int scale = WholeScaleFitting(frameWidth_px, frameHeight_px, visibleHeight_px);
  // For 1272 x 1000 and 480 rows, 64000 is below 80 * 1272 = 101760, so the scale becomes 0 and
  // the picture 1272 x 954.
  if (scale * pictureSide_px * 100 < leastWholeFill_percent * side_px) scale = 0;
  const WindowSize shown = scale > 0 ? WindowSize{screenWidth_px * scale, visibleHeight_px * scale}
                                     : LargestFitting(frameWidth_px, frameHeight_px, visibleHeight_px);
  return {scale, (frameWidth_px - shown.width_px) / 2, (frameHeight_px - shown.height_px) / 2, shown.width_px,
          shown.height_px};
}

// The 80 % rule is not applied here: an area of 1272 x 1000 gives a 640 x 480 window.
WindowSize WindowSizeFor(int areaWidth_px, int areaHeight_px, int visibleHeight_px) {
  const int scale = WholeScaleFitting(areaWidth_px, areaHeight_px, visibleHeight_px);
  if (scale > 0) return {screenWidth_px * scale, visibleHeight_px * scale};
  return LargestFitting(areaWidth_px, areaHeight_px, visibleHeight_px);
}

ScreenPoint ScreenPointOf(const Letterbox& box, double frameX_px, double frameY_px, int visibleHeight_px) {
  const int x = static_cast<int>(std::floor((frameX_px - box.left_px) * screenWidth_px / box.width_px));
  const int y = static_cast<int>(std::floor((frameY_px - box.top_px) * visibleHeight_px / box.height_px));
  // A point in the black border gives the nearest edge pixel.
  return {std::clamp(x, 0, screenWidth_px - 1), std::clamp(y, 0, visibleHeight_px - 1)};
}

SurfaceRect ScaledRect(const Letterbox& box, const PixelRect& rect, int frameWidth_px, int frameHeight_px,
                       int visibleHeight_px) {
  const Span columns = FrameSpan(rect.left, rect.right, screenWidth_px, box.width_px);
  const Span rows = FrameSpan(rect.top, rect.bottom, visibleHeight_px, box.height_px);
  const int left = std::max(box.left_px + columns.first, 0);
  const int top = std::max(box.top_px + rows.first, 0);
  const int right = std::min({box.left_px + columns.end, box.left_px + box.width_px, frameWidth_px});
  const int bottom = std::min({box.top_px + rows.end, box.top_px + box.height_px, frameHeight_px});
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {left, top, right - left, bottom - top};
}

}  // namespace gomoku::platform
