/*
 * Checks where the picture lies in a window or desktop, how a point there leads back to a screen
 * pixel, and which frame pixels the painter writes. The painting tests draw into the global
 * `screen`, let PaintScaled copy a rectangle of it into a TestFrame in memory, and read the pixels
 * back. As they share that one screen, they call HeadlessReset and SetGraphicsScreen before
 * drawing.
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

// The box reads scale, left, top, width, height; scale 0 means that the picture is not at a whole
// scale. At 1600 x 1200 scale 2 fills 960 of 1200 rows, exactly four fifths, and stays. At 1601 x
// 1201 it would fill 1280 of 1601 columns, just under, so the picture takes the full width and
// 1601 * 480 / 640 = 1200 rows. Sizes and margins round down: 1919 - 1280 leaves 639, so the left
// margin is 319.
TEST(Letterbox, ThePictureSitsCentredAtAWholeScaleFillingFourFifthsOfTheLimitingSideOrElseAsLargeAsFits) {
  const struct {
    int width, height, visibleHeight;
    Letterbox box;
  } cases[] = {
      {640, 480, 480, {1, 0, 0, 640, 480}},        {1280, 960, 480, {2, 0, 0, 1280, 960}},
      {1600, 1200, 480, {2, 160, 120, 1280, 960}}, {1919, 1080, 480, {2, 319, 60, 1280, 960}},
      {3840, 2160, 480, {4, 640, 120, 2560, 1920}}, {1280, 800, 400, {2, 0, 0, 1280, 800}},
      // Past 80 % of the limiting side the whole scale gives way.
      {1601, 1201, 480, {0, 0, 0, 1601, 1200}},    {1600, 1199, 480, {2, 160, 119, 1280, 960}},
      {1272, 1000, 480, {0, 0, 23, 1272, 954}},    {1000, 700, 480, {0, 33, 0, 933, 700}},
      {1000, 700, 400, {0, 0, 37, 1000, 625}},
      // Smaller than the picture: shrunk.
      {600, 400, 480, {0, 33, 0, 533, 400}},       {320, 240, 480, {0, 0, 0, 320, 240}},
      {639, 479, 480, {0, 0, 0, 638, 479}},        {200, 400, 480, {0, 0, 125, 200, 150}},
  };
  for (const auto& c : cases) EXPECT_EQ(LetterboxFor(c.width, c.height, c.visibleHeight), c.box) << c.width << "x" << c.height;
}

// One pixel short of the double width, 1279 x 2000 falls back to 640 x 480. A desktop of 640 x 416
// cannot hold even that, so the height limits: 416 * 640 / 480 gives 554 columns, rounded down.
TEST(Letterbox, TheFirstWindowIsAWholeMultipleOrThePictureShrunkToTheDesktop) {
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

// The margin comes off first, then the rest is scaled down and truncated: 161.9 - 160 is still in
// pixel 0, while 162 begins pixel 1. Points in the black border are clamped to the nearest edge of
// the picture, so 1599 gives column 639.
TEST(Letterbox, APointInTheFrameMapsBackToTheScreenPixelUnderIt) {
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
      {{0, 0, 23, 1272, 954}, 0, 23, 0, 0},             {{0, 0, 23, 1272, 954}, 1271.9, 976.9, 639, 479},
      {{0, 0, 23, 1272, 954}, 636, 499, 320, 239},
  };
  for (const auto& c : cases) {
    const ScreenPoint point = ScreenPointOf(c.box, c.x, c.y, 480);
    EXPECT_EQ(point.x_px, c.screenX) << c.x << "," << c.y;
    EXPECT_EQ(point.y_px, c.screenY) << c.x << "," << c.y;
  }
  // The clamp follows the visible height passed in, here 400 rows, and not the 480 of the graphics
  // screen.
  EXPECT_EQ(ScreenPointOf({2, 160, 120, 1280, 800}, 1599, 1199, 400).y_px, 399) << "the text screen has 25 rows";
}

// A tuple compares all four values in one expectation and prints them when it fails.
std::tuple<int, int, int, int> Area(const SurfaceRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A frame of the given size and bytes a pixel, each byte 0xDE to begin
// with. Its pixels are either indexes, colour i the pixel 0xA0 + i on a
// display that shows no blends, or colours (0xRRGGBB) of a display that
// shows any.
enum class Pixels { indexes, colours };
// `frame` points into the buffer of `bytes`, so `bytes` must stay declared first, as members are
// initialised in that order. A copy of a TestFrame would still paint into the buffer of the one it
// was copied from.
struct TestFrame {
  std::vector<uint8_t> bytes;
  Frame frame;

  // The 16 bytes beyond the last row belong to no pixel; they keep 0xDE unless the painter runs
  // past the end.
  TestFrame(int width, int height, int bytesPerPixel, Pixels pixels = Pixels::indexes)
      : bytes(static_cast<size_t>(width) * height * bytesPerPixel + 16, 0xDE),
        frame{bytes.data(), width * bytesPerPixel, width, height, bytesPerPixel, {}, [](uint32_t rgb) { return rgb; },
              pixels == Pixels::colours} {
    for (int i = 0; i < colourCount; ++i)
      frame.mapped[i] = pixels == Pixels::colours ? standardPalette[i] : 0xA0 + static_cast<uint32_t>(i);
  }
  // Puts the pixel together with its lowest byte first, whatever its size: the two bytes A1 00
  // read as 0xA1.
  uint32_t At(int x, int y) const {
    uint32_t pixel = 0;
    const size_t at = static_cast<size_t>(y) * frame.pitch_bytes + static_cast<size_t>(x) * frame.bytesPerPixel;
    for (int b = 0; b < frame.bytesPerPixel; ++b) pixel |= uint32_t{bytes[at + b]} << (8 * b);
    return pixel;
  }
  // What At returns for a pixel never painted: 0xDEDE at two bytes a pixel, as the shift by 16
  // drops the rest.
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
    // Both corners of the changed rectangle are inclusive, so {0, 0, 1, 1} is 2 x 2 picture pixels
    // and comes back as 4 x 4 frame pixels at scale 2.
    EXPECT_EQ(Area(PaintScaled(screen, box, {0, 0, 1, 1}, test.frame)), Area({160, 120, 4, 4}));
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        EXPECT_EQ(test.At(160 + dx, 120 + dy), 0xA1u) << bytesPerPixel;
        EXPECT_EQ(test.At(162 + dx, 120 + dy), 0xA2u) << bytesPerPixel;
        EXPECT_EQ(test.At(160 + dx, 122 + dy), 0xA3u) << bytesPerPixel;
        // Picture pixel (1, 1) was not drawn, yet its block must be written with colour 0 and not
        // left at 0xDE.
        EXPECT_EQ(test.At(162 + dx, 122 + dy), 0xA0u) << bytesPerPixel;
      }
    EXPECT_EQ(test.At(159, 120), test.Untouched()) << bytesPerPixel;
    EXPECT_EQ(test.At(164, 120), test.Untouched()) << bytesPerPixel;
    EXPECT_EQ(test.At(160, 124), test.Untouched()) << bytesPerPixel;

    // The last picture pixel begins at 160 + 639 * 2 = 1438 and 120 + 479 * 2 = 1078; column 1440
    // is already border.
    PaintScaled(screen, box, {639, 479, 639, 479}, test.frame);
    EXPECT_EQ(test.At(1438, 1078), 0xAFu) << bytesPerPixel;
    EXPECT_EQ(test.At(1439, 1079), 0xAFu) << bytesPerPixel;
    EXPECT_EQ(test.At(1440, 1079), test.Untouched()) << bytesPerPixel;
  }
}

// At half size each frame pixel covers 2 x 2 picture pixels, and each channel of the mean is
// rounded to the nearest value: 3 * 255 / 4 = 191.25 gives 0xBF, and 255 / 4 = 63.75 gives 0x40.
TEST(Letterbox, AShrunkPictureIsWholeEachFramePixelTheMeanOfThePixelsItCovers) {
  HeadlessReset();
  SetGraphicsScreen();
  SetPixel(1, 0, 15);  // one white pixel of four: a quarter of white
  SetPixel(0, 1, 15);
  SetPixel(1, 1, 15);
  DrawLine(31, 0, 31, 479, 7);  // a one-pixel line stays visible at half size
  SetPixel(639, 479, 12);
  TestFrame test(320, 240, 4, Pixels::colours);
  const Letterbox box = LetterboxFor(320, 240, 480);
  EXPECT_EQ(Area(PaintScaled(screen, box, {0, 0, 639, 479}, test.frame)), Area({0, 0, 320, 240}));
  EXPECT_EQ(test.At(0, 0), 0xBFBFBFu) << "three white pixels and a black one";
  // Frame column 15 covers picture columns 30 and 31, of which only 31 is lit: half of 0xAA is
  // 0x55.
  EXPECT_EQ(test.At(15, 100), 0x555555u) << "half light grey, half black";
  EXPECT_EQ(test.At(16, 100), 0u);
  EXPECT_EQ(test.At(319, 239), 0x401515u) << "a quarter of light red";
  EXPECT_EQ(test.bytes[static_cast<size_t>(320) * 240 * 4], 0xDE) << "nothing written past the frame";

  EXPECT_EQ(Area(PaintScaled(screen, box, {31, 10, 31, 10}, test.frame)), Area({15, 5, 1, 1}));
}

// The picture of the board's grid: light grey lines 16 pixels apart on black.
void DrawGrid() {
  HeadlessReset();
  SetGraphicsScreen();
  for (int d = 0; d <= 19; ++d) {
    DrawLine(30, 30 + d * 16, 334, 30 + d * 16, 7);
    DrawLine(30 + d * 16, 30, 30 + d * 16, 334, 7);
  }
}

// The light of a column of frame pixels across the profile of the grid's
// vertical line `line`, in the middle of a cell's height.
long LineLight(const TestFrame& test, const Letterbox& box, int line) {
  // Sums 17 frame pixels around the line. At the smallest size tested, 500 x 400, lines are 16 *
  // 500 / 640 = 12.5 pixels apart, so 8 to each side takes in the whole line but not its
  // neighbour. One channel is enough, as the lines are grey.
  const double scale = static_cast<double>(box.width_px) / screenWidth_px;
  const int centre = box.left_px + static_cast<int>((30 + 16 * line + 0.5) * scale);
  const int y = box.top_px + static_cast<int>((30 + 8) * scale);
  long light = 0;
  for (int x = centre - 8; x <= centre + 8; ++x) light += test.At(x, y) & 0xFF;
  return light;
}

TEST(Letterbox, AtAFractionalScaleEveryLineOfThePictureCarriesTheSameLight) {
  DrawGrid();
  for (const auto& [width, height] : {std::pair{1272, 1000}, {900, 700}, {1200, 1000}, {500, 400}}) {
    TestFrame test(width, height, 4, Pixels::colours);
    const Letterbox box = LetterboxFor(width, height, 480);
    // At a whole scale nothing would be blended and the sums below would prove little.
    ASSERT_EQ(box.scale, 0) << width;
    PaintScaled(screen, box, {0, 0, 639, 479}, test.frame);
    const double lineWidth_px = static_cast<double>(box.width_px) / screenWidth_px;
    for (int line = 0; line <= 19; ++line)
      EXPECT_NEAR(LineLight(test, box, line), 0xAA * lineWidth_px, 2) << width << "x" << height << ", line " << line;
    EXPECT_EQ(test.At(box.left_px + 40 * box.width_px / 640, box.top_px + 40 * box.height_px / 480), 0u)
        << "inside a cell all is black";
  }
}

// The changed area must be rounded outwards. At scale 1.9875 picture column 100 begins at 198.75,
// so frame column 198 mixes columns 99 and 100 and has to be repainted as well.
TEST(Letterbox, AChangedRectangleRepaintsEveryFramePixelItTouchesAtAFractionalScale) {
  DrawGrid();
  const Letterbox box = LetterboxFor(1272, 1000, 480);
  TestFrame painted(1272, 1000, 4, Pixels::colours), whole(1272, 1000, 4, Pixels::colours);
  PaintScaled(screen, box, {0, 0, 639, 479}, painted.frame);
  DrawFilledBox(100, 101, 102, 103, 15);
  SetPixel(46, 30, 12);
  PaintScaled(screen, box, {100, 101, 102, 103}, painted.frame);
  PaintScaled(screen, box, {46, 30, 46, 30}, painted.frame);
  PaintScaled(screen, box, {0, 0, 639, 479}, whole.frame);
  // Comparing whole buffers also covers the border and the bytes after the last row.
  EXPECT_EQ(painted.bytes, whole.bytes);
}

// Without blends each frame pixel takes one index: frame column 3 has its centre at 3.5 * 640 /
// 1272 = 1.76, so it shows picture column 1. The steps of 3 and 7 only thin out the sample.
TEST(Letterbox, EnlargedOnADisplayWithoutBlendsEachFramePixelIsThePicturePixelUnderItsCentre) {
  DrawGrid();
  const Letterbox box = LetterboxFor(1272, 1000, 480);
  TestFrame test(1272, 1000, 1);
  PaintScaled(screen, box, {0, 0, 639, 479}, test.frame);
  for (int fy = box.top_px; fy < box.top_px + box.height_px; fy += 7)
    for (int fx = 0; fx < box.width_px; fx += 3) {
      const int x = static_cast<int>((fx + 0.5) * 640 / box.width_px);
      const int y = static_cast<int>((fy - box.top_px + 0.5) * 480 / box.height_px);
      ASSERT_EQ(test.At(fx, fy), 0xA0u + screen.pixels[y][x]) << fx << "," << fy;
    }
}

}  // namespace
