// Lines, boxes, circles and single pixels on the indexed picture. Drawing
// off the screen is clipped, pixel by pixel.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screen_state.h"

namespace gomoku::platform {

namespace {

// Callers pass 16-bit coordinates; wider ones are held to that range so a
// stray value cannot make a line or circle loop for ages.
constexpr int coordinateLimit = 32767;

int Held(int value) { return std::clamp(value, -coordinateLimit - 1, coordinateLimit); }

// Keeps the low four bits, so 16 wraps to 0 and 17 to 1, and an index never reaches past the
// palette.
uint8_t ColourIndex(int colour) { return static_cast<uint8_t>(colour & (colourCount - 1)); }

bool OnScreen(int x, int y) { return x >= 0 && x < screenWidth_px && y >= 0 && y < screenHeight_px; }

void Plot(int x, int y, uint8_t colour) {
  if (OnScreen(x, y)) screen.pixels[y][x] = colour;
}

// Cuts the box to the screen before marking it; one wholly outside ends up with its edges crossed
// and marks nothing.
void MarkBox(int left, int top, int right, int bottom) {
  PixelRect rect{std::max(left, 0), std::max(top, 0), std::min(right, screenWidth_px - 1),
                 std::min(bottom, screenHeight_px - 1)};
  if (!IsEmpty(rect)) MarkChanged(rect);
}

void PlotFourWay(int cx, int cy, int dx, int dy, uint8_t colour) {
  Plot(cx + dx, cy + dy, colour);
  Plot(cx - dx, cy + dy, colour);
  Plot(cx + dx, cy - dy, colour);
  Plot(cx - dx, cy - dy, colour);
}

// Walks one eighth of the circle from (radius, 0) until x meets y and mirrors each point into the
// other seven. A negative error keeps x, otherwise x steps in. Radius 2 gives (2,0) and (2,1),
// then x is 1 and y is 2 and the loop ends; radius 0 gives the centre alone.
void DrawRoundCircle(int cx, int cy, int radius, uint8_t colour) {
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    PlotFourWay(cx, cy, x, y, colour);
    PlotFourWay(cx, cy, y, x, colour);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

// Midpoint ellipse, first the flat part of each quadrant, then the steep part.
void DrawEllipse(int cx, int cy, int rx, int ry, uint8_t colour) {
  // The products of two squared radii outgrow 32 bits at the coordinate limit, hence the 64-bit
  // terms.
  const long long rx2 = static_cast<long long>(rx) * rx;
  const long long ry2 = static_cast<long long>(ry) * ry;
  long long x = 0;
  long long y = ry;
  long long px = 0;
  long long py = 2 * rx2 * y;
  long long p = ry2 - rx2 * ry + rx2 / 4;
  // px stays 2 * ry2 * x and py stays 2 * rx2 * y, both kept up by addition. While px is the
  // smaller, x moves at each step and y only when p is not negative. With rx 4 and ry 2 this plots
  // (0,2), (1,2), (2,2) and (3,1), leaving (4,0) to the steep part.
  while (px < py) {
    PlotFourWay(cx, cy, static_cast<int>(x), static_cast<int>(y), colour);
    ++x;
    px += 2 * ry2;
    if (p < 0) {
      p += ry2 + px;
    } else {
      --y;
      py -= 2 * rx2;
      p += ry2 + px - py;
    }
  }
  // p is worked out afresh for the steep part, where y moves at each step: it now tests the point
  // half a column to the right and one row down.
  p = ry2 * (2 * x + 1) * (2 * x + 1) / 4 + rx2 * (y - 1) * (y - 1) - rx2 * ry2;
  while (y >= 0) {
    PlotFourWay(cx, cy, static_cast<int>(x), static_cast<int>(y), colour);
    --y;
    py -= 2 * rx2;
    if (p > 0) {
      p += rx2 - py;
    } else {
      ++x;
      px += 2 * ry2;
      p += rx2 - py + px;
    }
  }
}

}  // namespace

// Bresenham's line for every direction, both ends included. From (0,0) to (3,1) the error starts
// at 2 and the pixels are (0,0), (1,0), (2,1) and (3,1).
void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  x1 = Held(x1), y1 = Held(y1), x2 = Held(x2), y2 = Held(y2);
  const uint8_t index = ColourIndex(colour);
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    Plot(x, y, index);
    if (x == x2 && y == y2) break;
    // Both tests use the error as it was before either step; when both hold, the step is diagonal.
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x += stepX;
    if (twice <= dx) error += dx, y += stepY;
  }
  MarkBox(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void DrawFilledBox(int x1, int y1, int x2, int y2, int colour) {
  // Corners may come in any order. They are clipped here because the fill below writes straight
  // into the rows, without Plot's check.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), screenWidth_px - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), screenHeight_px - 1);
  if (left > right || top > bottom) return;
  const uint8_t index = ColourIndex(colour);
  for (int y = top; y <= bottom; ++y) std::fill(&screen.pixels[y][left], &screen.pixels[y][right] + 1, index);
  MarkChanged({left, top, right, bottom});
}

void DrawCircle(int x, int y, int radius, int colour, float aspect) {
  if (radius < 0) return;
  x = Held(x), y = Held(y), radius = std::min(radius, coordinateLimit);
  // Written as a negated test so that NaN is caught too, along with zero, negative and infinite
  // values.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  // The radius is the longer of the two axes, as aspect stretches one of them.
  int rx = radius;
  int ry = radius;
  // Radius 100 gives axes of 100 by 50 at aspect 0.5, and of 50 by 100 at aspect 2.
  if (aspect < 1.0f) ry = static_cast<int>(std::nearbyint(radius * aspect));
  if (aspect > 1.0f) rx = static_cast<int>(std::nearbyint(radius / aspect));
  const uint8_t index = ColourIndex(colour);
  if (rx == ry) {
    DrawRoundCircle(x, y, radius, index);
  } else {
    DrawEllipse(x, y, rx, ry, index);
  }
  MarkBox(x - rx, y - ry, x + rx, y + ry);
}

int ReadPixel(int x, int y) { return OnScreen(x, y) ? screen.pixels[y][x] : -1; }

void SetPixel(int x, int y, int colour) {
  // Checked here rather than left to Plot, since a pixel off the screen must not be marked as
  // changed either.
  if (!OnScreen(x, y)) return;
  screen.pixels[y][x] = ColourIndex(colour);
  MarkChanged({x, y, x, y});
}

}  // namespace gomoku::platform
