#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/screen.h"
#include "letterbox.h"

using namespace gomoku::platform;

namespace {

struct BoxCase {
  int width, height, visibleHeight;
  Letterbox box;
};

TEST(Letterbox, ThePictureSitsCentredAtTheLargestWholeScaleThatFits) {
  const BoxCase cases[] = {
      {640, 480, 480, {1, 0, 0}},       {1280, 960, 480, {2, 0, 0}},    {1600, 1200, 480, {2, 160, 120}},
      {1919, 1080, 480, {2, 319, 60}},  {3840, 2160, 480, {4, 640, 120}}, {1000, 700, 480, {1, 180, 110}},
      {1280, 800, 400, {2, 0, 0}},      {600, 400, 480, {1, -20, -40}},
  };
  for (const BoxCase& c : cases) {
    const Letterbox box = LetterboxFor(c.width, c.height, c.visibleHeight);
    EXPECT_EQ(box.scale, c.box.scale) << c.width << "x" << c.height;
    EXPECT_EQ(box.left_px, c.box.left_px) << c.width << "x" << c.height;
    EXPECT_EQ(box.top_px, c.box.top_px) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, APointInTheWindowMapsBackToTheScreenPixelUnderIt) {
  const Letterbox box{2, 160, 120};
  const struct {
    double x, y;
    int screenX, screenY;
  } cases[] = {{160, 120, 0, 0},     {161.9, 121.9, 0, 0}, {162, 122, 1, 1},       {160 + 2 * 46 + 1, 120 + 93, 46, 46},
               {1439, 1079, 639, 479}, {0, 0, 0, 0},        {1599, 1199, 639, 479}};
  for (const auto& c : cases) {
    const ScreenPoint point = ScreenPointOf(box, c.x, c.y, 480);
    EXPECT_EQ(point.x_px, c.screenX) << c.x << "," << c.y;
    EXPECT_EQ(point.y_px, c.screenY) << c.x << "," << c.y;
  }
  EXPECT_EQ(ScreenPointOf(box, 1599, 1199, 400).y_px, 399) << "the text screen has 25 rows";
}

TEST(Letterbox, PaintingScalesEachPixelIntoABlockAndTouchesNothingElse) {
  HeadlessReset();
  SetGraphicsScreen();
  SetPixel(0, 0, 1);
  SetPixel(1, 0, 2);
  SetPixel(0, 1, 3);
  SetPixel(639, 479, 15);
  const uint32_t mapped[colourCount] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                                        0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};
  const int width = 1600, height = 1200;
  std::vector<uint32_t> surface(static_cast<size_t>(width) * height, 0xDEAD);
  const Letterbox box = LetterboxFor(width, height, 480);
  auto at = [&](int x, int y) { return surface[static_cast<size_t>(y) * width + x]; };

  const SurfaceRect corner = PaintScaled(box, {0, 0, 1, 1}, mapped, surface.data(), width * 4, width, height);
  EXPECT_EQ(corner.x, 160);
  EXPECT_EQ(corner.y, 120);
  EXPECT_EQ(corner.width, 4);
  EXPECT_EQ(corner.height, 4);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(at(160 + dx, 120 + dy), 0xA1u);
      EXPECT_EQ(at(162 + dx, 120 + dy), 0xA2u);
      EXPECT_EQ(at(160 + dx, 122 + dy), 0xA3u);
      EXPECT_EQ(at(162 + dx, 122 + dy), 0xA0u);
    }
  EXPECT_EQ(at(159, 120), 0xDEADu);
  EXPECT_EQ(at(164, 120), 0xDEADu);
  EXPECT_EQ(at(160, 124), 0xDEADu);

  PaintScaled(box, {639, 479, 639, 479}, mapped, surface.data(), width * 4, width, height);
  EXPECT_EQ(at(1438, 1078), 0xAFu);
  EXPECT_EQ(at(1439, 1079), 0xAFu);
  EXPECT_EQ(at(1440, 1079), 0xDEADu);
}

TEST(Letterbox, ASurfaceSmallerThanThePictureIsPaintedOnlyWithinItself) {
  HeadlessReset();
  SetGraphicsScreen();
  DrawFilledBox(0, 0, 639, 479, 4);
  const int width = 600, height = 400;
  std::vector<uint32_t> surface(static_cast<size_t>(width) * height + 16, 0xDEAD);
  const uint32_t mapped[colourCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const Letterbox box = LetterboxFor(width, height, 480);
  const SurfaceRect area =
      PaintScaled(box, {0, 0, 639, 479}, mapped, surface.data(), width * 4, width, height);
  EXPECT_EQ(area.x, 0);
  EXPECT_EQ(area.y, 0);
  EXPECT_EQ(area.width, width);
  EXPECT_EQ(area.height, height);
  EXPECT_EQ(surface[0], 4u);
  EXPECT_EQ(surface[static_cast<size_t>(width) * height - 1], 4u);
  EXPECT_EQ(surface[static_cast<size_t>(width) * height], 0xDEADu) << "nothing written past the surface";
}

}  // namespace
