/*
 * Checks how the 640-pixel-wide picture is fitted into a window, how a window point maps back to a
 * screen pixel, and how the picture is painted into a frame. LetterboxFor works out a box of
 * scale, left, top, width and height, and both ScreenPointOf and PaintScaled take such a box, so
 * the three must agree on its meaning. A scale of 0 marks a picture shrunk to fit. The geometry
 * tests are tables of plain numbers, while the painting tests draw on the shared screen and paint
 * it into a TestFrame in memory.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/headless.h"
#include "platform/screen.h"
#include "frame_paint.h"
#include "letterbox.h"

using namespace gomoku::platform;

namespace {

TEST(Letterbox, ThePictureSitsCentredAtTheLargestWholeScaleThatFitsOrShrunkWhenNoneDoes) {
  // At 1600 x 1200 the scale is 2 and the margins are (1600 - 1280) / 2 = 160 and (1200 - 960) / 2
  // = 120; odd margins round down, as 319 at width 1919. At 600 x 400 not even scale 1 fits, so
  // the height decides: 640 * 400 / 480 gives 533 wide, with 33 left over on the left.
  const struct {
    int width, height, visibleHeight;
    Letterbox box;
  } cases[] = {
      {640, 480, 480, {1, 0, 0, 640, 480}},       {1280, 960, 480, {2, 0, 0, 1280, 960}},
      {1600, 1200, 480, {2, 160, 120, 1280, 960}}, {1919, 1080, 480, {2, 319, 60, 1280, 960}},
      {3840, 2160, 480, {4, 640, 120, 2560, 1920}}, {1000, 700, 480, {1, 180, 110, 640, 480}},
      {1280, 800, 400, {2, 0, 0, 1280, 800}},      {600, 400, 480, {0, 33, 0, 533, 400}},
      {320, 240, 480, {0, 0, 0, 320, 240}},        {639, 479, 480, {0, 0, 0, 638, 479}},
      {200, 400, 480, {0, 0, 125, 200, 150}},
  };
  for (const auto& c : cases) EXPECT_EQ(LetterboxFor(c.width, c.height, c.visibleHeight), c.box) << c.width << "x" << c.height;
}

TEST(Letterbox, TheFirstWindowIsAWholeMultipleOrThePictureShrunkToTheDesktop) {
  // The sizes given are the room available. In 1279 x 2000 a double width of 1280 misses by one
  // pixel, so the window stays at 640 x 480; in 640 x 416 the picture shrinks to 554 x 416.
  const struct {
    int width, height;
    WindowSize size;
  } cases[] = {{1280, 960, {1280, 960}}, {1920, 1016, {1280, 960}}, {1279, 2000, {640, 480}},
               {640, 416, {554, 416}},   {320, 240, {320, 240}}};
  for (const auto& c : cases) {
    const WindowSize size = WindowSizeFor(c.width, c.height, 480);
    EXPECT_EQ(size.width_px, c.size.width_px) << c.width << "x" << c.height;
    EXPECT_EQ(size.height_px, c.size.height_px) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, APointInTheFrameMapsBackToTheScreenPixelUnderIt) {
  // The point loses the margin, is divided by the scale and rounded down: x = 253 gives 93 / 2 =
  // 46. Points in the margin are clamped to the nearest edge pixel, so 1599 gives 639. For a
  // shrunk box the ratio of the widths serves instead: 100.2 * 640 / 320 gives 200.
  const struct {
    Letterbox box;
    double x, y;
    int screenX, screenY;
  } cases[] = {
      {{2, 160, 120, 1280, 960}, 160, 120, 0, 0},       {{2, 160, 120, 1280, 960}, 161.9, 121.9, 0, 0},
      {{2, 160, 120, 1280, 960}, 162, 122, 1, 1},       {{2, 160, 120, 1280, 960}, 160 + 2 * 46 + 1, 120 + 93, 46, 46},
      {{2, 160, 120, 1280, 960}, 1439, 1079, 639, 479}, {{2, 160, 120, 1280, 960}, 0, 0, 0, 0},
      {{2, 160, 120, 1280, 960}, 1599, 1199, 639, 479}, {{0, 0, 0, 320, 240}, 100.2, 50.2, 200, 100},
      {{0, 0, 0, 320, 240}, 319.9, 239.9, 639, 479},    {{0, 33, 0, 533, 400}, 33, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const ScreenPoint point = ScreenPointOf(c.box, c.x, c.y, 480);
    EXPECT_EQ(point.x_px, c.screenX) << c.x << "," << c.y;
    EXPECT_EQ(point.y_px, c.screenY) << c.x << "," << c.y;
  }
  EXPECT_EQ(ScreenPointOf({2, 160, 120, 1280, 800}, 1599, 1199, 400).y_px, 399) << "the text screen has 25 rows";
}

std::tuple<int, int, int, int> Area(const SurfaceRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A frame of the given size and bytes a pixel, each byte 0xDE to begin
// with; colour i is the pixel 0xA0 + i, any other colour its own value.
struct TestFrame {
  // Must stay declared before frame, whose initializer takes bytes.data(). A copied TestFrame
  // would still point into the bytes of the first one.
  std::vector<uint8_t> bytes;
  Frame frame;

  // The 16 spare bytes after the last row show a write past the end. Rows follow each other
  // without padding.
  TestFrame(int width, int height, int bytesPerPixel)
      : bytes(static_cast<size_t>(width) * height * bytesPerPixel + 16, 0xDE),
        frame{bytes.data(), width * bytesPerPixel, width, height, bytesPerPixel, {}, [](uint32_t rgb) { return rgb; }} {
    for (int i = 0; i < colourCount; ++i) frame.mapped[i] = 0xA0 + static_cast<uint32_t>(i);
  }
  uint32_t At(int x, int y) const {
    uint32_t pixel = 0;
    // Puts the pixel together with its lowest byte first, the order in which the painter is
    // expected to store it.
    const size_t at = static_cast<size_t>(y) * frame.pitch_bytes + static_cast<size_t>(x) * frame.bytesPerPixel;
    for (int b = 0; b < frame.bytesPerPixel; ++b) pixel |= uint32_t{bytes[at + b]} << (8 * b);
    return pixel;
  }
  // Keeps as many 0xDE bytes as a pixel has: 3 bytes shift by 8 and give 0xDEDEDE. Holds for 1 to
  // 4 bytes a pixel.
  uint32_t Untouched() const { return 0xDEDEDEDEu >> (8 * (4 - frame.bytesPerPixel)); }
};

TEST(Letterbox, PaintingScalesEachPixelIntoABlockAndTouchesNothingElseAtEveryPixelSize) {
  HeadlessReset();
  SetGraphicsScreen();
  SetPixel(0, 0, 1);
  SetPixel(1, 0, 2);
  SetPixel(0, 1, 3);
  SetPixel(639, 479, 15);
  for (const int bytesPerPixel : {1, 2, 3, 4}) {
    TestFrame test(1600, 1200, bytesPerPixel);
    const Letterbox box = LetterboxFor(1600, 1200, 480);
    // The source rectangle includes both corners, so {0, 0, 1, 1} is 2 x 2 pixels and becomes 4 x
    // 4 in the frame. The result is the frame area that was written.
    EXPECT_EQ(Area(PaintScaled(screen, box, {0, 0, 1, 1}, test.frame)), Area({160, 120, 4, 4}));
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        EXPECT_EQ(test.At(160 + dx, 120 + dy), 0xA1u) << bytesPerPixel;
        EXPECT_EQ(test.At(162 + dx, 120 + dy), 0xA2u) << bytesPerPixel;
        EXPECT_EQ(test.At(160 + dx, 122 + dy), 0xA3u) << bytesPerPixel;
        // Pixel (1, 1) was never set, yet black is painted like any other colour.
        EXPECT_EQ(test.At(162 + dx, 122 + dy), 0xA0u) << bytesPerPixel;
      }
    EXPECT_EQ(test.At(159, 120), test.Untouched()) << bytesPerPixel;
    EXPECT_EQ(test.At(164, 120), test.Untouched()) << bytesPerPixel;
    EXPECT_EQ(test.At(160, 124), test.Untouched()) << bytesPerPixel;

    // The last pixel lands at 160 + 639 * 2 = 1438 and 120 + 479 * 2 = 1078; column 1440 is
    // already margin.
    PaintScaled(screen, box, {639, 479, 639, 479}, test.frame);
    EXPECT_EQ(test.At(1438, 1078), 0xAFu) << bytesPerPixel;
    EXPECT_EQ(test.At(1439, 1079), 0xAFu) << bytesPerPixel;
    EXPECT_EQ(test.At(1440, 1079), test.Untouched()) << bytesPerPixel;
  }
}

TEST(Letterbox, AShrunkPictureIsWholeEachFramePixelTheMeanOfThePixelsItCovers) {
  HeadlessReset();
  SetGraphicsScreen();
  SetPixel(1, 0, 15);  // one white pixel of four: a quarter of white
  SetPixel(0, 1, 15);
  SetPixel(1, 1, 15);
  DrawLine(31, 0, 31, 479, 7);  // a one-pixel line stays visible at half size
  SetPixel(639, 479, 12);
  TestFrame test(320, 240, 4);
  const Letterbox box = LetterboxFor(320, 240, 480);
  EXPECT_EQ(Area(PaintScaled(screen, box, {0, 0, 639, 479}, test.frame)), Area({0, 0, 320, 240}));
  // Each frame pixel covers 2 x 2 screen pixels here: 255 * 3 / 4 = 191.25, rounded to 0xBF.
  EXPECT_EQ(test.At(0, 0), 0xBFBFBFu) << "three white pixels and a black one";
  EXPECT_EQ(test.At(15, 100), 0x555555u) << "half light grey, half black";
  // Mixed colours go through the frame's conversion function, so black is 0 here and not the
  // table's 0xA0.
  EXPECT_EQ(test.At(16, 100), 0u);
  EXPECT_EQ(test.At(319, 239), 0x401515u) << "a quarter of light red";
  EXPECT_EQ(test.bytes[static_cast<size_t>(320) * 240 * 4], 0xDE) << "nothing written past the frame";

  // One changed screen pixel repaints the one frame pixel covering it: 31 / 2 = 15 and 10 / 2 = 5.
  EXPECT_EQ(Area(PaintScaled(screen, box, {31, 10, 31, 10}, test.frame)), Area({15, 5, 1, 1}));
}

}  // namespace
