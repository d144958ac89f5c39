#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/screen.h"

namespace {

class Primitives : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    SetGraphicsScreen();
  }
};

TEST_F(Primitives, ALineIncludesBothEnds) {
  DrawLine(10, 20, 15, 20, 7);
  EXPECT_EQ(HeadlessPixel(9, 20), 0);
  EXPECT_EQ(HeadlessPixel(10, 20), 7);
  EXPECT_EQ(HeadlessPixel(15, 20), 7);
  EXPECT_EQ(HeadlessPixel(16, 20), 0);
}

}  // namespace
