/*
 * Paints a changed part of the indexed picture into a frame of 1 to 4 bytes per pixel. PaintScaled
 * turns the picture rectangle into a frame area, then picks the code for the pixel size once,
 * outside the loops. At a whole scale each picture pixel becomes a block of its mapped colour;
 * otherwise each frame pixel takes the mean of the picture pixels it covers.
 */
#include "frame_paint.h"

#include <algorithm>
#include <cstring>

namespace gomoku::platform {

namespace {

struct Span {
  int first, end;
};
// The picture pixels that frame pixel `at` covers, [first, end).
Span PictureSpan(int at, int size, int shown) {
  // The start rounds down and the end rounds up, so no span is empty and neighbours may share a
  // pixel. With 640 shown as 480, pixel 0 covers [0, 2) and pixel 1 covers [1, 3).
  return {static_cast<int>(static_cast<long>(at) * size / shown),
          static_cast<int>((static_cast<long>(at + 1) * size + shown - 1) / shown)};
}

template <int bytes>
void Store(uint8_t* at, uint32_t pixel) {
  if constexpr (bytes == 1) {
    *at = static_cast<uint8_t>(pixel);
  } else if constexpr (bytes == 2) {
    const auto value = static_cast<uint16_t>(pixel);
    // Copied bytewise, as the address need not be aligned for a 16-bit write.
    std::memcpy(at, &value, 2);
  } else {
    std::memcpy(at, &pixel, bytes);  // the low bytes on a little-endian host
  }
}

template <int bytes>
void PaintWhole(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame) {
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* row = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes;
    // Rows within one picture row are equal: copy the first of them.
    if (fy > area.y && (fy - box.top_px) % box.scale != 0) {
      std::memcpy(row + static_cast<size_t>(area.x) * bytes, row - frame.pitch_bytes + static_cast<size_t>(area.x) * bytes,
                  static_cast<size_t>(area.width) * bytes);
      continue;
    }
    const uint8_t* source = picture.pixels[(fy - box.top_px) / box.scale];
    const int end = area.x + area.width;
    int fx = area.x;
    for (int x = (fx - box.left_px) / box.scale; fx < end; ++x) {
      const uint32_t colour = frame.mapped[source[x]];
      // The first and last blocks may be cut by the area: at scale 3 from left 0, starting at 4,
      // column 1 fills only 4 and 5.
      for (const int blockEnd = std::min(box.left_px + (x + 1) * box.scale, end); fx < blockEnd; ++fx)
        Store<bytes>(row + static_cast<size_t>(fx) * bytes, colour);
    }
  }
}

template <int bytes>
void PaintShrunk(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame, int visibleHeight_px) {
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* row = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes;
    const Span rows = PictureSpan(fy - box.top_px, visibleHeight_px, box.height_px);
    for (int fx = area.x; fx < area.x + area.width; ++fx) {
      const Span columns = PictureSpan(fx - box.left_px, screenWidth_px, box.width_px);
      uint32_t sum[3] = {0, 0, 0};
      for (int y = rows.first; y < rows.end; ++y)
        for (int x = columns.first; x < columns.end; ++x) {
          // Averages the palette's RGB values, since indexes can't be averaged; the mean may be no
          // palette colour, so it goes through mapRgb instead of the mapped table.
          const uint32_t rgb = picture.palette[picture.pixels[y][x]];
          sum[0] += rgb >> 16;
          sum[1] += (rgb >> 8) & 0xFF;
          sum[2] += rgb & 0xFF;
        }
      const uint32_t count = static_cast<uint32_t>((rows.end - rows.first) * (columns.end - columns.first));
      // Adding half the count rounds to nearest: two of four pixels at 255 sum to 510, and 512 / 4
      // gives 128.
      const uint32_t mean = (sum[0] + count / 2) / count << 16 | (sum[1] + count / 2) / count << 8 |
                            (sum[2] + count / 2) / count;
      Store<bytes>(row + static_cast<size_t>(fx) * bytes, frame.mapRgb(mean));
    }
  }
}

template <int bytes>
void PaintArea(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame, int visibleHeight_px) {
  // A scale of 0 must not reach PaintWhole, which divides by it.
  if (box.scale > 0) {
    PaintWhole<bytes>(picture, box, area, frame);
  } else {
    PaintShrunk<bytes>(picture, box, area, frame, visibleHeight_px);
  }
}

}  // namespace

// The pixel value must already be in the frame's own format, as it is stored unmapped. Rows are
// found by pitch, so any padding after them is left alone.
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

SurfaceRect PaintScaled(const ScreenState& picture, const Letterbox& box, const PixelRect& rect, const Frame& frame) {
  const int visibleHeight_px = VisibleHeight_px(picture);
  const SurfaceRect area = ScaledRect(box, rect, frame.width_px, frame.height_px, visibleHeight_px);
  // Nothing of the rectangle lands in the frame; the caller gets the empty area back.
  if (area.width == 0) return area;
  switch (frame.bytesPerPixel) {
    case 1: PaintArea<1>(picture, box, area, frame, visibleHeight_px); break;
    case 2: PaintArea<2>(picture, box, area, frame, visibleHeight_px); break;
    case 3: PaintArea<3>(picture, box, area, frame, visibleHeight_px); break;
    default: PaintArea<4>(picture, box, area, frame, visibleHeight_px); break;
  }
  return area;
}

}  // namespace gomoku::platform
