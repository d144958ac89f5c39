/*
 * Runs KeyFilter's pause and WaitSeconds against the virtual clock of the headless platform. Each
 * case resets the time of day, makes one call and compares the virtual seconds it took. Some cases
 * start just before midnight, where the clock falls back to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graphic/klav/klav.h"
#include "platform/headless.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::KLAV;

namespace {

constexpr double lastQuarterBeforeMidnight = 86399.75;

// Virtual seconds one rejected or accepted KeyFilter poll takes.
double PollDuration(int16_t page, std::string keyText) {
  // No button is down and the pointer rests on its baseline, so the key text alone decides: one
  // character is accepted, an empty text refused.
  int16_t savedButtons = 0, savedPointerX = 0, savedPointerY = 0, buttons = 0, pointerY = 0,
          pointerX = 0, shiftState = 0, options = gomoku::KLAV::AcceptKey,
          effectiveOptions = gomoku::KLAV::AcceptKey, accepted = -1;
  const double before = HeadlessElapsedSeconds();
  gomoku::KLAV::KeyFilter(savedButtons, savedPointerX, savedPointerY, buttons, pointerY, pointerX,
                  shiftState, options, effectiveOptions, page, accepted, keyText);
  return HeadlessElapsedSeconds() - before;
}

TEST(KeyFilterPause, TakesATenthOfASecondAfterARejectedPollOnGraphicsScreensOnly) {
  const struct {
    const char* what;
    double timeOfDay_s;
    int16_t page;
    const char* keyText;
    bool pauses;
  } cases[] = {
      {"rejected on a graphics screen at noon", 43200.0, -1, "", true},
      {"rejected on a graphics screen across midnight", 86399.96875, -1, "", true},
      {"rejected on a graphics screen late in the day", 86000.0, -1, "", true},
      {"rejected on the text screen", 43200.0, 0, "", false},
      {"accepted on a graphics screen", 43200.0, -1, "a", false},
  };
  for (const auto& c : cases) {
    HeadlessReset(c.timeOfDay_s);
    const float clockBefore = SecondsSinceMidnight();
    const double duration = PollDuration(c.page, c.keyText);
    if (c.pauses) {
      double clockAdvance = double(SecondsSinceMidnight()) - clockBefore;
      // From 86399.96875 the clock wraps and the plain difference is negative; one day added gives
      // the true advance.
      if (clockAdvance < 0) clockAdvance += 86400;
      EXPECT_GE(clockAdvance, 0.1f) << c.what;
      // Near 86000 a float resolves 1/128 s, so the pause can overshoot a tenth; the bound leaves
      // room for that.
      EXPECT_LT(duration, 0.125) << c.what;
    } else {
      EXPECT_EQ(duration, 0.0) << c.what;
    }
  }
}

TEST(WaitSeconds, ReturnsOnlyOnceTheClockIsPastTheGivenSeconds) {
  // Quarter-second steps land the clock on exactly +0.5 s, which is not past.
  const struct {
    const char* what;
    double timeOfDay_s;
    double seconds;
    double expectedWait_s;
  } cases[] = {
      {"half a second", 43200.0, 0.5, 0.75},
      {"half a second across midnight", lastQuarterBeforeMidnight, 0.5, 0.75},
      {"zero waits for any advance", 43200.0, 0.0, 0.25},
      {"a negative count returns at the first comparison", 43200.0, -1.0, 0.0},
      {"not a number returns at once", 43200.0, std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const auto& c : cases) {
    HeadlessReset(c.timeOfDay_s);
    // For 0.5 s the advance reads 0, 0.25 and 0.5, none of them past the limit, and the wait ends
    // at 0.75.
    HeadlessSetBriefWait(0.25);
    // WaitSeconds takes a non-const reference, so it gets a copy, which is checked for change
    // afterwards.
    double seconds = c.seconds;
    gomoku::KLAV::WaitSeconds(seconds);
    EXPECT_EQ(HeadlessElapsedSeconds(), c.expectedWait_s) << c.what;
    // NaN is unequal even to itself, so an unchanged NaN needs a test of its own.
    EXPECT_TRUE(seconds == c.seconds || (std::isnan(seconds) && std::isnan(c.seconds))) << c.what;
  }
}

}  // namespace
