/*
 * Checks the drawing services by drawing in a colour not yet on the screen and reading the picture
 * back. PixelsOf collects the pixels of that colour and SpanOf gives their outer edges, so a test
 * can compare the exact count, the extent and single pixels. Lines and circles run over tables of
 * cases on the same fixture, which gives every case a fresh black graphics screen. The later tests
 * cover the palette, the mode change and clearing, where the colour numbers in the picture and the
 * palette values behind them are separate state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/screen.h"

using namespace gomoku::platform;

namespace {

class Primitives : public ::testing::Test {
 protected:
  // The reset goes first because it returns to the text screen; the other way round the tests
  // would draw in the wrong mode.
  void SetUp() override {
    HeadlessReset();
    SetGraphicsScreen();
  }
};

// The pixels of one colour, as (x, y) pairs in reading order.
std::vector<std::pair<int, int>> PixelsOf(int colour) {
  // Scans the whole screen, so a stray pixel far from the shape is counted too. Pixels later
  // painted over in another colour are not found.
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < screenHeight_px; ++y)
    for (int x = 0; x < screenWidth_px; ++x)
      if (HeadlessPixel(x, y) == colour) found.emplace_back(x, y);
  return found;
}

// All four edges are inclusive: a span from 20 to 30 is 11 pixels wide.
struct Span {
  int left, top, right, bottom;
};

Span SpanOf(const std::vector<std::pair<int, int>>& pixels) {
  // Starts inside out, so the first pixel replaces all four edges. With no pixels it stays at left
  // 640 and right -1, which matches no drawn shape.
  Span span{screenWidth_px, screenHeight_px, -1, -1};
  for (auto [x, y] : pixels) {
    span.left = std::min(span.left, x);
    span.right = std::max(span.right, x);
    span.top = std::min(span.top, y);
    span.bottom = std::max(span.bottom, y);
  }
  return span;
}

struct LineCase {
  int x1, y1, x2, y2;
  // The longer of the two distances plus one: 334 - 30 + 1 = 305 for the grid line, and 640 for
  // the shallow line although it also drops 100 rows.
  size_t pixelCount;
};

// GoogleTest finds this by its argument type and uses it to name the case in a failure. It has to
// stay in the namespace of LineCase to be found.
void PrintTo(const LineCase& c, std::ostream* out) { *out << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")"; }

class Lines : public Primitives, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, ALineIsSolidAndIncludesBothEnds) {
  const LineCase c = GetParam();
  DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
  EXPECT_EQ(HeadlessPixel(c.x1, c.y1), 9);
  EXPECT_EQ(HeadlessPixel(c.x2, c.y2), 9);
  const auto pixels = PixelsOf(9);
  // One pixel for each step along the longer axis; a gap lowers the count and a doubled step
  // raises it.
  EXPECT_EQ(pixels.size(), c.pixelCount);
  const Span span = SpanOf(pixels);
  EXPECT_EQ(span.left, std::min(c.x1, c.x2));
  EXPECT_EQ(span.right, std::max(c.x1, c.x2));
  EXPECT_EQ(span.top, std::min(c.y1, c.y2));
  EXPECT_EQ(span.bottom, std::max(c.y1, c.y2));
  // Solid: every pixel touches another one of the line.
  for (auto [x, y] : pixels) {
    // A line of one pixel has no neighbour to find.
    if (pixels.size() == 1) break;
    int neighbours = 0;
    // The pixel itself is left out of the count, or the check would pass for an isolated one.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && HeadlessPixel(x + dx, y + dy) == 9;
    EXPECT_GE(neighbours, 1) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Lines,
                         ::testing::Values(LineCase{30, 30, 334, 30, 305},    // a grid line
                                           LineCase{46, 334, 46, 30, 305},    // drawn upward
                                           LineCase{177, 177, 187, 187, 11},  // a cross stroke
                                           LineCase{177, 188, 187, 178, 11},
                                           LineCase{10, 10, 10, 10, 1},       // one pixel
                                           LineCase{0, 0, 639, 100, 640},     // shallow
                                           LineCase{5, 479, 20, 0, 480}));    // steep

TEST_F(Primitives, ALineLeavingTheScreenIsClippedAndStillDrawsItsVisiblePart) {
  DrawLine(-100, 50, 700, 50, 3);
  // The line runs 100 pixels past the left edge and ends beyond the right one, so the whole row of
  // 640 is drawn.
  EXPECT_EQ(PixelsOf(3).size(), 640u);
  DrawLine(100000, -100000, -100000, 100000, 4);  // far off, must not take ages
  EXPECT_EQ(HeadlessPixel(0, 0), 0);
}

TEST_F(Primitives, AFilledBoxCoversItsEdgesWhicheverCornersAreGiven) {
  DrawFilledBox(30, 334, 20, 300, 6);
  const auto pixels = PixelsOf(6);
  // Both edges count: 30 - 20 + 1 = 11 columns and 334 - 300 + 1 = 35 rows, with both pairs of
  // corners given in reverse.
  EXPECT_EQ(pixels.size(), 11u * 35u);
  const Span span = SpanOf(pixels);
  EXPECT_EQ(span.left, 20);
  EXPECT_EQ(span.right, 30);
  EXPECT_EQ(span.top, 300);
  EXPECT_EQ(span.bottom, 334);
}

TEST_F(Primitives, ABoxPartlyOffTheScreenFillsTheVisiblePart) {
  DrawFilledBox(-10, -10, 1, 479 + 50, 2);
  // Only columns 0 and 1 are visible, over the full height of 480 rows.
  EXPECT_EQ(PixelsOf(2).size(), 2u * 480u);
}

struct CircleCase {
  int radius;
  // The centre minus and plus the radius: for radius 6 that is 182 - 6 = 176 and 182 + 6 = 188.
  int low, high;  // span on both axes around (182, 182)
};

void PrintTo(const CircleCase& c, std::ostream* out) { *out << "radius " << c.radius; }

class Circles : public Primitives, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(Circles, ACircleIsAOnePixelOutlineOfItsRadius) {
  const CircleCase c = GetParam();
  DrawCircle(182, 182, c.radius, 10);
  const auto pixels = PixelsOf(10);
  const Span span = SpanOf(pixels);
  EXPECT_EQ(span.left, c.low);
  EXPECT_EQ(span.right, c.high);
  EXPECT_EQ(span.top, c.low);
  EXPECT_EQ(span.bottom, c.high);
  // Radius 0 draws the centre pixel itself, so there is no inside to check.
  if (c.radius > 0) {
    EXPECT_EQ(HeadlessPixel(182, 182), 0) << "the inside stays empty";
  }
  for (auto [x, y] : pixels) {
    // Symmetric in both axes and the diagonal, and no thicker than one pixel:
    // no pixel has both its inward neighbours set.
    EXPECT_EQ(HeadlessPixel(364 - x, y), 10);
    // 364 is twice the centre, so 364 - 177 = 187 mirrors a pixel to the other side. Swapping x
    // and y mirrors on the diagonal only because both centre coordinates are 182.
    EXPECT_EQ(HeadlessPixel(x, 364 - y), 10);
    EXPECT_EQ(HeadlessPixel(y, x), 10);
    const int inX = x < 182 ? x + 1 : x - 1;
    const int inY = y < 182 ? y + 1 : y - 1;
    // On the centre lines there is no inward step along one axis, and the values above would point
    // outward, so those pixels are skipped.
    if (x != 182 && y != 182) {
      EXPECT_FALSE(HeadlessPixel(inX, y) == 10 && HeadlessPixel(x, inY) == 10) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RingRadii, Circles,
                         ::testing::Values(CircleCase{5, 177, 187}, CircleCase{6, 176, 188}, CircleCase{40, 142, 222},
                                           CircleCase{0, 182, 182}));

TEST_F(Primitives, AnAspectOtherThanOneDrawsAnEllipse) {
  // An aspect below 1 shortens the height: the half width stays 40 and the half height is 40 * 0.5
  // = 20.
  DrawCircle(300, 200, 40, 5, 0.5f);
  const Span span = SpanOf(PixelsOf(5));
  EXPECT_EQ(span.left, 260);
  EXPECT_EQ(span.right, 340);
  EXPECT_EQ(span.top, 180);
  EXPECT_EQ(span.bottom, 220);
  // An aspect above 1 narrows the width instead: the half height stays 40 and the half width is 40
  // / 2 = 20, so the radius is the longer half in both cases.
  DrawCircle(100, 200, 40, 4, 2.0f);
  const Span tall = SpanOf(PixelsOf(4));
  EXPECT_EQ(tall.right - tall.left, 40);
  EXPECT_EQ(tall.bottom - tall.top, 80);
}

TEST_F(Primitives, PixelsReadBackTheirColourAndOffScreenReadsMinusOne) {
  SetPixel(639, 479, 15);
  SetPixel(0, 0, 17);  // colours beyond 15 wrap to 0-15
  SetPixel(640, 0, 3);
  EXPECT_EQ(ReadPixel(639, 479), 15);
  EXPECT_EQ(ReadPixel(0, 0), 1);
  // -1 is no colour number, so a caller can tell an off-screen position from black.
  EXPECT_EQ(ReadPixel(640, 0), -1);
  EXPECT_EQ(ReadPixel(0, -1), -1);
}

TEST_F(Primitives, APaletteChangeShowsTheNewValueWithoutRedrawing) {
  DrawFilledBox(0, 0, 9, 9, 7);
  SetPaletteEntry(7, 0);
  EXPECT_EQ(HeadlessPaletteEntry(7), 0u);
  EXPECT_EQ(HeadlessPixel(5, 5), 7) << "the picture keeps its colour numbers";
  // Only the difference counts, as earlier steps may have presented already. The box and the
  // palette change together cost a single present.
  const long presents = HeadlessPresentCount();
  ReadKeyNoWait();
  EXPECT_EQ(HeadlessPresentCount(), presents + 1) << "the change is shown at the next read";
  RestoreDefaultPalette();
  EXPECT_EQ(HeadlessPaletteEntry(7), 0xAAAAAAu);
  EXPECT_EQ(HeadlessPaletteEntry(12), 0xFF5555u);
}

TEST_F(Primitives, TheGraphicsScreenStartsBlackWithTheStandardPalette) {
  DrawFilledBox(0, 0, 639, 479, 4);
  // Spoils both the picture and the palette first, so the mode call has to restore each of them,
  // even though the graphics screen is already on.
  SetPaletteEntry(0, 0xFFFFFF);
  SetGraphicsScreen();
  EXPECT_EQ(PixelsOf(0).size(), 640u * 480u);
  const uint32_t standard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(HeadlessPaletteEntry(colour), standard[colour]) << colour;
  EXPECT_EQ(HeadlessVideoMode(), 0x12);
}

TEST_F(Primitives, ClearScreenBlackensEverythingAndHomesThePrintPosition) {
  DrawFilledBox(0, 0, 639, 479, 4);
  SetTextPosition(10, 10);
  PrintText("x", false);
  ClearScreen();
  EXPECT_EQ(PixelsOf(0).size(), 640u * 480u);
  // Print positions count from 1, so home is row 1, column 1.
  EXPECT_EQ(HeadlessPrintRow(), 1);
  EXPECT_EQ(HeadlessPrintColumn(), 1);
  // A cleared cell holds character 0, not a space.
  EXPECT_EQ(HeadlessTextCell(10, 10).character, 0);
}

}  // namespace
