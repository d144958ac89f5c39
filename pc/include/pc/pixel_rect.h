// Rectangles of picture pixels, the unit in which the backends of both
// editions track what changed and hand it to the display.
#pragma once

#include <algorithm>

namespace gomoku::pc {

// Edges included; empty when right < left or bottom < top.
struct PixelRect {
  int left, top, right, bottom;
};
inline constexpr PixelRect noPixels{0, 0, -1, -1};

constexpr bool IsEmpty(const PixelRect& rect) {
  return rect.right < rect.left || rect.bottom < rect.top;
}

constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace gomoku::pc
