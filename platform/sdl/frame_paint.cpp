#include "frame_paint.h"

#include <algorithm>
#include <cstring>

namespace gomoku::platform {

namespace {

// Along one axis of `size` picture pixels shown in `shown` frame pixels: the
// picture pixels frame pixel `at` covers, and how much of each, in units of
// 1/`shown` picture pixel (so that a frame pixel's weights add up to `size`).
class Cover {
 public:
  Cover(int at, int size, int shown) : begin_(static_cast<long>(at) * size), end_(begin_ + size), shown_(shown) {}
  int First() const { return static_cast<int>(begin_ / shown_); }
  int Last() const { return static_cast<int>((end_ - 1) / shown_); }
  uint32_t Weight(int pixel) const {
    return static_cast<uint32_t>(std::min(end_, (pixel + 1L) * shown_) - std::max(begin_, static_cast<long>(pixel) * shown_));
  }

 private:
  long begin_, end_;
  long shown_;
};

// The picture pixel under the centre of frame pixel `at`, along one axis.
int Nearest(int at, int size, int shown) {
  return static_cast<int>((2L * at + 1) * size / (2L * shown));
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
      for (const int blockEnd = std::min(box.left_px + (x + 1) * box.scale, end); fx < blockEnd; ++fx)
        Store<bytes>(row + static_cast<size_t>(fx) * bytes, colour);
    }
  }
}

template <int bytes>
void PaintBlended(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame,
                  int visibleHeight_px) {
  const uint32_t total = static_cast<uint32_t>(screenWidth_px) * static_cast<uint32_t>(visibleHeight_px);
  // Runs of frame pixels have one colour: each run's colour is mapped once.
  uint32_t lastMean = ~0u;  // no colour
  uint32_t lastPixel = 0;
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* row = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes;
    const Cover rows(fy - box.top_px, visibleHeight_px, box.height_px);
    for (int fx = area.x; fx < area.x + area.width; ++fx) {
      const Cover columns(fx - box.left_px, screenWidth_px, box.width_px);
      uint32_t sum[3] = {0, 0, 0};
      for (int y = rows.First(); y <= rows.Last(); ++y) {
        const uint32_t rowWeight = rows.Weight(y);
        for (int x = columns.First(); x <= columns.Last(); ++x) {
          const uint32_t weight = rowWeight * columns.Weight(x);
          const uint32_t rgb = picture.palette[picture.pixels[y][x]];
          sum[0] += (rgb >> 16) * weight;
          sum[1] += ((rgb >> 8) & 0xFF) * weight;
          sum[2] += (rgb & 0xFF) * weight;
        }
      }
      const uint32_t mean = (sum[0] + total / 2) / total << 16 | (sum[1] + total / 2) / total << 8 |
                            (sum[2] + total / 2) / total;
      if (mean != lastMean) {
        lastMean = mean;
        lastPixel = frame.mapRgb(mean);
      }
      Store<bytes>(row + static_cast<size_t>(fx) * bytes, lastPixel);
    }
  }
}

template <int bytes>
void PaintNearest(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame,
                  int visibleHeight_px) {
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* row = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes;
    const uint8_t* source = picture.pixels[Nearest(fy - box.top_px, visibleHeight_px, box.height_px)];
    for (int fx = area.x; fx < area.x + area.width; ++fx)
      Store<bytes>(row + static_cast<size_t>(fx) * bytes,
                   frame.mapped[source[Nearest(fx - box.left_px, screenWidth_px, box.width_px)]]);
  }
}

template <int bytes>
void PaintArea(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame, int visibleHeight_px) {
  if (box.scale > 0) {
    PaintWhole<bytes>(picture, box, area, frame);
  } else if (box.width_px > screenWidth_px && !frame.showsBlends) {
    PaintNearest<bytes>(picture, box, area, frame, visibleHeight_px);
  } else {
    PaintBlended<bytes>(picture, box, area, frame, visibleHeight_px);
  }
}

}  // namespace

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
