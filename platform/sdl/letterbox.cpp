#include "letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gomoku::platform {

namespace {

int WholeScaleFitting(int width_px, int height_px, int visibleHeight_px) {
  return std::min(width_px / screenWidth_px, height_px / visibleHeight_px);
}

// The picture shrunk to the largest size of its own shape that fits.
WindowSize ShrunkToFit(int width_px, int height_px, int visibleHeight_px) {
  if (static_cast<long>(width_px) * visibleHeight_px <= static_cast<long>(height_px) * screenWidth_px)
    return {std::max(width_px, 1), std::max(width_px * visibleHeight_px / screenWidth_px, 1)};
  return {std::max(height_px * screenWidth_px / visibleHeight_px, 1), std::max(height_px, 1)};
}

// Picture pixels [first, last] shown in frame pixels [first, end) along one
// axis of `shown` frame pixels for `size` picture pixels.
struct Span {
  int first, end;
};
Span FrameSpan(int first, int last, int size, int shown) {
  return {static_cast<int>(static_cast<long>(first) * shown / size),
          static_cast<int>((static_cast<long>(last + 1) * shown + size - 1) / size)};
}
// The picture pixels that frame pixel `at` covers, [first, end).
Span PictureSpan(int at, int size, int shown) {
  return {static_cast<int>(static_cast<long>(at) * size / shown),
          static_cast<int>((static_cast<long>(at + 1) * size + shown - 1) / shown)};
}

template <int bytes>
void Store(uint8_t* at, uint32_t pixel) {
  if constexpr (bytes == 1) {
    *at = static_cast<uint8_t>(pixel);
  } else if constexpr (bytes == 2) {
    const auto value = static_cast<uint16_t>(pixel);
    std::memcpy(at, &value, 2);
  } else {
    std::memcpy(at, &pixel, bytes);  // the low bytes on a little-endian host
  }
}

template <int bytes>
void PaintWhole(const Letterbox& box, const SurfaceRect& area, const Frame& frame) {
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* row = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes;
    // Rows within one picture row are equal: copy the first of them.
    if (fy > area.y && (fy - box.top_px) % box.scale != 0) {
      std::memcpy(row + static_cast<size_t>(area.x) * bytes, row - frame.pitch_bytes + static_cast<size_t>(area.x) * bytes,
                  static_cast<size_t>(area.width) * bytes);
      continue;
    }
    const uint8_t* source = screen.pixels[(fy - box.top_px) / box.scale];
    const int end = area.x + area.width;
    int fx = area.x;
    for (int x = (fx - box.left_px) / box.scale; fx < end; ++x) {
      const uint32_t colour = frame.mapped[source[x]];
      for (const int blockEnd = std::min(box.left_px + (x + 1) * box.scale, end); fx < blockEnd; ++fx)
        Store<bytes>(row + static_cast<size_t>(fx) * bytes, colour);
    }
  }
}

template <int bytes>
void PaintShrunk(const Letterbox& box, const SurfaceRect& area, const Frame& frame, int visibleHeight_px) {
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* row = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes;
    const Span rows = PictureSpan(fy - box.top_px, visibleHeight_px, box.height_px);
    for (int fx = area.x; fx < area.x + area.width; ++fx) {
      const Span columns = PictureSpan(fx - box.left_px, screenWidth_px, box.width_px);
      uint32_t sum[3] = {0, 0, 0};
      for (int y = rows.first; y < rows.end; ++y)
        for (int x = columns.first; x < columns.end; ++x) {
          const uint32_t rgb = screen.palette[screen.pixels[y][x]];
          sum[0] += rgb >> 16;
          sum[1] += (rgb >> 8) & 0xFF;
          sum[2] += rgb & 0xFF;
        }
      const uint32_t count = static_cast<uint32_t>((rows.end - rows.first) * (columns.end - columns.first));
      const uint32_t mean = (sum[0] + count / 2) / count << 16 | (sum[1] + count / 2) / count << 8 |
                            (sum[2] + count / 2) / count;
      Store<bytes>(row + static_cast<size_t>(fx) * bytes, frame.mapRgb(mean));
    }
  }
}

template <int bytes>
void Paint(const Letterbox& box, const SurfaceRect& area, const Frame& frame, int visibleHeight_px) {
  if (box.scale > 0) {
    PaintWhole<bytes>(box, area, frame);
  } else {
    PaintShrunk<bytes>(box, area, frame, visibleHeight_px);
  }
}

}  // namespace

Letterbox LetterboxFor(int frameWidth_px, int frameHeight_px, int visibleHeight_px) {
  const int scale = WholeScaleFitting(frameWidth_px, frameHeight_px, visibleHeight_px);
  const WindowSize shown = scale > 0 ? WindowSize{screenWidth_px * scale, visibleHeight_px * scale}
                                     : ShrunkToFit(frameWidth_px, frameHeight_px, visibleHeight_px);
  return {scale, (frameWidth_px - shown.width_px) / 2, (frameHeight_px - shown.height_px) / 2, shown.width_px,
          shown.height_px};
}

WindowSize WindowSizeFor(int areaWidth_px, int areaHeight_px, int visibleHeight_px) {
  const int scale = WholeScaleFitting(areaWidth_px, areaHeight_px, visibleHeight_px);
  if (scale > 0) return {screenWidth_px * scale, visibleHeight_px * scale};
  return ShrunkToFit(areaWidth_px, areaHeight_px, visibleHeight_px);
}

ScreenPoint ScreenPointOf(const Letterbox& box, double frameX_px, double frameY_px, int visibleHeight_px) {
  const int x = static_cast<int>(std::floor((frameX_px - box.left_px) * screenWidth_px / box.width_px));
  const int y = static_cast<int>(std::floor((frameY_px - box.top_px) * visibleHeight_px / box.height_px));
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

void FillFrame(const Frame& frame, uint32_t pixel) {
  for (int y = 0; y < frame.height_px; ++y) {
    uint8_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch_bytes;
    for (int x = 0; x < frame.width_px; ++x) {
      uint8_t* at = row + static_cast<size_t>(x) * frame.bytesPerPixel;
      switch (frame.bytesPerPixel) {
        case 1: Store<1>(at, pixel); break;
        case 2: Store<2>(at, pixel); break;
        case 3: Store<3>(at, pixel); break;
        default: Store<4>(at, pixel); break;
      }
    }
  }
}

SurfaceRect PaintScaled(const Letterbox& box, const PixelRect& rect, const Frame& frame) {
  const int visibleHeight_px = VisibleHeight_px();
  const SurfaceRect area = ScaledRect(box, rect, frame.width_px, frame.height_px, visibleHeight_px);
  if (area.width == 0) return area;
  switch (frame.bytesPerPixel) {
    case 1: Paint<1>(box, area, frame, visibleHeight_px); break;
    case 2: Paint<2>(box, area, frame, visibleHeight_px); break;
    case 3: Paint<3>(box, area, frame, visibleHeight_px); break;
    default: Paint<4>(box, area, frame, visibleHeight_px); break;
  }
  return area;
}

}  // namespace gomoku::platform
