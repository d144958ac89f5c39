#include "letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gomoku::platform {

int ScaleToFit(int areaWidth_px, int areaHeight_px, int visibleHeight_px) {
  return std::max(1, std::min(areaWidth_px / screenWidth_px, areaHeight_px / visibleHeight_px));
}

Letterbox LetterboxFor(int surfaceWidth_px, int surfaceHeight_px, int visibleHeight_px) {
  const int scale = ScaleToFit(surfaceWidth_px, surfaceHeight_px, visibleHeight_px);
  return {scale, (surfaceWidth_px - screenWidth_px * scale) / 2, (surfaceHeight_px - visibleHeight_px * scale) / 2};
}

ScreenPoint ScreenPointOf(const Letterbox& box, double surfaceX_px, double surfaceY_px, int visibleHeight_px) {
  const int x = static_cast<int>(std::floor((surfaceX_px - box.left_px) / box.scale));
  const int y = static_cast<int>(std::floor((surfaceY_px - box.top_px) / box.scale));
  return {std::clamp(x, 0, screenWidth_px - 1), std::clamp(y, 0, visibleHeight_px - 1)};
}

SurfaceRect ScaledRect(const Letterbox& box, const PixelRect& rect, int surfaceWidth_px, int surfaceHeight_px) {
  const int left = std::max(box.left_px + rect.left * box.scale, 0);
  const int top = std::max(box.top_px + rect.top * box.scale, 0);
  const int right = std::min(box.left_px + (rect.right + 1) * box.scale, surfaceWidth_px);
  const int bottom = std::min(box.top_px + (rect.bottom + 1) * box.scale, surfaceHeight_px);
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {left, top, right - left, bottom - top};
}

SurfaceRect PaintScaled(const Letterbox& box, const PixelRect& rect, const uint32_t mapped[colourCount],
                        uint32_t* surfacePixels, int pitch_bytes, int surfaceWidth_px, int surfaceHeight_px) {
  const SurfaceRect area = ScaledRect(box, rect, surfaceWidth_px, surfaceHeight_px);
  auto* base = reinterpret_cast<uint8_t*>(surfacePixels);
  for (int sy = area.y; sy < area.y + area.height; ++sy) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(sy) * pitch_bytes);
    const int y = (sy - box.top_px) / box.scale;
    // Rows within one picture row are equal: copy the first of them.
    if (sy > area.y && (sy - box.top_px) % box.scale != 0) {
      std::memcpy(row + area.x, reinterpret_cast<uint32_t*>(base + static_cast<size_t>(sy - 1) * pitch_bytes) + area.x,
                  sizeof(uint32_t) * area.width);
      continue;
    }
    const uint8_t* source = screen.pixels[y];
    const int end = area.x + area.width;
    int sx = area.x;
    for (int x = (sx - box.left_px) / box.scale; sx < end; ++x) {
      const uint32_t colour = mapped[source[x]];
      for (const int blockEnd = std::min(box.left_px + (x + 1) * box.scale, end); sx < blockEnd; ++sx) row[sx] = colour;
    }
  }
  return area;
}

}  // namespace gomoku::platform
