#include "frame_paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gomoku::platform {

namespace {

// Along one axis of `size` picture pixels shown in `shown` frame pixels: the
// picture pixels frame pixel `at` covers, and how much of each, in units of
// 1/`shown` picture pixel (so that a frame pixel's weights add up to `size`).
class Cover {
 public:
  Cover(int at, int size, int shown)
      : begin_(static_cast<long>(at) * size),
        end_(begin_ + size),
        shown_(shown),
        first_(static_cast<int>(begin_ / shown_)),
        last_(static_cast<int>((end_ - 1) / shown_)) {}
  int First() const { return first_; }
  int Last() const { return last_; }
  uint32_t Weight(int pixel) const {
    return static_cast<uint32_t>(std::min(end_, (pixel + 1L) * shown_) - std::max(begin_, static_cast<long>(pixel) * shown_));
  }

 private:
  long begin_, end_;
  long shown_;
  int first_, last_;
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

// The mean colour of the picture under one frame pixel; a frame pixel over
// a single colour is that colour's own frame pixel.
class Blender {
 public:
  Blender(const ScreenState& picture, const Frame& frame, int visibleHeight_px)
      : picture_(picture), frame_(frame), total_(static_cast<uint32_t>(screenWidth_px) * visibleHeight_px) {}

  uint32_t Pixel(const Cover& rows, const Cover& columns) {
    const uint8_t first = picture_.pixels[rows.First()][columns.First()];
    bool single = true;
    for (int y = rows.First(); y <= rows.Last() && single; ++y)
      for (int x = columns.First(); x <= columns.Last() && single; ++x) single = picture_.pixels[y][x] == first;
    if (single) return frame_.mapped[first];
    uint32_t sum[3] = {0, 0, 0};
    for (int y = rows.First(); y <= rows.Last(); ++y) {
      const uint32_t rowWeight = rows.Weight(y);
      for (int x = columns.First(); x <= columns.Last(); ++x) {
        const uint32_t weight = rowWeight * columns.Weight(x);
        const uint32_t rgb = picture_.palette[picture_.pixels[y][x]];
        sum[0] += (rgb >> 16) * weight;
        sum[1] += ((rgb >> 8) & 0xFF) * weight;
        sum[2] += (rgb & 0xFF) * weight;
      }
    }
    const uint32_t mean = Mean(sum[0]) << 16 | Mean(sum[1]) << 8 | Mean(sum[2]);
    // Blends come in runs along a line: each run's colour is mapped once.
    if (mean != lastMean_) {
      lastMean_ = mean;
      lastPixel_ = frame_.mapRgb(mean);
    }
    return lastPixel_;
  }

 private:
  uint32_t Mean(uint32_t sum) const { return (sum + total_ / 2) / total_; }

  const ScreenState& picture_;
  const Frame& frame_;
  uint32_t total_;
  uint32_t lastMean_ = ~0u;  // no colour
  uint32_t lastPixel_ = 0;
};

template <int bytes>
void PaintBlended(const ScreenState& picture, const Letterbox& box, const SurfaceRect& area, const Frame& frame,
                  int visibleHeight_px) {
  // Every row has the same columns: worked out once a paint, in a table
  // that keeps its room from one paint to the next.
  static std::vector<Cover> columns;
  columns.clear();
  for (int fx = area.x; fx < area.x + area.width; ++fx) columns.emplace_back(fx - box.left_px, screenWidth_px, box.width_px);
  Blender blender(picture, frame, visibleHeight_px);
  for (int fy = area.y; fy < area.y + area.height; ++fy) {
    uint8_t* at = frame.pixels + static_cast<size_t>(fy) * frame.pitch_bytes + static_cast<size_t>(area.x) * bytes;
    const Cover rows(fy - box.top_px, visibleHeight_px, box.height_px);
    for (const Cover& column : columns) {
      Store<bytes>(at, blender.Pixel(rows, column));
      at += bytes;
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
