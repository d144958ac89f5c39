/*
 * Checks that a delay makes exactly one system wait interrupt, with the milliseconds turned into a
 * 32-bit microsecond count split over CX and DX.
 */
#include <gtest/gtest.h>

#include "graphic/kurs/kurs.h"
#include "platform/headless.h"

using namespace gomoku::platform;
using namespace gomoku::KURS;

namespace {

TEST(DelayMilliseconds, HandsTheMicrosecondsToTheSystemWaitAsCxDx) {
  // 100 ms is 100000 microseconds, 0x000186A0, so CX is 1 and DX 0x86A0. For -1 the count is
  // -1000, whose sign fills CX with 0xFFFF.
  const struct {
    int16_t milliseconds;
    uint16_t cx, dx;
  } cases[] = {
      {0, 0x0000, 0x0000},     {100, 0x0001, 0x86A0}, {65, 0x0000, 0xFDE8},
      {32767, 0x01F3, 0xFC18}, {-1, 0xFFFF, 0xFC18},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    HeadlessSetIdleLimit(1e9);
    // A named variable lets the test see that the call leaves its argument unchanged.
    int16_t milliseconds = c.milliseconds;
    gomoku::KURS::DelayMilliseconds(milliseconds);
    EXPECT_EQ(milliseconds, c.milliseconds);
    const auto& log = HeadlessInterruptLog();
    ASSERT_EQ(log.size(), 1u) << c.milliseconds;
    EXPECT_EQ(log[0].number, 0x15);
    EXPECT_EQ(log[0].in.ax, 0x8600);
    EXPECT_EQ(log[0].in.cx, c.cx) << c.milliseconds;
    EXPECT_EQ(log[0].in.dx, c.dx) << c.milliseconds;
  }
}

}  // namespace
